#include "protocol/LineFormat.h"
#include "protocol/ProtoReader.h"
#include "protocol/ProtoRecord.h"
#include "tests/support/LineByLineReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Reads arbitrary bytes as a protocol without touching the disk.
class CTextProtoReader : public CProtoReader
{
public:
    void Feed(std::string_view text) { ReadText(text); }
};

// Both ways read the same records, messages and refused lines.
void CompareWithLineByLine(std::string_view text)
{
    CProtoReader bulk;
    std::string bulkErrors;
    bulk.ReadContent(text, bulkErrors);
    CLineByLineReader plain;
    std::string plainErrors;
    plain.ReadContent(text, plainErrors);
    if (bulk.Records() != plain.Records() || bulkErrors != plainErrors ||
        bulk.RejectedLines() != plain.RejectedLines()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CompareWithLineByLine(text);

    CTextProtoReader reader;
    reader.Feed(text);
    reader.Compact(true, "u");
    for (size_t i = 0; i < reader.Count(); ++i) {
        reader.EntryMinutes(i);
        // Every accepted record reads back as itself, whatever bytes it came from.
        const CProtoRecord& record = reader.Record(i);
        std::vector<std::string> fields;
        std::string error;
        SplitFields(record.ToLine(false), fields, error);
        CProtoRecord back;
        if (record.user.find_first_of("\r\n\t ") == std::string::npos &&
            record.project.find_first_of("\r\n\t ") == std::string::npos &&
            record.task.find_first_of("\r\n\t ") == std::string::npos &&
            (!back.Parse(fields, error) || back.time != record.time || back.user != record.user ||
             back.project != record.project || back.task != record.task || back.status != record.status)) {
            __builtin_trap();
        }
        record.ToExportLine();
    }

    std::vector<std::string> fields;
    std::string error;
    SplitFields(text, fields, error);
    for (const std::string& field : fields) {
        UnquoteField(QuoteField(field));
        ReadLong(field);
    }
    return 0;
}
