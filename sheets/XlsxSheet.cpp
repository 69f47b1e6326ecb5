/*
 * Turns a report's cells into worksheet rows. The cell methods only collect values and display
 * widths in m_cells; endRow learns the row's kind, writes the cells with the fitting format and
 * moves on to the next row. Along the way it notes the header row, the last data row and the
 * widest content per column. The filter is placed before a total row or, without one, in finish,
 * which has to come after the last row. A failed library call leaves its message in m_failure and
 * makes the method return false.
 */
#include "sheets/XlsxSheet.h"

#include "sheets/SheetText.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace zelta {

namespace {

// The widest a column is made, in characters; a longer name is cut off on screen only.
constexpr size_t maxWidth = 60;
// The characters a cell holds at most, which libxlsxwriter does not name.
constexpr int maxString = 32767;

// Days since 1 January 1970 in the Gregorian calendar. Years are counted from March, so a leap day
// falls at the end of its year. For 1 January 1970 the year becomes 1969, era 4, yearOfEra 369,
// dayOfYear 306 and dayOfEra 135080; 584388 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // The integer division yields the days before a month counted from March: 0 for March, (153 +
    // 2) / 5 = 31 for April.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Days since 30 December 1899, the spreadsheets' day zero.
double serialDay(const std::tm& parts)
{
    // Day zero comes out as -25569, so 12 March 2024, day 19794 since 1970, becomes 45363.
    static const std::int64_t dayZero = daysFromCivil(1899, 12, 30);
    return static_cast<double>(daysFromCivil(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                                             static_cast<unsigned>(parts.tm_mday)) -
                               dayZero);
}

// Seconds are dropped, in keeping with the hh:mm formats: 10:30 gives 630 / 1440 = 0.4375.
double dayFraction(const std::tm& parts)
{
    return (parts.tm_hour * 60 + parts.tm_min) / 1440.0;
}

enum class Weight
{
    Normal,
    Bold
};

lxw_format* numberFormat(lxw_workbook* workbook, const char* code, Weight weight)
{
    lxw_format* format = workbook_add_format(workbook);
    format_set_num_format(format, code);
    if (weight == Weight::Bold) {
        format_set_bold(format);
    }
    return format;
}

} // namespace

// The formats belong to the workbook, which frees them when it is closed, so the sheet must not be
// used after that.
XlsxSheet::XlsxSheet(lxw_workbook* workbook, lxw_worksheet* sheet)
    : m_sheet(sheet), m_bold(workbook_add_format(workbook)),
      m_date(numberFormat(workbook, "dd/mm/yyyy", Weight::Normal)),
      m_timeOfDay(numberFormat(workbook, "hh:mm", Weight::Normal)),
      m_moment(numberFormat(workbook, "dd/mm/yyyy hh:mm", Weight::Normal)),
      m_minutes(numberFormat(workbook, "[h]:mm", Weight::Normal)),
      m_boldMinutes(numberFormat(workbook, "[h]:mm", Weight::Bold))
{
    format_set_bold(m_bold);
    // Printed or made a PDF, the table keeps its columns on one page's width.
    worksheet_fit_to_pages(m_sheet, 1, 0);
}

// Cells are reused from row to row, so a cell may still carry the text, value or width of an
// earlier one. Callers must set what endRow reads for the kind; for Empty it reads nothing more.
// The reference holds until the next call, which may grow the vector.
XlsxSheet::Cell& XlsxSheet::next(Kind kind)
{
    if (m_used == m_cells.size()) {
        m_cells.emplace_back();
    }
    Cell& cell = m_cells[m_used++];
    cell.kind = kind;
    return cell;
}

void XlsxSheet::text(std::string_view text)
{
    if (text.empty()) {
        empty();
        return;
    }
    Cell& cell = next(Kind::Text);
    // The converted text may lie in m_converted, which the next name overwrites, so the cell takes
    // a copy.
    cell.text = sheetText(text, m_converted);
    cell.width = characterCount(cell.text);
}

void XlsxSheet::number(Kind kind, double value, size_t width)
{
    Cell& cell = next(kind);
    cell.value = value;
    cell.width = width;
}

void XlsxSheet::date(const std::tm& parts)
{
    number(Kind::Date, serialDay(parts), 10);
}

void XlsxSheet::timeOfDay(const std::tm& parts)
{
    number(Kind::TimeOfDay, dayFraction(parts), 5);
}

void XlsxSheet::moment(const std::tm& parts)
{
    // Whole days plus the fraction make one number; the width 16 is 10 for the date, a space and 5
    // for the time.
    number(Kind::Moment, serialDay(parts) + dayFraction(parts), 16);
}

