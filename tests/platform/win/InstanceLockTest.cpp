#include "platform/InstanceLock.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

bool MutexExists()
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
    CInstanceLock first;
    ASSERT_TRUE(first.Acquire("Zelta_START_MUTEX"));
    EXPECT_TRUE(MutexExists());
    CInstanceLock second;
    EXPECT_FALSE(second.Acquire("Zelta_START_MUTEX"));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_FALSE(MutexExists());
    EXPECT_TRUE(second.Acquire("Zelta_START_MUTEX"));
}

} // namespace
