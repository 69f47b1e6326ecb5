/*
 * Turns the split fields of a protocol line into a record, and a record into protocol, export and
 * column text. Both Parse forms run Check first and replace the whole record only when it passes,
 * so a refused line leaves the record as it was and the reason in error. Fields past the fifth are
 * ignored.
 */
#include "protocol/ProtoRecord.h"

#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"

std::string StatusName(int status)
{
    switch (status) {
    case Change:
        return "Изменение";
    case Exit:
        return "Выход";
    case Status:
        return "Статус";
    default:
        return "Неизвестный статус";
    }
}

// The verdict is whether error is still empty at the end, hence the clearing at the start. The two
// outputs count only on true: a bad stamp still sets both.
bool CProtoRecord::Check(const std::vector<std::string>& fields, int& newStatus, std::int64_t& newTime,
                         std::string& error)
{
    error.clear();
    if (fields.size() < 5) {
        error = "неверный формат строки: недостаточно полей";
        return false;
    }
    const std::int64_t status = ReadLong(fields[0]);
    // Compared at 64 bits, before the cast to int, which would cut 4294967297 down to 1.
    if (status < Change || status > Status) {
        error = "неверный формат строки: неверное значение статуса: [" + ShownLine(fields[0]) + "]";
        return false;
    }
    newTime = ParseStamp(fields[1], error);
    newStatus = static_cast<int>(status);
    return error.empty();
}

bool CProtoRecord::Parse(const std::vector<std::string>& fields, std::string& error)
{
    int newStatus = 0;
    std::int64_t newTime = 0;
    if (!Check(fields, newStatus, newTime, error)) {
        return false;
    }
    *this = CProtoRecord(newTime, fields[2], fields[3], fields[4], newStatus);
    return true;
}

// Moves the names out only after Check has passed; on false the fields are intact, and
// CProtoReader::OnFields rebuilds the refused line from them.
bool CProtoRecord::Parse(std::vector<std::string>&& fields, std::string& error)
{
    int newStatus = 0;
    std::int64_t newTime = 0;
    if (!Check(fields, newStatus, newTime, error)) {
        return false;
    }
    *this =
        CProtoRecord(newTime, std::move(fields[2]), std::move(fields[3]), std::move(fields[4]), newStatus);
    return true;
}

void CProtoRecord::AppendLine(std::string& out, bool withLineEnd) const
{
    out += std::to_string(status);
    out += ';';
    out += StampText(time);
    out += ';';
    AppendQuoted(out, user);
    out += ';';
    AppendQuoted(out, project);
    out += ';';
    AppendQuoted(out, task);
    out += ';';
    if (withLineEnd) {
        out += "\r\n";
    }
}

std::string CProtoRecord::ToLine(bool withLineEnd) const
{
    std::string line;
    AppendLine(line, withLineEnd);
    return line;
}

// Unlike in AppendLine, the user comes last and no line end is added.
std::string CProtoRecord::ToExportLine() const
{
    return DisplayDate(time) + ";" + DisplayTime(time) + ";" + StatusName(status) + ";" +
           QuoteField(project) + ";" + QuoteField(task) + ";" + QuoteField(user) + ";";
}

std::string CProtoRecord::ColumnText(int column) const
{
    switch (column) {
    case 0:
        return DisplayStamp(time);
    case 1:
        return project;
    case 2:
        return task;
    case 3:
        return status == Exit ? "Работа завершена" : "";
    case 4:
        return user;
    default:
        return {};
    }
}
