/*
 * Lets the user edit the choice a report starts from and hands back an updated copy. run() builds
 * the dialog from the data, waits for it and overwrites data.choice only on acceptance. choice()
 * starts from the initial choice and replaces just what the controls cover, so an untouched dialog
 * keeps the exact times and path bytes. The browse handler also calls choice(), to learn which
 * path is named at that moment.
 */
#include "reports/qt/ReportDialog.h"

#include "interaction/FileDialogs.h"
#include "interaction/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "settings/FileFilters.h"
#include "ui/DatePicker.h"
#include "ui/DialogButtons.h"

#include "ui_ReportDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace zelta {

namespace {

// A tm counts years from 1900 and months from 0, so tm_year 124, tm_mon 0, tm_mday 31 becomes 31
// January 2024. A time that cannot be converted gives an invalid date.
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
    // Inserted in front of the dictionary, which moves entry i to index i + 1. filter() relies on
    // this item being at index 0, whatever its text.
    combo.insertItem(0, QStringLiteral("<все>"));
    combo.setCurrentIndex(0);
}

} // namespace

ReportDialog::ReportDialog(const ReportDialogData& dialogData, FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReportDialog>()), m_fileDialogs(fileDialogs),
      m_initial(dialogData.choice), m_pathBytes(dialogData.choice.protocolPath),
      m_pathShown(displayText(dialogData.choice.protocolPath))
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox, QStringLiteral("Создать"));
    setWindowTitle(displayText(dialogData.title));
    m_fromPicker = m_ui->fromPicker;
    m_toPicker = m_ui->toPicker;
    m_projectCombo = m_ui->projectCombo;
    m_taskCombo = m_ui->taskCombo;
    m_pathEdit = m_ui->pathEdit;
    setUpDatePicker(*m_fromPicker);
    setUpDatePicker(*m_toPicker);

    m_fromPicker->setDate(localDate(m_initial.periodFrom));
    m_toPicker->setDate(localDate(m_initial.periodTo));
    fillWithAll(*m_projectCombo, dialogData.projects);
    fillWithAll(*m_taskCombo, dialogData.tasks);
    m_pathEdit->setText(m_pathShown);
    connect(m_ui->browseButton, &QPushButton::clicked, this, &ReportDialog::onBrowseProtocol);
    m_fromPicker->setFocus();
}

// Defined here because unique_ptr needs the complete Ui::ReportDialog, which the header only
// declares.
ReportDialog::~ReportDialog() = default;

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
    choice.protocolPath = m_pathEdit->text() == m_pathShown ? m_pathBytes : storedText(m_pathEdit->text());
    return choice;
}

void ReportDialog::onBrowseProtocol()
{
    FileDialogs::Request request;
    // The dialog opens where the protocol now named lives, not in the program's working folder.
    request.initialPath = choice().protocolPath;
    request.filter = protocolFileFilter;
    request.defaultExtension = "zlg";
    request.confirmOverwrite = false;
    std::string chosen;
    if (!m_fileDialogs.openFile(request, chosen)) {
        return;
    }
    // Only the path changes: the dates and lists keep what the user has set in them.
    m_pathBytes = chosen;
    // Bytes and shown text change as a pair: choice() compares the edit with m_pathShown to decide
    // whether m_pathBytes still applies.
    m_pathShown = displayText(chosen);
    m_pathEdit->setText(m_pathShown);
}

std::string ReportDialog::filter(const QComboBox& combo)
{
    const int selected = combo.currentIndex();
    // Index 0 is the "<все>" item and -1 means no selection; both give an empty string.
    return selected > 0 ? ComboListControl::entryBytes(combo, selected) : std::string();
}

// Moves the time to the picked day but keeps its local time of day: 31 January 23:59:59 with 5
// February picked gives 5 February 23:59:59. If a conversion fails, the original time comes back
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

} // namespace zelta
