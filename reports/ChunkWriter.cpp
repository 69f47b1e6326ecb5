#include "reports/ChunkWriter.h"

#include "reports/ReportSink.h"

#include <algorithm>

namespace {

constexpr size_t chunkSize = 1 << 16;

} // namespace

CChunkWriter::CChunkWriter(CReportSink& sink) : sink(sink), buffer(chunkSize, '\0') {}

bool CChunkWriter::Finish()
{
    const bool written = used == 0 || sink.Write(std::string_view(buffer.data(), used));
    used = 0;
    return written;
}

char* CChunkWriter::Flush(size_t size)
{
    if (!Finish()) {
        return nullptr;
    }
    // A line longer than a chunk gets a buffer of its own size.
    buffer.resize(std::max(buffer.size(), size));
    return buffer.data();
}
