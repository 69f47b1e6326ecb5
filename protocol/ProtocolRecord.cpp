/*
 * Converts between the split fields of one protocol line, a record in memory and its text forms.
 * Both parse overloads validate through check and assign the record only once everything has
 * passed. appendLine composes the file form for toLine and writesBack alike, so comparing a line
 * with its record uses the same text that toLine returns.
 */
#include "protocol/ProtocolRecord.h"

#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"

namespace zelta {

std::string statusName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Change:
        return "Изменение";
    case RecordKind::Exit:
        return "Выход";
    case RecordKind::Status:
        return "Статус";
    default:
        // A default-constructed record has kind 0 and lands here.
        return "Неизвестный статус";
    }
}

bool ProtocolRecord::check(const std::vector<std::string>& fields, RecordKind& newStatus,
                           std::int64_t& newTime, std::string& error)
{
    error.clear();
    // Fields beyond the fifth pass unnoticed here; appendLine writes only five, so writesBack
    // exposes the difference.
    if (fields.size() < 5) {
        error = "неверный формат строки: недостаточно полей";
        return false;
    }
    const std::int64_t status = readLong(fields[0]);
    // Compared at 64 bits before the cast, since 4294967297 would narrow to 1, a valid kind.
    if (status < recordKindNumber(RecordKind::Change) || status > recordKindNumber(RecordKind::Status)) {
        error = "неверный формат строки: неверное значение статуса: [" + shownLine(fields[0]) + "]";
        return false;
    }
    newTime = parseStamp(fields[1], error);
    newStatus = static_cast<RecordKind>(status);
    // parseStamp clears error first and fills it on failure, so an empty text means success.
    return error.empty();
}

bool ProtocolRecord::parse(const std::vector<std::string>& fields, std::string& error)
{
    RecordKind newStatus{};
    std::int64_t newTime = 0;
    if (!check(fields, newStatus, newTime, error)) {
        return false;
    }
    *this = ProtocolRecord(newTime, fields[2], fields[3], fields[4], newStatus);
    return true;
}

bool ProtocolRecord::parse(std::vector<std::string>&& fields, std::string& error)
{
    RecordKind newStatus{};
    std::int64_t newTime = 0;
    // check only reads the fields, so a refused line keeps them whole for ProtocolReader::onFields
    // to quote in its message.
    if (!check(fields, newStatus, newTime, error)) {
        return false;
    }
    *this =
        ProtocolRecord(newTime, std::move(fields[2]), std::move(fields[3]), std::move(fields[4]), newStatus);
    return true;
}

void ProtocolRecord::appendLine(std::string& out, LineEnd lineEnd) const
{
    out += std::to_string(recordKindNumber(status));
    out += ';';
    std::tm parts{};
    // A time that cannot be converted leaves the stamp empty, but its semicolon still follows,
    // keeping the later fields in position.
    if (toLocal(time, parts)) {
        appendStampText(out, parts);
    }
    out += ';';
    appendQuoted(out, user);
    out += ';';
    appendQuoted(out, project);
    out += ';';
    appendQuoted(out, task);
    out += ';';
    if (lineEnd == LineEnd::CrLf) {
        out += "\r\n";
    }
}

std::string ProtocolRecord::toLine(LineEnd lineEnd) const
{
    std::string line;
    appendLine(line, lineEnd);
    return line;
}

bool ProtocolRecord::writesBack(std::string_view line) const
{
    // Asked of every line the quick ways decline: one buffer serves them all.
    thread_local std::string text;
    text.clear();
    appendLine(text, LineEnd::None);
    return sameBesidesBlanks(text, line);
}

std::string ProtocolRecord::toExportLine() const
{
    // The user comes last here, whereas the file form puts it before the project.
    return displayDate(time) + ";" + displayTime(time) + ";" + statusName(status) + ";" +
           quoteField(project) + ";" + quoteField(task) + ";" + quoteField(user) + ";";
}

std::string ProtocolRecord::columnText(int column) const
{
    switch (column) {
    case 0:
        return displayStamp(time);
    case 1:
        return project;
    case 2:
        return task;
    case 3:
        return status == RecordKind::Exit ? "Работа завершена" : "";
    case 4:
        return user;
    default:
        return {};
    }
}

} // namespace zelta
