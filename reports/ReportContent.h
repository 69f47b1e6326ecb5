#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CProtoReader;
class CReportSink;

// The bytes of the reports and the export: the same for the program and for zeltactl, given the
// same records, choice and present moment. Fixed texts are the platform's 8-bit text; names are
// copied byte for byte and quoted for the cell they stand in.

// A project and task pair of the statistics. Pairs are ordered as the text project, LF, task
// compared byte by byte, so rows come by project and then by task; the pair itself is kept, so
// a name holding an LF of its own cannot be split in the wrong place. The texts are those of the
// records the table is made from, which outlive it.
struct CTaskKey
{
    std::string_view project;
    std::string_view task;
};

struct CTaskKeyLess
{
    bool operator()(const CTaskKey& a, const CTaskKey& b) const;
};

// Minutes per project (summary) and per project and task (one day of the statistics). Keys
// compare byte by byte as unsigned values, with no locale collation.
using ProjectTotals = std::map<std::string_view, std::int64_t>;
using TaskTotals = std::map<CTaskKey, std::int64_t, CTaskKeyLess>;

// 65 -> "1:5", 600 -> "10:0", 45 -> "45", -65 -> "-5": hours only from 60 up, minutes unpadded.
std::string MinutesText(std::int64_t minutes);

// 00:00:00 of periodFrom's date and 23:59:59 of periodTo's date, both reached by taking the time
// of day off or adding what is left of it.
std::int64_t PeriodStart(std::int64_t periodFrom);
std::int64_t PeriodEnd(std::int64_t periodTo);

// Stamp, title, period, user, filters and column header, up to the first row.
std::string ReportHeader(ReportKind kind, const CReportChoice& choice, std::int64_t present);

void CollectSortedTotals(const ProjectTotals& table, std::vector<std::string_view>& keys,
                         std::vector<std::int64_t>& minutes);
void CollectSortedTotals(const TaskTotals& table, std::vector<CTaskKey>& keys,
                         std::vector<std::int64_t>& minutes);

// The rows of one day of the statistics, each begun with prefix; daySum receives their minutes.
void AppendDayRows(std::string& out, std::string_view prefix, std::string_view date, const TaskTotals& table,
                   std::int64_t& daySum);

// The summary's rows and its total line.
std::string FormatProjectTotals(const ProjectTotals& table);
// The rows of one day of the statistics; daySum receives their minutes.
std::string FormatDayRows(std::int64_t day, const TaskTotals& table, std::int64_t& daySum);

// The bodies read a store that is sorted by time and holds no status marks; an entry with no
// record after it is credited up to present. False when the sink refused a write.
bool WriteSummaryBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                      std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter,
                      std::int64_t present);
bool WriteStatisticsBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                         std::int64_t periodEnd, const std::string& projectFilter,
                         const std::string& taskFilter, std::int64_t present);
bool WriteExportBody(const CProtoReader& store, CReportSink& sink, std::int64_t periodStart,
                     std::int64_t periodEnd, const std::string& projectFilter, const std::string& taskFilter);

// The whole file: header, then the body of the kind.
bool WriteReportContent(ReportKind kind, const CProtoReader& store, const CReportChoice& choice,
                        std::int64_t present, CReportSink& sink);
