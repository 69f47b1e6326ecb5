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

bool CProtoRecord::Parse(const std::vector<std::string>& fields, std::string& error)
{
    error.clear();
    if (fields.size() < 5) {
        error = "неверный формат строки: недостаточно полей";
        return false;
    }
    const std::int64_t newStatus = ReadLong(fields[0]);
    if (newStatus < Change || newStatus > Status) {
        error = "неверный формат строки: неверное значение статуса: [" + fields[0] + "]";
        return false;
    }
    const std::int64_t newTime = ParseStamp(fields[1], error);
    if (!error.empty()) {
        return false;
    }
    time = newTime;
    user = fields[2];
    project = fields[3];
    task = fields[4];
    status = static_cast<int>(newStatus);
    return true;
}

void CProtoRecord::AppendLine(std::string& out, bool withLineEnd) const
{
    out += std::to_string(status);
    out += ';';
    out += StampText(time);
    out += ';';
    out += QuoteField(user);
    out += ';';
    out += QuoteField(project);
    out += ';';
    out += QuoteField(task);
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

std::string CProtoRecord::ToExportLine() const
{
    return DisplayDate(time) + ";" + DisplayTime(time) + ";" + StatusName(status) + ";" + QuoteField(project) + ";" +
           QuoteField(task) + ";" + QuoteField(user) + ";";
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
