#include "reports/ReportWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/TextMessageView.h"
#include "protocol/ProtoReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/ReportContent.h"

bool CReportWriter::Run(ReportKind kind, const CReportChoice& choice)
{
    CProtoReader store;
    if (!ReadStore(choice.protocolPath, store)) {
        return false;
    }
    if (kind == ReportKind::Export) {
        return WriteProtocolExport(store, choice);
    }
    return WriteReport(store, choice, kind == ReportKind::Summary);
}

bool CReportWriter::ReadStore(const std::string& path, CProtoReader& store)
{
    std::string errors;
    if (!store.Read(path, errors)) {
        prompter.Message("Не удалось открыть файл " + path, PromptIcon::Error);
        return false;
    }
    if (!errors.empty()) {
        textView.Show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                errors);
    }
    store.Compact(false, std::string());
    return true;
}

bool CReportWriter::WriteReport(const CProtoReader& store, const CReportChoice& choice, bool summary)
{
    return WriteOutput(summary ? ReportKind::Summary : ReportKind::Statistics, store, choice);
}

bool CReportWriter::WriteProtocolExport(const CProtoReader& store, const CReportChoice& choice)
{
    return WriteOutput(ReportKind::Export, store, choice);
}

std::string CReportWriter::InitialFileName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Statistics:
        return "Статистический.csv";
    case ReportKind::Summary:
        return "Итоговый.csv";
    case ReportKind::Export:
        break;
    }
    return "Протокол.csv";
}

bool CReportWriter::WriteOutput(ReportKind kind, const CProtoReader& store, const CReportChoice& choice)
{
    CFileDialogs::Request request;
    request.initialPath = InitialFileName(kind);
    request.filter = "Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||";
    request.defaultExtension = "csv";
    request.confirmOverwrite = true;
    std::string path;
    if (!fileDialogs.SaveFile(request, path)) {
        return true;
    }
    const std::int64_t present = AppClock().Now();

    // The file takes the place of an existing one only once it is complete, so a failure leaves
    // whatever was there before, and nothing is reported written that is not.
    CAtomicFile file;
    CAtomicFileSink sink(file);
    if (!file.Open(path) || !WriteReportContent(kind, store, choice, present, sink) || !file.Commit()) {
        file.Discard();
        prompter.Message("Не удалось записать файл", PromptIcon::Error);
        return false;
    }
    if (prompter.Message("Открыть созданный файл?", PromptIcon::Question, PromptButtons::YesNo) ==
        PromptAnswer::Yes) {
        shell.Open(path);
    }
    return true;
}
