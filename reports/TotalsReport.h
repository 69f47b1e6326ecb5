#pragma once

#include "reports/ReportChoice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelta {

class EntryTotals;
class ProtocolReader;
class ReportSink;

// The bodies of the reports over the totals of one or more protocols. Without the user column
// they are the single protocol's bodies byte for byte. Names are guarded as appendNameCell says.
// False when the sink refused a write.
bool writeSummaryRows(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard);
bool writeStatisticsRows(const EntryTotals& totals, ReportSink& sink, FormulaGuard guard);

// A record of the export: the store and its place there.
struct ExportLine
{
    size_t store;
    size_t index;
};
// The records the export writes, in the order of its lines (writeMergedExportBody).
std::vector<ExportLine> exportOrder(const std::vector<const ProtocolReader*>& stores,
                                    const ReportChoice& choice);

// The export over several stores (each sorted by time): the records of all of them in time order,
// those of the same moment in the order of the stores; with the user column, ordered by user first.
bool writeMergedExportBody(const std::vector<const ProtocolReader*>& stores, const ReportChoice& choice,
                           ReportSink& sink);

} // namespace zelta
