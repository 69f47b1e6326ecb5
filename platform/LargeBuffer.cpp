#include "platform/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace {
constexpr std::uintptr_t hugePage = 2u << 20;
}

CLargeBuffer::~CLargeBuffer()
{
    Release();
}

bool CLargeBuffer::Allocate(size_t bytes)
{
    Release();
    if (bytes == 0) {
        return true;
    }
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        return false;
    }
    data = static_cast<char*>(block);
    size = bytes;
    mapped = bytes;
    AdviseHugePages(data, mapped);
    return true;
}

void CLargeBuffer::Release()
{
    if (data) {
        ::munmap(data, mapped);
    }
    data = nullptr;
    size = 0;
    mapped = 0;
}

void CLargeBuffer::AdviseHugePages(void* start, size_t bytes)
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
