#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <vector>

class EntryTotals;
class ProtocolReader;
class ReportSink;

// The bodies of the reports over the totals of one or more protocols. Without the user column
// they are the single protocol's bodies byte for byte. False when the sink refused a write.
bool writeSummaryRows(const EntryTotals& totals, ReportSink& sink);
bool writeStatisticsRows(const EntryTotals& totals, ReportSink& sink);

// The export over several stores (each sorted by time): the records of all of them in time order,
// those of the same moment in the order of the stores; with the user column, ordered by user first.
bool writeMergedExportBody(const std::vector<const ProtocolReader*>& stores, const ReportChoice& choice,
                           ReportSink& sink);
