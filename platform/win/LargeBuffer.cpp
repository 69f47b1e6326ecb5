#include "platform/LargeBuffer.h"

#include <windows.h>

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
    void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) {
        return false;
    }
    data = static_cast<char*>(block);
    size = bytes;
    mapped = bytes;
    return true;
}

void CLargeBuffer::Release()
{
    if (data) {
        ::VirtualFree(data, 0, MEM_RELEASE);
    }
    data = nullptr;
    size = 0;
    mapped = 0;
}

// Large pages need a privilege that ordinary users lack; the default pages are kept.
void CLargeBuffer::AdviseHugePages(void*, size_t) {}
