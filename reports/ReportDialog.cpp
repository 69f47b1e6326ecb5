/*
 * Shows the modal form for a report's period, project, task and protocol path, and turns the
 * controls back into a ReportChoice. The static run builds the dialog from the caller's data and
 * writes the choice back after OK. The choice passed in is kept as the baseline, so whatever the
 * controls cannot express, such as the time of day or the exact bytes of the path, is taken from
 * it.
 */
#include "reports/ReportDialog.h"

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

// std::tm counts years from 1900 and months from 0, so 124, 2, 3 becomes 3 March 2024. A time that
// cannot be converted gives an invalid QDate.
QDate localDate(std::int64_t time)
{
    std::tm parts{};
    if (!toLocal(time, parts)) {
        return {};
    }
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

void fillWithAll(QComboBox& combo, const std::vector<std::string>& dictionary)
{
    ComboListControl list(combo);
    list.removeAll();
    for (const std::string& entry : dictionary) {
        list.append(entry);
    }
    // Inserted after the dictionary, so it takes index 0 and the entries start at 1. filter()
    // relies on this: it tells "no filter" by position and not by text.
    combo.insertItem(0, QStringLiteral("<все>"));
    combo.setCurrentIndex(0);
}

} // namespace

ReportDialog::ReportDialog(const ReportDialogData& data, FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_fileDialogs(fileDialogs), m_initial(data.choice),
      m_pathBytes(data.choice.protocolPath), m_pathShown(displayText(data.choice.protocolPath))
{
    DialogBuilder::build(this, IDD_REPORT);
    setWindowTitle(displayText(data.title));
    m_fromPicker = takeControl<QDateEdit>(this, IDC_REPORT_FROM, "fromPicker");
    m_toPicker = takeControl<QDateEdit>(this, IDC_REPORT_TO, "toPicker");
    m_projectCombo = takeControl<QComboBox>(this, IDC_REPORT_PROJECT, "projectCombo");
    m_taskCombo = takeControl<QComboBox>(this, IDC_REPORT_TASK, "taskCombo");
    m_pathEdit = takeControl<QLineEdit>(this, IDC_REPORT_PROTO_PATH, "pathEdit");
    m_browseButton = takeControl<QPushButton>(this, IDC_REPORT_BROWSE, "browseButton");
    takeControl<QPushButton>(this, IDOK, "okButton");
    takeControl<QPushButton>(this, IDCANCEL, "cancelButton");

    m_fromPicker->setDate(localDate(m_initial.periodFrom));
    m_toPicker->setDate(localDate(m_initial.periodTo));
    fillWithAll(*m_projectCombo, data.projects);
    fillWithAll(*m_taskCombo, data.tasks);
    m_pathEdit->setText(m_pathShown);
    connect(m_browseButton, &QPushButton::clicked, this, &ReportDialog::onBrowseProtocol);
    m_fromPicker->setFocus();
}

// On cancel data is left untouched, because the choice is copied out after the dialog was
// accepted.
bool ReportDialog::run(ReportDialogData& data, FileDialogs& fileDialogs, QWidget* parent)
{
    ReportDialog dialog(data, fileDialogs, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data.choice = dialog.choice();
    return true;
}

ReportChoice ReportDialog::choice() const
{
    ReportChoice choice = m_initial;
    choice.periodFrom = withDate(m_initial.periodFrom, *m_fromPicker);
    choice.periodTo = withDate(m_initial.periodTo, *m_toPicker);
    choice.projectFilter = filter(*m_projectCombo);
    choice.taskFilter = filter(*m_taskCombo);
    // While the shown text is unedited the original bytes are returned, so a path that does not
    // survive conversion to display text and back still names the same file.
    choice.protocolPath = m_pathEdit->text() == m_pathShown ? m_pathBytes : storedText(m_pathEdit->text());
    return choice;
}

void ReportDialog::onBrowseProtocol()
{
    FileDialogs::Request request;
    request.filter = "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||";
    request.defaultExtension = "zlg";
    request.confirmOverwrite = false;
    std::string chosen;
    if (!m_fileDialogs.openFile(request, chosen)) {
        return;
    }
    // Only the path changes: the dates and lists keep what the user has set in them.
    m_pathBytes = chosen;
    // Bytes and shown text change together; choice() would otherwise take the chosen path for a
    // manual edit and convert it from the display text.
    m_pathShown = displayText(chosen);
    m_pathEdit->setText(m_pathShown);
}

std::string ReportDialog::filter(const QComboBox& combo)
{
    const int selected = combo.currentIndex();
    return selected > 0 ? ComboListControl::entryBytes(combo, selected) : std::string();
}

// Moves time to the picker's date and keeps its local time of day: 3 March 08:30 with 5 March
// picked gives 5 March 08:30. If the date is invalid or a conversion fails, time comes back
// unchanged.
std::int64_t ReportDialog::withDate(std::int64_t time, const QDateEdit& picker)
{
    std::tm parts{};
    const QDate date = picker.date();
    if (date == localDate(time)) {
        return time; // also the exact moment of an hour that occurs twice
    }
    std::int64_t result = 0;
    if (!date.isValid() || !toLocal(time, parts) ||
        !fromLocal(date.year(), date.month(), date.day(), parts.tm_hour, parts.tm_min, parts.tm_sec,
                   result)) {
        return time;
    }
    return result;
}
