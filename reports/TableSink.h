#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

namespace zelta {

// Where a report goes as a table of typed cells, for a spreadsheet: the lines above the table,
// the column header, the rows and the total row, each row's cells from left to right. Dates and
// times are the local calendar parts toLocal gives; durations are whole minutes.
class TableSink
{
public:
    enum class Row
    {
        Line,
        ColumnHeader,
        Data,
        Total
    };

    virtual ~TableSink() = default;

    virtual void text(std::string_view text) = 0;
    virtual void date(const std::tm& parts) = 0;
    virtual void timeOfDay(const std::tm& parts) = 0;
    virtual void moment(const std::tm& parts) = 0;
    virtual void minutes(std::int64_t minutes) = 0;
    virtual void empty() = 0;
    // False when the sheet cannot take the row; the sink keeps the reason.
    virtual bool endRow(Row kind) = 0;
};

} // namespace zelta
