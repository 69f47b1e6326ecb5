#include "cli/ReportCtl.h"

#include "cli/ChartOutput.h"
#include "cli/ReportArguments.h"
#include "cli/ZeltaCtl.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "protocol/ProtoReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"
#include "reports/TeamCount.h"
#include "reports/TotalsReport.h"

#include <cerrno>
#include <ostream>

namespace {

class COstreamSink : public CReportSink
{
public:
    explicit COstreamSink(std::ostream& stream) : stream(stream) {}
    bool Write(std::string_view bytes) override
    {
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(stream);
    }

private:
    std::ostream& stream;
};

} // namespace

CConfiguredDefaults NoReportDefaults()
{
    return CConfiguredDefaults();
}

bool CReportCtl::ReadProtocol(const std::string& path, bool named, CProtoReader& store)
{
    CProtocolOutcome outcome;
    outcome.read = store.Read(path, outcome.problems);
    outcome.error = outcome.read ? 0 : errno;
    Describe(path, named, outcome);
    if (outcome.read) {
        store.Compact(false, std::string());
    }
    return outcome.read;
}

void CReportCtl::Describe(const std::string& path, bool named, const CProtocolOutcome& outcome)
{
    if (!outcome.read) {
        err << CZeltaCtl::ReadFailure(path, outcome.error) << "\n";
        ++unreadable;
        return;
    }
    if (named && !outcome.problems.empty()) {
        err << "Протокол " << path << ":\n";
    }
    err << outcome.problems;
}

int CReportCtl::Emit(const CReportArguments& arguments, const std::function<bool(CReportSink&)>& produce)
{
    if (arguments.output) {
        CAtomicFile file;
        CAtomicFileSink sink(file);
        if (!file.Open(*arguments.output) || !produce(sink) || !file.Commit()) {
            const int error = file.Error();
            file.Discard();
            err << "Не удалось записать файл " << *arguments.output << ": " << FileErrorText(error) << "\n";
            return CZeltaCtl::WriteFailed;
        }
        return CZeltaCtl::Ok;
    }
    COstreamSink sink(out);
    errno = 0;
    if (!produce(sink) || !out.flush()) {
        const int error = errno;
        err << "Не удалось записать результат в стандартный вывод"
            << (error != 0 ? ": " + FileErrorText(error) : std::string()) << "\n";
        return CZeltaCtl::WriteFailed;
    }
    return CZeltaCtl::Ok;
}

int CReportCtl::Run(const std::string& command, const std::vector<std::string>& args)
{
    using Command = CReportArguments::Command;
    const Command which = command == "report"   ? Command::Report
                          : command == "export" ? Command::Export
                                                : Command::Chart;
    CReportArguments arguments;
    std::string message;
    if (!arguments.Parse(which, args, message)) {
        return CZeltaCtl::WrongUsage(err, message);
    }

    CReportChoice choice;
    std::vector<std::string> paths = arguments.protocols;
    // The profile is read only for what the command line leaves out.
    CConfiguredDefaults configured;
    if (paths.empty() || !arguments.user) {
        configured = defaults();
        if (!configured.failure.empty()) {
            err << configured.failure << "\n";
            return CZeltaCtl::NotDone;
        }
    }
    if (paths.empty() && configured.Complete()) {
        paths.push_back(configured.protoPath);
    } else if (paths.empty()) {
        return CZeltaCtl::WrongUsage(err, "укажите файл протокола");
    }
    choice.protocolPath = paths[0];
    if (arguments.user) {
        choice.userName = *arguments.user;
    } else if (configured.Complete()) {
        choice.userName = configured.userName;
    } else if (which != Command::Chart) {
        return CZeltaCtl::WrongUsage(err, "укажите имя пользователя (--user)");
    }
    std::int64_t present = 0;
    if (!arguments.MakeChoice(choice, present, message)) {
        return CZeltaCtl::WrongUsage(err, message);
    }

    if (arguments.output) {
        for (const std::string& path : paths) {
            if (SameFile(*arguments.output, path)) {
                err << "zeltactl: файл результата " << *arguments.output
                    << " - это сам протокол, он не будет заменен\n";
                return CZeltaCtl::Usage;
            }
        }
    }
    const bool named = paths.size() > 1;
    unreadable = 0;
    int writing = CZeltaCtl::Ok;
    if (which == Command::Export) {
        // The records of every protocol are needed at once, to be put in one order.
        std::vector<CProtoReader> stores(paths.size());
        std::vector<const CProtoReader*> read;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (ReadProtocol(paths[i], named, stores[i])) {
                read.push_back(&stores[i]);
            }
        }
        if (read.empty()) {
            return CZeltaCtl::Unreadable;
        }
        writing = Emit(arguments, [&](CReportSink& sink) {
            if (read.size() == 1 && !choice.byUser) {
                return WriteReportContent(ReportKind::Export, *read[0], choice, present, sink);
            }
            return sink.Write(ReportHeader(ReportKind::Export, choice, present)) &&
                   WriteMergedExportBody(read, choice, sink);
        });
    } else {
        CEntryTotals totals(StartOfPeriod(choice.periodFrom), EndOfPeriod(choice.periodTo),
                            choice.projectFilter, choice.taskFilter, choice.byUser);
        const std::vector<CProtocolOutcome> outcomes = CountProtocols(paths, present, totals);
        for (size_t i = 0; i < paths.size(); ++i) {
            Describe(paths[i], named, outcomes[i]);
        }
        if (unreadable == paths.size()) {
            return CZeltaCtl::Unreadable;
        }
        if (which == Command::Chart) {
            CChartData data;
            if (!CChartData::FromTotals(totals, choice, data)) {
                return CZeltaCtl::WrongUsage(err, "диаграмма охватывает не больше " +
                                                      std::to_string(CChartData::maxDays) + " дней");
            }
            std::string failure;
            writing = WriteChartFile(data, *arguments.output, failure);
            if (writing != CZeltaCtl::Ok) {
                err << failure << "\n";
            }
        } else {
            const ReportKind kind = arguments.summary ? ReportKind::Summary : ReportKind::Statistics;
            writing = Emit(arguments, [&](CReportSink& sink) {
                return sink.Write(ReportHeader(kind, choice, present)) &&
                       (kind == ReportKind::Summary ? WriteSummaryRows(totals, sink)
                                                    : WriteStatisticsRows(totals, sink));
            });
        }
    }
    if (writing != CZeltaCtl::Ok) {
        return writing;
    }
    return unreadable > 0 ? CZeltaCtl::Problems : CZeltaCtl::Ok;
}
