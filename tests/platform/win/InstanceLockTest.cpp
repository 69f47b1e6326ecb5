#include "platform/InstanceLock.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace zelta {

namespace {

bool mutexExists()
{
    const HANDLE seen = ::OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\Zelta_START_MUTEX");
    if (seen == nullptr) {
        return false;
    }
    ::CloseHandle(seen);
    return true;
}

// The lock is the named mutex of the session, held by one holder at a time, gone with its holder.
TEST(WinInstanceLock, OneHolderOfTheSessionsMutex)
{
    InstanceLock first;
    ASSERT_TRUE(first.acquire("Zelta_START_MUTEX"));
    EXPECT_TRUE(mutexExists());
    InstanceLock second;
    EXPECT_FALSE(second.acquire("Zelta_START_MUTEX"));
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_FALSE(mutexExists());
    EXPECT_TRUE(second.acquire("Zelta_START_MUTEX"));
}

} // namespace

} // namespace zelta
