/*
 * Carries a confirmed report choice through to a file on disk. run reads the protocol into a local
 * store, then writeReport or writeProtocolExport passes it to writeOutput, which asks for a path
 * and writes either CSV or a workbook. Both ways end with the offer to open the result. Failures
 * are shown to the user where they occur, so a caller gets false after the message has already
 * appeared.
 */
#include "reports/ReportWriter.h"

#include "interaction/FileDialogs.h"
#include "interaction/Prompter.h"
#include "interaction/Shell.h"
#include "interaction/TextMessageView.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "protocol/ProtocolReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "reports/ReportTable.h"
#include "reports/WorkbookMaker.h"

namespace zelta {

bool ReportWriter::run(ReportKind kind, const ReportChoice& choice)
{
    ProtocolReader store;
    if (!readStore(choice.protocolPath, store)) {
        return false;
    }
    if (kind == ReportKind::Export) {
        return writeProtocolExport(store, choice);
    }
    return writeReport(store, choice, kind == ReportKind::Summary);
}

// Refused lines do not make the read fail: they are shown and the remaining records are used.
bool ReportWriter::readStore(const std::string& path, ProtocolReader& store)
{
    std::string errors;
    if (!store.read(path, errors)) {
        m_prompter.message("Не удалось открыть файл " + path, PromptIcon::Error);
        return false;
    }
    if (!errors.empty()) {
        m_textView.show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                errors);
    }
    // The report bodies need records sorted by time and without status marks, so this has to
    // happen before the store reaches a producer.
    store.compact(ProtocolReader::OpenRun::Keep, std::string());
    return true;
}

bool ReportWriter::writeReport(const ProtocolReader& store, const ReportChoice& choice, bool summary)
{
    return writeOutput(summary ? ReportKind::Summary : ReportKind::Statistics, store, choice);
}

bool ReportWriter::writeProtocolExport(const ProtocolReader& store, const ReportChoice& choice)
{
    return writeOutput(ReportKind::Export, store, choice);
}

std::string ReportWriter::initialFileName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Statistics:
        return "Статистический.csv";
    case ReportKind::Summary:
        return "Итоговый.csv";
    case ReportKind::Export:
        break;
    }
    // Export leaves the switch and ends here, so there is a name to return on every path.
    return "Протокол.csv";
}

bool ReportWriter::writeOutput(ReportKind kind, const ProtocolReader& store, const ReportChoice& choice)
{
    FileDialogs::Request request;
    request.initialPath = initialFileName(kind);
    // Without a workbook maker the .xlsx filter is not offered, and a name typed with that ending
    // is written as CSV.
    WorkbookMaker* const workbooks = workbookMaker();
    request.filter = workbooks != nullptr
                         ? "Файлы CSV (*.csv)|*.csv|Книга Excel (*.xlsx)|*.xlsx|Все файлы (*.*)|*.*||"
                         : "Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||";
    request.defaultExtension = "csv";
    request.confirmOverwrite = true;
    std::string path;
    if (!m_fileDialogs.saveFile(request, path)) {
        // Cancelling is the user's decision and not a failure, so it counts as success and shows
        // no message.
        return true;
    }
    // Taken once, after the save dialog has closed, so the stamp in the header and the credit for
    // a still open entry refer to the same moment.
    const std::int64_t present = appClock().now();
    if (workbooks != nullptr && isWorkbookPath(path)) {
        return writeWorkbook(*workbooks, path, kind, store, choice, present);
    }

    // The file takes the place of an existing one only once it is complete, so a failure leaves
    // whatever was there before, and nothing is reported written that is not.
    AtomicFile file;
    AtomicFileSink sink(file);
    // The steps depend on this order: commit is reached after the open and each write have
    // succeeded, and any failure goes to discard.
    if (!file.open(path) || !writeReportContent(kind, store, choice, present, sink) || !file.commit()) {
        file.discard();
        m_prompter.message("Не удалось записать файл", PromptIcon::Error);
        return false;
    }
    offerToOpen(path);
    return true;
}

bool ReportWriter::writeWorkbook(WorkbookMaker& workbooks, const std::string& path, ReportKind kind,
                                 const ProtocolReader& store, const ReportChoice& choice,
                                 std::int64_t present)
{
    std::string failure;
    const bool written = workbooks.write(
        path,
        [&](TableSink& sheet) {
            if (!writeTableHeader(kind, choice, present, sheet)) {
                return false;
            }
            if (kind == ReportKind::Export) {
                // A single protocol is exported as a list of one store.
                return writeExportTable({&store}, choice, sheet);
            }
            // The period is widened to whole days, from 00:00:00 of the first date to 23:59:59 of
            // the last, whatever time of day the choice carries. The totals have no user column
            // here, since they cover a single protocol.
            EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo),
                               choice.projectFilter, choice.taskFilter, UserColumn::Usual);
            totals.add(store, present);
            return kind == ReportKind::Summary ? writeSummaryTable(totals, sheet)
                                               : writeStatisticsTable(totals, sheet);
        },
        failure);
    if (!written) {
        // The message is the text the maker left in failure, not a fixed one as for CSV.
        m_prompter.message(failure, PromptIcon::Error);
        return false;
    }
    offerToOpen(path);
    return true;
}

// Asked after the file is complete; any answer but Yes leaves it unopened, and the report still
// counts as written.
void ReportWriter::offerToOpen(const std::string& path)
{
    if (m_prompter.message("Открыть созданный файл?", PromptIcon::Question, PromptButtons::YesNo) ==
        PromptAnswer::Yes) {
        m_shell.open(path);
    }
}

} // namespace zelta
