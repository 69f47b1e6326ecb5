#pragma once

#include "reports/TableSink.h"

#include <cstdint>
#include <string>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace zelta {

// A report's table on a worksheet written in libxlsxwriter's constant-memory mode, row by row:
// durations as time values shown [h]:mm, dates and times as such, names as text cells (never a
// formula), the column header and the total row bold. Once the rows are in, finish fits the
// columns, freezes the column header and puts a filter on it.
class XlsxSheet : public TableSink
{
public:
    XlsxSheet(lxw_workbook* workbook, lxw_worksheet* sheet);

    void text(std::string_view text) override;
    void date(const std::tm& parts) override;
    void timeOfDay(const std::tm& parts) override;
    void moment(const std::tm& parts) override;
    void minutes(std::int64_t minutes) override;
    void empty() override;
    bool endRow(Row kind) override;

    bool finish();
    // Why a row or finish failed, for "Не удалось записать файл NAME: ".
    const std::string& failure() const { return m_failure; }

private:
    enum class Kind
    {
        Empty,
        Text,
        Date,
        TimeOfDay,
        Moment,
        Minutes
    };
    struct Cell
    {
        Kind kind = Kind::Empty;
        std::string text;
        double value = 0;
        size_t width = 0;
    };

    Cell& next(Kind kind);
    void number(Kind kind, double value, size_t width);
    // Freezes the column header and puts a filter on it and the rows.
    bool filter();
    bool fail(int error);

    lxw_worksheet* m_sheet;
    lxw_format* m_bold;
    lxw_format* m_date;
    lxw_format* m_timeOfDay;
    lxw_format* m_moment;
    lxw_format* m_minutes;
    lxw_format* m_boldMinutes;
    // The cells of the row being made, kept until its kind says how to show them.
    std::vector<Cell> m_cells;
    size_t m_used = 0;
    std::uint32_t m_row = 0;
    std::int64_t m_headerRow = -1;
    std::int64_t m_lastDataRow = -1;
    size_t m_headerColumns = 0;
    bool m_filtered = false;
    std::vector<size_t> m_widths;
    std::string m_converted;
    std::string m_failure;
};

} // namespace zelta
