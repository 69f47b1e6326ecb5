#pragma once

#include <string_view>

namespace zelta {

// Where the bytes of a report go: a file being written, standard output, a string in a test.
class ReportSink
{
public:
    virtual ~ReportSink() = default;
    // False when the bytes could not be written; later writes may then be skipped.
    virtual bool write(std::string_view bytes) = 0;
};

} // namespace zelta
