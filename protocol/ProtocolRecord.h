#pragma once

#include "protocol/RecordKind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// Whether a written line ends with its line break.
enum class LineEnd
{
    None,
    CrLf
};

// One protocol record. Texts are 8-bit bytes, kept exactly as read.
class ProtocolRecord
{
public:
    ProtocolRecord() = default;
    ProtocolRecord(std::int64_t atTime, std::string userName, std::string projectName, std::string taskName,
                   RecordKind recordStatus)
        : time(atTime), user(std::move(userName)), project(std::move(projectName)), task(std::move(taskName)),
          status(recordStatus)
    {
    }

    // Fills the record from the fields of one line; on failure the record is left unchanged and
    // error holds the one message for the first failed check.
    bool parse(const std::vector<std::string>& fields, std::string& error);
    // The same, taking the texts over instead of copying them; on failure fields is untouched.
    bool parse(std::vector<std::string>&& fields, std::string& error);

    std::string toLine(LineEnd lineEnd) const;
    // Whether writing the record gives line back: every byte but the blanks the reading trims.
    bool writesBack(std::string_view line) const;
    void appendLine(std::string& out, LineEnd lineEnd) const;
    std::string toExportLine() const;
    std::string columnText(int column) const;

    bool operator==(const ProtocolRecord&) const = default;

private:
    static bool check(const std::vector<std::string>& fields, RecordKind& status, std::int64_t& time,
                      std::string& error);

public:
    std::int64_t time = 0;
    std::string user;
    std::string project;
    std::string task;
    RecordKind status{};
};

} // namespace zelta