void XlsxSheet::minutes(std::int64_t minutes)
{
    // The width is the hour digits plus a colon and two minute digits: 1505 minutes show as 25:05,
    // so 2 + 3 = 5.
    const std::string hours = std::to_string(minutes / 60);
    number(Kind::Minutes, static_cast<double>(minutes) / 1440.0, hours.size() + 3);
}

void XlsxSheet::empty()
{
    next(Kind::Empty);
}

bool XlsxSheet::endRow(Row kind)
{
    // In constant-memory mode a filter can only cover rows up to the one being written.
    if (kind == Row::Total && !m_filtered && !filter()) {
        return false;
    }
    const bool bold = kind == Row::ColumnHeader || kind == Row::Total;
    for (size_t column = 0; column < m_used; ++column) {
        const Cell& cell = m_cells[column];
        const auto col = static_cast<lxw_col_t>(column);
        lxw_error error = LXW_NO_ERROR;
        switch (cell.kind) {
        case Kind::Empty:
            // This continues the column loop: an empty cell is not written and does not widen its
            // column.
            continue;
        case Kind::Text:
            error = worksheet_write_string(m_sheet, m_row, col, cell.text.c_str(), bold ? m_bold : nullptr);
            break;
        case Kind::Date:
            error = worksheet_write_number(m_sheet, m_row, col, cell.value, m_date);
            break;
        case Kind::TimeOfDay:
            error = worksheet_write_number(m_sheet, m_row, col, cell.value, m_timeOfDay);
            break;
        case Kind::Moment:
            error = worksheet_write_number(m_sheet, m_row, col, cell.value, m_moment);
            break;
        case Kind::Minutes:
            error = worksheet_write_number(m_sheet, m_row, col, cell.value, bold ? m_boldMinutes : m_minutes);
            break;
        }
        if (error != LXW_NO_ERROR) {
            return fail(error);
        }
        // Text above the table runs on into the empty cells beside it; numbers there must fit.
        if (kind != Row::Line || cell.kind != Kind::Text) {
            if (m_widths.size() <= column) {
                m_widths.resize(column + 1, 0);
            }
            m_widths[column] = std::max(m_widths[column], cell.width);
        }
    }
    if (kind == Row::ColumnHeader) {
        m_headerRow = m_row;
        // At least one column, because filter subtracts 1 from this unsigned count.
        m_headerColumns = std::max<size_t>(m_used, 1);
    } else if (kind == Row::Data) {
        m_lastDataRow = m_row;
    }
    m_used = 0;
    ++m_row;
    return true;
}

bool XlsxSheet::finish()
{
    for (size_t column = 0; column < m_widths.size(); ++column) {
        // A name of 80 characters is cut to 60 and gives a width of 62; a date of 10 gives 12.
        const double width = static_cast<double>(std::min(m_widths[column], maxWidth) + 2);
        const auto col = static_cast<lxw_col_t>(column);
        if (const lxw_error error = worksheet_set_column(m_sheet, col, col, width, nullptr);
            error != LXW_NO_ERROR) {
            return fail(error);
        }
    }
    return m_filtered || filter();
}

bool XlsxSheet::filter()
{
    // Set before the work is done, so that finish does not place a second filter after a total
    // row.
    m_filtered = true;
    if (m_headerRow < 0) {
        return true;
    }
    const auto header = static_cast<lxw_row_t>(m_headerRow);
    worksheet_freeze_panes(m_sheet, header + 1, 0);
    worksheet_repeat_rows(m_sheet, header, header);
    // Without data rows m_lastDataRow is still -1, and the range shrinks to the header row itself.
    const auto last = static_cast<lxw_row_t>(std::max(m_lastDataRow, m_headerRow));
    const auto lastColumn = static_cast<lxw_col_t>(m_headerColumns - 1);
    if (const lxw_error error = worksheet_autofilter(m_sheet, header, 0, last, lastColumn);
        error != LXW_NO_ERROR) {
        return fail(error);
    }
    return true;
}

bool XlsxSheet::fail(int error)
{
    switch (error) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        // The library reports a bad column with the same code, so only a row at the sheet's limit
        // earns the advice to save as CSV.
        if (m_row < LXW_ROW_MAX) {
            m_failure = lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            break;
        }
        m_failure =
            "лист книги вмещает не больше " + std::to_string(LXW_ROW_MAX) + " строк, сохраните отчет как CSV";
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        m_failure = "ячейка книги вмещает не больше " + std::to_string(maxString) +
                    " знаков, сохраните отчет как CSV";
        break;
    default:
        m_failure = lxw_strerror(static_cast<lxw_error>(error));
        break;
    }
    return false;
}

} // namespace zelta
