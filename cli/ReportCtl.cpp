/*
 * Runs the report, export and chart commands from their arguments to the exit code. run settles
 * the choice, refuses an output path that belongs to a protocol, and only then reads and writes.
 * Export keeps a reader per protocol because its records are merged, while the other two add the
 * protocols up into one EntryTotals. The result leaves through emit, emitWorkbook or
 * writeChartFile, and a failed write outranks protocols that could not be read when the exit code
 * is chosen.
 */
#include "cli/ReportCtl.h"

#include "cli/ChartOutput.h"
#include "cli/ReportArguments.h"
#include "cli/ZeltaCtl.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "platform/ProtocolGuard.h"
#include "protocol/ProtocolReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"
#include "reports/ReportTable.h"
#include "reports/TeamCount.h"
#include "reports/TotalsReport.h"
#include "reports/WorkbookMaker.h"
#include "sheets/BuildWorkbookMaker.h"

#include <cerrno>
#include <filesystem>
#include <ostream>

namespace zelta {

namespace {

// Writes to a stream owned by the caller, which must outlive the sink. Once the stream has failed,
// write returns false, so the producer can stop.
class OstreamSink : public ReportSink
{
public:
    explicit OstreamSink(std::ostream& stream) : m_stream(stream) {}
    bool write(std::string_view bytes) override
    {
        m_stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(m_stream);
    }

private:
    std::ostream& m_stream;
};

// Resolves links and dots even when the last parts of the path do not exist yet, as with a new
// output file. On an error the path is used as given.
std::string absoluteOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    return error ? path : full.string();
}

// The files that belong to a protocol, made and replaced by its rewrites, exist or not: its side
// file (and that file's new contents waiting for a rewrite to finish) and its lock file.
bool isCompanionOf(const std::string& output, const std::string& protocolPath)
{
    const std::string side = ProtocolReader::rejectedPath(protocolPath);
    const std::string target = absoluteOf(output);
    for (const std::string& companion : {side, ProtocolGuard::lockPath(protocolPath)}) {
        // The comparison of resolved paths covers a companion that does not exist at the moment.
        if (sameFile(output, companion) || target == absoluteOf(companion)) {
            return true;
        }
    }
    // A match at position 0 only: with a side file /d/side, a target that begins with /d/side.new-
    // is refused whatever follows.
    return target.rfind(absoluteOf(side) + ".new-", 0) == 0;
}

} // namespace

ConfiguredDefaults noReportDefaults()
{
    return ConfiguredDefaults();
}

bool ReportCtl::readProtocol(const std::string& path, bool named, ProtocolReader& store)
{
    ProtocolOutcome outcome;
    outcome.read = store.read(path, outcome.problems);
    // errno is taken right after the read, before the calls below can change it.
    outcome.error = outcome.read ? 0 : errno;
    describe(path, named, outcome);
    if (outcome.read) {
        store.compact(ProtocolReader::OpenRun::Keep, std::string());
    }
    return outcome.read;
}

void ReportCtl::describe(const std::string& path, bool named, const ProtocolOutcome& outcome)
{
    if (!outcome.read) {
        m_err << ZeltaCtl::readFailure(path, outcome.error) << "\n";
        // run compares this count with the number of paths to tell a total failure from a partial
        // one.
        ++m_unreadable;
        return;
    }
    // With several protocols the heading shows which file the problems belong to; a single one
    // needs none.
    if (named && !outcome.problems.empty()) {
        m_err << "Протокол " << path << ":\n";
    }
    m_err << outcome.problems;
}

int ReportCtl::emitWorkbook(const std::string& path, const std::function<bool(TableSink&)>& produce)
{
    std::string failure;
    // run has already checked that buildWorkbookMaker gives a maker, so the pointer is used here
    // without a test.
    if (!buildWorkbookMaker()->write(path, produce, failure)) {
        m_err << failure << "\n";
        return ZeltaCtl::WriteFailed;
    }
    return ZeltaCtl::Ok;
}

