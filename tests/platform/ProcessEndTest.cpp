#include "platform/ProcessEnd.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace zelta {

namespace {

std::atomic<bool> hookStarted{false};
std::atomic<bool> secondEnd{false};
std::string markFile;

// Writes its mark only after the second thread has begun to end the process, and a moment later.
void slowHook()
{
    hookStarted = true;
    while (!secondEnd.load()) {
    }
    const timespec moment{0, 50000000};
    ::nanosleep(&moment, nullptr);
    const int fd = ::open(markFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        (void)!::write(fd, "end", 3);
        ::close(fd);
    }
}

} // namespace

// Two threads end the process at once, as a toolkit's threads do when the display goes away: the
// hook the first one runs finishes before the process is gone.
TEST(ProcessEnd, ASecondThreadEndingTheProcessWaitsForTheHook)
{
    TempDir dir;
    markFile = dir.file("mark");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setProcessEndHook(&slowHook);
        std::thread first([] { _exit(0); });
        while (!hookStarted.load()) {
        }
        secondEnd = true;
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(readBytes(markFile), "end");
}

} // namespace zelta
