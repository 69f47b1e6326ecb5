/*
 * Edits a SettingsDialogData in a modal window and hands back what the user confirmed. Values go
 * in through setData, which replaces unusable minutes, fills the controls and sets which of them
 * are enabled; data() reads the same controls back. Clicks on the switches run updateEnabling, and
 * the browse buttons replace a path through the file dialog. OK goes through accept, which may ask
 * about empty fields and keep the dialog open. The static run ties this together and changes the
 * caller's data only after OK.
 */
#include "settings/qt/SettingsDialog.h"

#include "interaction/FileDialogs.h"
#include "interaction/Prompter.h"
#include "settings/FileFilters.h"
#include "ui/DialogButtons.h"

#include "ui_SettingsDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zelta {

SettingsDialog::SettingsDialog(Prompter& prompter, FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SettingsDialog>()), m_prompter(prompter),
      m_fileDialogs(fileDialogs)
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    // The wrappers and rows hold pointers to widgets that setupUi creates, so they are filled here
    // and not in the initialiser list, which runs before it.
    m_projectsPathField = StoredTextField(m_ui->projectsPathField);
    m_tasksPathField = StoredTextField(m_ui->tasksPathField);
    m_protocolPathField = StoredTextField(m_ui->protoPathField);
    m_userNameField = StoredTextField(m_ui->userNameField);
    m_noTask = {m_ui->noTaskOn, m_ui->noTaskMinutes};
    m_inactive = {m_ui->inactiveOn, m_ui->inactiveMinutes};
    m_inactiveExit = {m_ui->inactiveExitOn, m_ui->inactiveExitMinutes};
    m_working = {m_ui->workingOn, m_ui->workingMinutes};

    connect(m_ui->projectsBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_projectsPathField, textFileFilter, "txt"); });
    connect(m_ui->tasksBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_tasksPathField, textFileFilter, "txt"); });
    connect(m_ui->protoBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_protocolPathField, protocolFileFilter, "zlg"); });
    // The lambdas keep the address of a member row, which updateEnabling later compares. The
    // clicked signal comes from the user and not from setChecked, so setData has to call
    // updateEnabling itself.
    for (const SwitchRow* row : {&m_noTask, &m_inactive, &m_inactiveExit, &m_working}) {
        connect(row->on, &QCheckBox::clicked, this, [this, row] { updateEnabling(*row); });
    }
}

// Defined here because the header only forward-declares Ui::SettingsDialog, and unique_ptr needs
// the complete type to delete it.
SettingsDialog::~SettingsDialog() = default;

bool SettingsDialog::run(SettingsDialogData& data, Prompter& prompter, FileDialogs& fileDialogs,
                         QWidget* parent)
{
    SettingsDialog dialog(prompter, fileDialogs, parent);
    dialog.setData(data);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data = dialog.data();
    return true;
}

void SettingsDialog::setData(const SettingsDialogData& values)
{
    SettingsDialogData fields = values;
    if (fields.statusMinutes <= 0) {
        fields.statusMinutes = SettingsDialogData::defaultStatusMinutes;
    }
    // The switches arrive as the caller prepared them; minutes that would show nothing sensible
    // get their default and a clear box.
    const auto defaultWhenUnset = [](bool& on, int& minutes, int defaultMinutes) {
        // Zero or negative minutes mean unset: on = true with 0 minutes shows a clear box beside
        // the default, so the row counts as off until the user ticks it.
        if (minutes <= 0) {
            on = false;
            minutes = defaultMinutes;
        }
    };
    defaultWhenUnset(fields.noTaskOn, fields.noTaskMinutes, SettingsDialogData::defaultNoTaskMinutes);
    defaultWhenUnset(fields.inactiveOn, fields.inactiveMinutes, SettingsDialogData::defaultInactiveMinutes);
    defaultWhenUnset(fields.inactiveExitOn, fields.inactiveExitMinutes,
                     SettingsDialogData::defaultInactiveExitMinutes);
    defaultWhenUnset(fields.workingOn, fields.workingMinutes, SettingsDialogData::defaultWorkingMinutes);

    m_projectsPathField.show(fields.projectsPath);
    m_tasksPathField.show(fields.tasksPath);
    m_protocolPathField.show(fields.protocolPath);
    m_userNameField.show(fields.userName);
    // A stored time-out beyond a box's range shows as the nearest minutes the box takes.
    m_ui->statusMinutesEdit->setValue(fields.statusMinutes);
    const auto showSwitch = [](const SwitchRow& row, bool on, int minutes) {
        row.on->setChecked(on);
        row.minutes->setValue(minutes);
    };
    showSwitch(m_noTask, fields.noTaskOn, fields.noTaskMinutes);
    showSwitch(m_inactive, fields.inactiveOn, fields.inactiveMinutes);
    showSwitch(m_inactiveExit, fields.inactiveExitOn, fields.inactiveExitMinutes);
    showSwitch(m_working, fields.workingOn, fields.workingMinutes);
    m_ui->firstLaunchProtoCheck->setChecked(fields.firstLaunchProtocol);

    // The exit switch runs before the inactivity one, so the exit minutes start enabled only when
    // both boxes are set.
    for (const SwitchRow* row : {&m_noTask, &m_inactiveExit, &m_inactive, &m_working}) {
        updateEnabling(*row);
    }
}

