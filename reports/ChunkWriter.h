#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

class CReportSink;

// A report's lines gathered in a buffer and handed to the sink in pieces of about 64 KiB, so a
// report of a million lines makes no string per line.
class CChunkWriter
{
public:
    explicit CChunkWriter(CReportSink& sink);

    // A place with room for size more bytes, or nullptr when the full buffer could not be
    // written. Commit tells where the bytes written there end.
    char* Reserve(size_t size) { return used + size <= buffer.size() ? buffer.data() + used : Flush(size); }
    void Commit(const char* end) { used = static_cast<size_t>(end - buffer.data()); }
    // What is left, to the sink; false when a write failed.
    bool Finish();

    static char* Put(char* at, std::string_view text)
    {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

private:
    char* Flush(size_t size);

    CReportSink& sink;
    std::string buffer;
    size_t used = 0;
};
