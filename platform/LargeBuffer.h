#pragma once

#include <cstddef>

namespace zelta {

// A byte buffer for whole-file reads of tens of megabytes. It is mapped directly and asks for
// huge pages, because touching such a buffer page by page costs more than reading the file.
class LargeBuffer
{
public:
    LargeBuffer() = default;
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    bool allocate(size_t bytes);
    void release();
    char* data() const { return m_data; }
    size_t size() const { return m_size; }

    // Asks for huge pages behind an already allocated large block (a no-op where unsupported).
    static void adviseHugePages(void* start, size_t bytes);

private:
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;
};

} // namespace zelta
