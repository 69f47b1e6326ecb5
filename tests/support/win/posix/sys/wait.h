#pragma once

// The status of a child process on Windows is its exit code.
#define WIFEXITED(status) ((status) != -1)
#define WEXITSTATUS(status) (status)
