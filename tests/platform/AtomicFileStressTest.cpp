#include "platform/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zelta {

namespace {

constexpr int writerCount = 8;
constexpr int rewriteCount = 200;

std::string contentOf(int writer, int round)
{
    return std::string(4096 + static_cast<size_t>(writer), static_cast<char>('a' + writer)) + "\r\n" +
           std::to_string(round) + "\r\n";
}

// True when text is one whole content of one writer.
bool isWhole(const std::string& text)
{
    const int writer = text.empty() ? -1 : text[0] - 'a';
    const size_t roundAt = 4096 + static_cast<size_t>(writer) + 2;
    if (writer < 0 || writer >= writerCount || text.size() <= roundAt + 2) {
        return false;
    }
    return text == contentOf(writer, std::atoi(text.c_str() + roundAt));
}

// One writer's rewrites: its own file every round, the shared one every other round. The shared
// file is held by whoever rewrites it; a rewrite that finds it held is refused (EWOULDBLOCK) and
// counted, every other failure fails the writer.
int runWriter(const TempDir& dir, int writer)
{
    int refused = 0;
    for (int round = 0; round < rewriteCount; ++round) {
        if (!AtomicFile::replace(dir.file("own" + std::to_string(writer)), contentOf(writer, round))) {
            return 100;
        }
        if (round % 2 == 0) {
            AtomicFile file;
            const bool written =
                file.open(dir.file("shared")) && file.write(contentOf(writer, round)) && file.commit();
            if (!written && file.error() != EWOULDBLOCK) {
                return 101;
            }
            refused += written ? 0 : 1;
        }
    }
    return std::min(refused, 99);
}

} // namespace

// Rewrites in several processes at once, into one folder, never remove each other's temporaries.
TEST(AtomicFileStress, ConcurrentRewritesInOneFolderAllLand)
{
    TempDir dir;
    writeBytes(dir.file("shared"), contentOf(0, 0));
    std::vector<pid_t> children;
    for (int writer = 0; writer < writerCount; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(runWriter(dir, writer));
        }
        children.push_back(child);
    }
    int refusedShared = 0;
    for (int writer = 0; writer < writerCount; ++writer) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[static_cast<size_t>(writer)], &status, 0),
                  children[static_cast<size_t>(writer)]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_LT(WEXITSTATUS(status), 100) << "writer " << writer << " failed a rewrite";
        refusedShared += WEXITSTATUS(status) < 100 ? WEXITSTATUS(status) : 0;
        EXPECT_EQ(readBytes(dir.file("own" + std::to_string(writer))), contentOf(writer, rewriteCount - 1));
    }
    EXPECT_TRUE(isWhole(readBytes(dir.file("shared"))));
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left += entry.path().filename().string().rfind(".zelta-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(left, 0);
    RecordProperty("refusedSharedRewrites", refusedShared);
}

} // namespace zelta