int ReportCtl::emit(const ReportArguments& arguments, const std::function<bool(ReportSink&)>& produce)
{
    if (arguments.output) {
        AtomicFile file;
        AtomicFileSink sink(file);
        // The steps stop at the first that fails, so commit is reached only after all the content
        // has been produced.
        if (!file.open(*arguments.output) || !produce(sink) || !file.commit()) {
            // Taken before discard, so that the message tells of the failed step and not of the
            // cleanup.
            const int error = file.error();
            file.discard();
            m_err << "Не удалось записать файл " << *arguments.output << ": " << fileErrorText(error) << "\n";
            return ZeltaCtl::WriteFailed;
        }
        return ZeltaCtl::Ok;
    }
    OstreamSink sink(m_out);
    // A stream keeps no reason for its failure, so errno is cleared first: a nonzero value
    // afterwards was set during the output, and zero leaves the reason out of the message. flush
    // belongs to the test because buffered bytes can fail as late as that.
    errno = 0;
    if (!produce(sink) || !m_out.flush()) {
        const int error = errno;
        m_err << "Не удалось записать результат в стандартный вывод"
              << (error != 0 ? ": " + fileErrorText(error) : std::string()) << "\n";
        return ZeltaCtl::WriteFailed;
    }
    return ZeltaCtl::Ok;
}

