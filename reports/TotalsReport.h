#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <vector>

class CEntryTotals;
class CProtoReader;
class CReportSink;

// The bodies of the reports over the totals of one or more protocols. Without the user column
// they are the single protocol's bodies byte for byte. False when the sink refused a write.
bool WriteSummaryRows(const CEntryTotals& totals, CReportSink& sink);
bool WriteStatisticsRows(const CEntryTotals& totals, CReportSink& sink);

// The export over several stores (each sorted by time): the records of all of them in time order,
// those of the same moment in the order of the stores; with the user column, ordered by user first.
bool WriteMergedExportBody(const std::vector<const CProtoReader*>& stores, const CReportChoice& choice,
                           CReportSink& sink);