SettingsDialogData SettingsDialog::data() const
{
    // The minutes of a switched-off row are handed back too, not reset; the switch alone says
    // whether they apply.
    SettingsDialogData fields;
    fields.projectsPath = m_projectsPathField.read();
    fields.tasksPath = m_tasksPathField.read();
    fields.protocolPath = m_protocolPathField.read();
    fields.userName = m_userNameField.read();
    fields.statusMinutes = m_ui->statusMinutesEdit->value();
    const auto readSwitch = [](const SwitchRow& row, bool& on, int& minutes) {
        on = row.on->isChecked();
        minutes = row.minutes->value();
    };
    readSwitch(m_noTask, fields.noTaskOn, fields.noTaskMinutes);
    readSwitch(m_inactive, fields.inactiveOn, fields.inactiveMinutes);
    readSwitch(m_inactiveExit, fields.inactiveExitOn, fields.inactiveExitMinutes);
    readSwitch(m_working, fields.workingOn, fields.workingMinutes);
    fields.firstLaunchProtocol = m_ui->firstLaunchProtoCheck->isChecked();
    return fields;
}

// A row's minutes follow its own switch. The inactivity switch also governs the exit row: with it
// cleared both exit controls are disabled, though a tick in the exit box stays and data() still
// reports it. With it set, the exit minutes need the exit tick as well.
void SettingsDialog::updateEnabling(const SwitchRow& changed)
{
    changed.minutes->setEnabled(changed.on->isChecked());
    if (&changed == &m_inactive) {
        const bool inactiveOn = m_inactive.on->isChecked();
        m_inactiveExit.on->setEnabled(inactiveOn);
        m_inactiveExit.minutes->setEnabled(inactiveOn && m_inactiveExit.on->isChecked());
    }
}

void SettingsDialog::onBrowse(StoredTextField& field, const char* filter, const char* extension)
{
    FileDialogs::Request request;
    // The dialog opens where the file now named lives, not in the program's working folder.
    request.initialPath = field.read();
    request.mustExist = false;
    request.filter = filter;
    request.defaultExtension = extension;
    std::string chosen;
    // When openFile returns false the field keeps its path. A chosen path goes in through show, so
    // read() returns its exact bytes as long as the text is not edited.
    if (m_fileDialogs.openFile(request, chosen)) {
        field.show(chosen);
    }
}

void SettingsDialog::accept()
{
    // A minute box still holding a half-typed number (a 0, or nothing) goes back to the minutes it
    // held before; Return has done so already, a click on OK has not.
    for (QSpinBox* box : findChildren<QSpinBox*>()) {
        box->interpretText();
    }
    const SettingsDialogData fields = data();
    // The questions stop at the first one not answered with Yes, and returning without
    // QDialog::accept leaves the dialog open as it is. With the protocol path and the user name
    // both empty, Yes to the first question leads on to the second, and No skips it.
    if (!confirmEmpty(fields.protocolPath,
                      "Вы действительно хотите оставить путь к файлу протокола незаполненным?") ||
        !confirmEmpty(fields.projectsPath,
                      "Вы действительно хотите оставить путь к файлу проектов незаполненным?") ||
        !confirmEmpty(fields.tasksPath,
                      "Вы действительно хотите оставить путь к файлу задач незаполненным?") ||
        !confirmEmpty(fields.userName, "Вы действительно хотите оставить имя пользователя незаполненными?")) {
        return;
    }
    QDialog::accept();
}

// A filled value passes without a question, since || stops before the prompter is called.
bool SettingsDialog::confirmEmpty(const std::string& value, const char* question)
{
    return !value.empty() ||
           m_prompter.message(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

} // namespace zelta
