#include "reports/ChunkWriter.h"

#include "reports/ReportSink.h"

#include <algorithm>

namespace zelta {

namespace {

constexpr size_t chunkSize = 1 << 16;

} // namespace

ChunkWriter::ChunkWriter(ReportSink& sink) : m_sink(sink), m_buffer(chunkSize, '\0') {}

bool ChunkWriter::finish()
{
    const bool written = m_used == 0 || m_sink.write(std::string_view(m_buffer.data(), m_used));
    m_used = 0;
    return written;
}

char* ChunkWriter::flush(size_t size)
{
    if (!finish()) {
        return nullptr;
    }
    // A line longer than a chunk gets a buffer of its own size.
    m_buffer.resize(std::max(m_buffer.size(), size));
    return m_buffer.data();
}

} // namespace zelta
