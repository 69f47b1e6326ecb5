#include "platform/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace zelta {

namespace {
constexpr std::uintptr_t hugePage = 2u << 20;
}

LargeBuffer::~LargeBuffer()
{
    release();
}

bool LargeBuffer::allocate(size_t bytes)
{
    release();
    if (bytes == 0) {
        return true;
    }
    // A buffer of a huge page or more starts on a huge-page boundary and fills whole huge
    // pages, so that all of it can be backed by them: a few faults instead of one per small page.
    const bool huge = bytes >= hugePage;
    const size_t length = huge ? (bytes + hugePage - 1) & ~(hugePage - 1) : bytes;
    const size_t reserve = huge ? length + hugePage : length;
    void* block = ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        return false;
    }
    auto* start = static_cast<char*>(block);
    if (huge) {
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        const auto aligned = (address + hugePage - 1) & ~(hugePage - 1);
        start = reinterpret_cast<char*>(aligned);
        if (aligned > address) {
            ::munmap(block, aligned - address);
        }
        if (const size_t tail = reserve - (aligned - address) - length; tail > 0) {
            ::munmap(start + length, tail);
        }
    }
    m_data = start;
    m_size = bytes;
    m_mapped = length;
    adviseHugePages(m_data, m_mapped);
    return true;
}

void LargeBuffer::release()
{
    if (m_data) {
        ::munmap(m_data, m_mapped);
    }
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
}

void LargeBuffer::adviseHugePages(void* start, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(hugePage - 1);
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace zelta