int ReportCtl::run(const std::string& command, const std::vector<std::string>& args)
{
    using Command = ReportArguments::Command;
    // Any word other than the first two counts as chart, so the caller must pass only the three
    // known commands.
    const Command which = command == "report"   ? Command::Report
                          : command == "export" ? Command::Export
                                                : Command::Chart;
    ReportArguments arguments;
    std::string message;
    if (!arguments.parse(which, args, message)) {
        return ZeltaCtl::wrongUsage(m_err, message);
    }

    ReportChoice choice;
    std::vector<std::string> paths = arguments.protocols;
    // The profile is read only for what the command line leaves out.
    ConfiguredDefaults configured;
    if (paths.empty() || !arguments.user) {
        configured = m_defaults();
        // A profile that cannot be opened ends the command even when only the user name was left
        // out, for a chart too.
        if (!configured.failure.empty()) {
            m_err << configured.failure << "\n";
            return ZeltaCtl::NotDone;
        }
    }
    // complete() wants both values, so a configured path without a configured user name counts as
    // no path.
    if (paths.empty() && configured.complete()) {
        paths.push_back(configured.protocolPath);
    } else if (paths.empty()) {
        return ZeltaCtl::wrongUsage(m_err, "укажите файл протокола");
    }
    // From here on there is at least one path; with several, the choice carries the first.
    choice.protocolPath = paths[0];
    if (arguments.user) {
        choice.userName = *arguments.user;
    } else if (configured.complete()) {
        choice.userName = configured.userName;
    } else if (which != Command::Chart) {
        return ZeltaCtl::wrongUsage(m_err, "укажите имя пользователя (--user)");
    }
    std::int64_t present = 0;
    if (!arguments.makeChoice(choice, present, message)) {
        return ZeltaCtl::wrongUsage(m_err, message);
    }

    const bool workbook = arguments.output && isWorkbookPath(*arguments.output);
    // Settled before any protocol is read; emitWorkbook relies on it.
    if (workbook && buildWorkbookMaker() == nullptr) {
        return ZeltaCtl::wrongUsage(m_err, "эта сборка zeltactl не пишет книг .xlsx, файл " +
                                               *arguments.output + " не создан; укажите файл .csv");
    }
    // Names from other people's protocols must not turn into formulas in the lead's spreadsheet.
    choice.guardFormulas = paths.size() > 1;
    // Each path is checked before the first protocol is read, so a refused output leaves nothing
    // half done.
    if (arguments.output) {
        for (const std::string& path : paths) {
            if (sameFile(*arguments.output, path)) {
                m_err << "zeltactl: файл результата " << *arguments.output
                      << " - это сам протокол, он не будет заменен\n";
                return ZeltaCtl::Usage;
            }
            if (isCompanionOf(*arguments.output, path)) {
                m_err << "zeltactl: файл результата " << *arguments.output
                      << " - это служебный файл протокола " << path << ", он не будет заменен\n";
                return ZeltaCtl::Usage;
            }
        }
    }
    const bool named = paths.size() > 1;
    // Reset because describe only adds to it and one ReportCtl can run more than once.
    m_unreadable = 0;
    int writing = ZeltaCtl::Ok;
    if (which == Command::Export) {
        // The records of every protocol are needed at once, to be put in one order.
        std::vector<ProtocolReader> stores(paths.size());
        // Points into stores, which has its full size from the start and does not grow, so the
        // pointers stay valid. Unreadable protocols are left out.
        std::vector<const ProtocolReader*> read;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (readProtocol(paths[i], named, stores[i])) {
                read.push_back(&stores[i]);
            }
        }
        if (read.empty()) {
            return ZeltaCtl::Unreadable;
        }
        if (workbook) {
            writing = emitWorkbook(*arguments.output, [&](TableSink& sheet) {
                return writeTableHeader(ReportKind::Export, choice, present, sheet) &&
                       writeExportTable(read, choice, sheet);
            });
        } else {
            writing = emit(arguments, [&](ReportSink& sink) {
                // Only a single protocol without the by-user choice takes this way. guardFormulas
                // counts the paths given, not those read, so two paths of which one is unreadable
                // still give the merged form.
                if (read.size() == 1 && !choice.byUser && !choice.guardFormulas) {
                    return writeReportContent(ReportKind::Export, *read[0], choice, present, sink);
                }
                return sink.write(reportHeader(ReportKind::Export, choice, present)) &&
                       writeMergedExportBody(read, choice, sink);
            });
        }
    } else {
        EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo),
                           choice.projectFilter, choice.taskFilter, choice.userColumn());
        const std::vector<ProtocolOutcome> outcomes = countProtocols(paths, present, totals);
        // Relies on one outcome per path, in the order of paths.
        for (size_t i = 0; i < paths.size(); ++i) {
            describe(paths[i], named, outcomes[i]);
        }
        // Ends here only when no protocol could be read: with one of three unreadable the output
        // is still made from the other two, and the last line returns Problems.
        if (m_unreadable == paths.size()) {
            return ZeltaCtl::Unreadable;
        }
        if (which == Command::Chart) {
            ChartData data;
            // A period that is too long is refused before writeChartFile is called.
            if (!ChartData::fromTotals(totals, choice, data)) {
                return ZeltaCtl::wrongUsage(m_err, "диаграмма охватывает не больше " +
                                                       std::to_string(ChartData::maxDays) + " дней");
            }
            std::string failure;
            // parse accepts a chart only with --output, so the value is there.
            writing = writeChartFile(data, *arguments.output, failure);
            if (writing != ZeltaCtl::Ok) {
                m_err << failure << "\n";
            }
        } else {
            // parse lets exactly one of the two flags through, so a report without summary is one
            // of statistics.
            const ReportKind kind = arguments.summary ? ReportKind::Summary : ReportKind::Statistics;
            if (workbook) {
                writing = emitWorkbook(*arguments.output, [&](TableSink& sheet) {
                    return writeTableHeader(kind, choice, present, sheet) &&
                           (kind == ReportKind::Summary ? writeSummaryTable(totals, sheet)
                                                        : writeStatisticsTable(totals, sheet));
                });
            } else {
                writing = emit(arguments, [&](ReportSink& sink) {
                    return sink.write(reportHeader(kind, choice, present)) &&
                           (kind == ReportKind::Summary
                                ? writeSummaryRows(totals, sink, choice.formulaGuard())
                                : writeStatisticsRows(totals, sink, choice.formulaGuard()));
                });
            }
        }
    }
    if (writing != ZeltaCtl::Ok) {
        return writing;
    }
    // Reached only after a successful write. Refused lines in a readable protocol are named on
    // m_err but leave the code at Ok, since only unreadable files are counted.
    return m_unreadable > 0 ? ZeltaCtl::Problems : ZeltaCtl::Ok;
}

} // namespace zelta
