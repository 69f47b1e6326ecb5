#pragma once

#include <atomic>
#include <cstdint>

namespace zelta {

// The tick the backends under test read: it moves only when the test moves it.
inline std::atomic<std::uint32_t> fakeTickNow{0};
inline std::uint32_t fakeTick()
{
    return fakeTickNow.load();
}

} // namespace zelta
