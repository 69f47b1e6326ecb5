#include "protocol/LineFormat.h"
#include "protocol/ProtocolReader.h"
#include "protocol/ProtocolRecord.h"
#include "tests/support/ByteInvariant.h"
#include "tests/support/LineByLineReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zelta {

namespace {

// Reads arbitrary bytes as a protocol without touching the disk.
class TextProtocolReader : public ProtocolReader
{
public:
    void feed(std::string_view text) { readText(text); }
};

// Both ways read the same records, messages and refused lines.
void compareWithLineByLine(std::string_view text)
{
    ProtocolReader bulk;
    std::string bulkErrors;
    bulk.readContent(text, bulkErrors);
    LineByLineReader plain;
    std::string plainErrors;
    plain.readContent(text, plainErrors);
    if (bulk.records() != plain.records() || bulkErrors != plainErrors ||
        bulk.rejectedLines() != plain.rejectedLines()) {
        __builtin_trap();
    }
}

// No byte of the text is lost, and bare line breaks cut it as CR LF would unless a name holds one.
void checkNothingLost(std::string_view text)
{
    ProtocolReader reader;
    std::string errors;
    reader.readContent(text, errors);
    if (!keepsEveryByte(text, keptText(reader))) {
        __builtin_trap();
    }
    if (namesHoldBreaks(reader)) {
        return;
    }
    ProtocolReader crLf;
    std::string crLfErrors;
    crLf.readContent(withCrLf(text), crLfErrors);
    if (crLf.records() != reader.records() || crLfErrors != errors ||
        crLf.rejectedLines() != reader.rejectedLines()) {
        __builtin_trap();
    }
}

} // namespace

} // namespace zelta

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace zelta;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    compareWithLineByLine(text);
    checkNothingLost(text);

    TextProtocolReader reader;
    reader.feed(text);
    reader.compact(ProtocolReader::OpenRun::Close, "u");
    for (size_t i = 0; i < reader.count(); ++i) {
        reader.entryMinutes(i);
        // Every accepted record reads back as itself, whatever bytes it came from.
        const ProtocolRecord& record = reader.record(i);
        std::vector<std::string> fields;
        std::string error;
        splitFields(record.toLine(LineEnd::None), fields, error);
        ProtocolRecord back;
        if (record.user.find_first_of("\r\n\t ") == std::string::npos &&
            record.project.find_first_of("\r\n\t ") == std::string::npos &&
            record.task.find_first_of("\r\n\t ") == std::string::npos &&
            (!back.parse(fields, error) || back.time != record.time || back.user != record.user ||
             back.project != record.project || back.task != record.task || back.status != record.status)) {
            __builtin_trap();
        }
        record.toExportLine();
    }

    std::vector<std::string> fields;
    std::string error;
    splitFields(text, fields, error);
    for (const std::string& field : fields) {
        unquoteField(quoteField(field));
        readLong(field);
    }
    return 0;
}
