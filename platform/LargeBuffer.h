#pragma once

#include <cstddef>

// A byte buffer for whole-file reads of tens of megabytes. It is mapped directly and asks for
// huge pages, because touching such a buffer page by page costs more than reading the file.
class CLargeBuffer
{
public:
    CLargeBuffer() = default;
    ~CLargeBuffer();
    CLargeBuffer(const CLargeBuffer&) = delete;
    CLargeBuffer& operator=(const CLargeBuffer&) = delete;

    bool Allocate(size_t bytes);
    void Release();
    char* Data() const { return data; }
    size_t Size() const { return size; }

    // Asks for huge pages behind an already allocated large block (a no-op where unsupported).
    static void AdviseHugePages(void* start, size_t bytes);

private:
    char* data = nullptr;
    size_t size = 0;
    size_t mapped = 0;
};
