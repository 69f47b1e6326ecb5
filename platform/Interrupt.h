#pragma once

namespace zelta {

// Ctrl+C and SIGTERM for a tool that runs until it is stopped. The first call starts catching
// them; from then on the result is true once one of them arrived.
bool interruptRequested();

} // namespace zelta
