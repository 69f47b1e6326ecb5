/*
 * Shows the report choice in a modal dialog and reads it back from the controls. The constructor
 * fills them from the data given, and keeps the starting choice so that values the user left alone
 * return exactly as they came. Run copies the result of Choice into the caller's data after
 * acceptance only. The path is held twice, as stored bytes and as shown text, and the two must
 * change together.
 */
#include "reports/ProtoRptDlg.h"

#include "platform/FileDialogs.h"
#include "platform/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A time that cannot be converted gives a null QDate, which WithDate can compare like the others.
// tm counts years from 1900 and months from 0, hence the additions.
QDate LocalDate(std::int64_t time)
{
    std::tm parts{};
    if (!ToLocal(time, parts)) {
        return {};
    }
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

void FillWithAll(QComboBox& combo, const std::vector<std::string>& dictionary)
{
    CComboListControl list(combo);
    list.RemoveAll();
    for (const std::string& entry : dictionary) {
        list.Append(entry);
    }
    // Put in after the dictionary, so the entry for everything has index 0 and the names start at
    // 1. Filter depends on this order.
    combo.insertItem(0, QStringLiteral("<все>"));
    combo.setCurrentIndex(0);
}

} // namespace

CProtoRptDlg::CProtoRptDlg(const CReportDlgData& data, CFileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), fileDialogs(fileDialogs), initial(data.choice), pathBytes(data.choice.protocolPath),
      pathShown(DisplayText(data.choice.protocolPath))
{
    CDialogBuilder::Build(this, IDD_REPORT);
    setWindowTitle(DisplayText(data.title));
    fromPicker = TakeControl<QDateEdit>(this, IDC_REPORT_FROM, "fromPicker");
    toPicker = TakeControl<QDateEdit>(this, IDC_REPORT_TO, "toPicker");
    projectCombo = TakeControl<QComboBox>(this, IDC_REPORT_PROJECT, "projectCombo");
    taskCombo = TakeControl<QComboBox>(this, IDC_REPORT_TASK, "taskCombo");
    pathEdit = TakeControl<QLineEdit>(this, IDC_REPORT_PROTO_PATH, "pathEdit");
    browseButton = TakeControl<QPushButton>(this, IDC_REPORT_BROWSE, "browseButton");
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    cancelButton = TakeControl<QPushButton>(this, IDCANCEL, "cancelButton");

    fromPicker->setDate(LocalDate(initial.periodFrom));
    toPicker->setDate(LocalDate(initial.periodTo));
    FillWithAll(*projectCombo, data.projects);
    FillWithAll(*taskCombo, data.tasks);
    pathEdit->setText(pathShown);
    connect(browseButton, &QPushButton::clicked, this, &CProtoRptDlg::OnBrowseProtocol);
    fromPicker->setFocus();
}

bool CProtoRptDlg::Run(CReportDlgData& data, CFileDialogs& fileDialogs, QWidget* parent)
{
    CProtoRptDlg dialog(data, fileDialogs, parent);
    // Cancelling leaves data as it was, so the caller's earlier choice survives.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data.choice = dialog.Choice();
    return true;
}

CReportChoice CProtoRptDlg::Choice() const
{
    // Starting from the initial choice carries over the fields that have no control here.
    CReportChoice choice = initial;
    choice.periodFrom = WithDate(initial.periodFrom, *fromPicker);
    choice.periodTo = WithDate(initial.periodTo, *toPicker);
    choice.projectFilter = Filter(*projectCombo);
    choice.taskFilter = Filter(*taskCombo);
    // Text equal to what was shown means the path was not edited, so its original bytes are
    // returned instead of being converted back from display text. Typing a change and undoing it
    // has the same effect.
    choice.protocolPath = pathEdit->text() == pathShown ? pathBytes : StoredText(pathEdit->text());
    return choice;
}

void CProtoRptDlg::OnBrowseProtocol()
{
    CFileDialogs::Request request;
    request.filter = "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||";
    request.defaultExtension = "zlg";
    // The file is opened for reading, so there is nothing to overwrite.
    request.confirmOverwrite = false;
    std::string chosen;
    if (!fileDialogs.OpenFile(request, chosen)) {
        return;
    }
    // Only the path changes: the dates and lists keep what the user has set in them.
    pathBytes = chosen;
    // Must follow pathBytes: Choice compares the edit with pathShown, and a stale text there would
    // send the chosen path through StoredText.
    pathShown = DisplayText(chosen);
    pathEdit->setText(pathShown);
}

std::string CProtoRptDlg::Filter(const QComboBox& combo)
{
    const int selected = combo.currentIndex();
    // Index 0 is the entry for everything and -1 means no selection; both give an empty filter.
    return selected > 0 ? CComboListControl::EntryBytes(combo, selected) : std::string();
}

std::int64_t CProtoRptDlg::WithDate(std::int64_t time, const QDateEdit& picker)
{
    // Moves the time to the picked date and keeps its time of day: 15:30 on 3 May with 5 May
    // picked becomes 15:30 on 5 May. An invalid date or a failed conversion returns the time
    // unchanged.
    std::tm parts{};
    const QDate date = picker.date();
    if (date == LocalDate(time)) {
        return time; // also the exact moment of an hour that occurs twice
    }
    std::int64_t result = 0;
    if (!date.isValid() || !ToLocal(time, parts) ||
        !FromLocal(date.year(), date.month(), date.day(), parts.tm_hour, parts.tm_min, parts.tm_sec,
                   result)) {
        return time;
    }
    return result;
}
