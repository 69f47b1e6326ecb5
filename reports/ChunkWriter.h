#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelta {

class ReportSink;

// A report's lines gathered in a buffer and handed to the sink in pieces of about 64 KiB, so a
// report of a million lines makes no string per line.
class ChunkWriter
{
public:
    explicit ChunkWriter(ReportSink& sink);

    // A place with room for size more bytes, or nullptr when the full buffer could not be
    // written. commit() tells where the bytes written there end.
    char* reserve(size_t size)
    {
        return m_used + size <= m_buffer.size() ? m_buffer.data() + m_used : flush(size);
    }
    void commit(const char* end) { m_used = static_cast<size_t>(end - m_buffer.data()); }
    // What is left, to the sink; false when a write failed.
    bool finish();

    // Not memcpy: an empty view (the row prefix of a report not by user) may have no data at
    // all, and memcpy must never get a null pointer, even for no bytes.
    static char* put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

private:
    char* flush(size_t size);

    ReportSink& m_sink;
    std::string m_buffer;
    size_t m_used = 0;
};

} // namespace zelta
