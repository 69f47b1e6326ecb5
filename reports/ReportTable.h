#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <vector>

namespace zelta {

class EntryTotals;
class ProtocolReader;
class TableSink;

// The reports as typed tables for a spreadsheet: the lines, rows and totals of the CSV of the same
// choice, each value in a cell of its kind and each name as it stands, never quoted. The blank
// line the CSV export has below its column header is left out, so a filter covers the rows.
// False when the sink refused a row.

// The header lines up to and including the column header.
bool writeTableHeader(ReportKind kind, const ReportChoice& choice, std::int64_t present, TableSink& sink);
bool writeSummaryTable(const EntryTotals& totals, TableSink& sink);
bool writeStatisticsTable(const EntryTotals& totals, TableSink& sink);
bool writeExportTable(const std::vector<const ProtocolReader*>& stores, const ReportChoice& choice,
                      TableSink& sink);

} // namespace zelta
