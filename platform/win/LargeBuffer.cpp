#include "platform/LargeBuffer.h"

#include <windows.h>

namespace zelta {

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
    void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) {
        return false;
    }
    m_data = static_cast<char*>(block);
    m_size = bytes;
    m_mapped = bytes;
    return true;
}

void LargeBuffer::release()
{
    if (m_data) {
        ::VirtualFree(m_data, 0, MEM_RELEASE);
    }
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
}

// Large pages need a privilege that ordinary users lack; the default pages are kept.
void LargeBuffer::adviseHugePages(void*, size_t) {}

} // namespace zelta
