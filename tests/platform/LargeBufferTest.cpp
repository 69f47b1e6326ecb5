#include "platform/LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelta {

namespace {

constexpr size_t hugePage = 2u << 20;

// Every byte of the buffer is usable, whatever its size against the huge pages it is aligned to.
TEST(LargeBufferTest, EveryByteIsUsable)
{
    for (const size_t bytes :
         {size_t{1}, size_t{4096}, hugePage - 1, hugePage, hugePage + 1, 5 * hugePage + 3}) {
        SCOPED_TRACE(bytes);
        LargeBuffer buffer;
        ASSERT_TRUE(buffer.allocate(bytes));
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), bytes);
        std::memset(buffer.data(), 'z', bytes);
        EXPECT_EQ(buffer.data()[0], 'z');
        EXPECT_EQ(buffer.data()[bytes - 1], 'z');
        // A second allocation gives the first back and starts anew.
        ASSERT_TRUE(buffer.allocate(bytes));
        EXPECT_EQ(buffer.data()[bytes - 1], 0);
        buffer.release();
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.size(), 0u);
    }
}

} // namespace

} // namespace zelta
