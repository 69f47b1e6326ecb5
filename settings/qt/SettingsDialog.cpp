#include "settings/qt/SettingsDialog.h"

#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <climits>

namespace {

constexpr int STATUS_LOW = 1;
constexpr int STATUS_HIGH = 30;
constexpr int MINUTES_LOW = 1;
constexpr int MINUTES_HIGH = 600;

const char* const TEXT_FILTER = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
const char* const PROTO_FILTER = "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||";

// A whole number with an optional sign, blanks and tabs allowed around it.
bool parseInteger(const QString& text, int& value)
{
    std::string digits = text.toStdString();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!digits.empty() && blank(digits.back())) {
        digits.pop_back();
    }
    size_t start = 0;
    while (start < digits.size() && blank(digits[start])) {
        ++start;
    }
    if (start < digits.size() && digits[start] == '+') {
        ++start; // from_chars takes a minus sign only
        if (start < digits.size() && digits[start] == '-') {
            return false;
        }
    }
    const char* first = digits.data() + start;
    const char* last = digits.data() + digits.size();
    long long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

SettingsDialog::SettingsDialog(Prompter& prompter, FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_fileDialogs(fileDialogs)
{
    DialogBuilder::build(this, IDD_SETTINGS);
    DialogBuilder::alignLabelsWithFields(this);
    m_projectsPathField =
        StoredTextField(takeControl<QLineEdit>(this, IDC_CONF_PROJECTS_PATH, "projectsPathField"));
    m_tasksPathField = StoredTextField(takeControl<QLineEdit>(this, IDC_CONF_TASKS_PATH, "tasksPathField"));
    m_protoPathField = StoredTextField(takeControl<QLineEdit>(this, IDC_CONF_PROTO_PATH, "protoPathField"));
    m_userNameField = StoredTextField(takeControl<QLineEdit>(this, IDC_CONF_USER, "userNameField"));
    m_projectsBrowseButton = takeControl<QPushButton>(this, IDC_CONF_PROJECTS_BROWSE, "projectsBrowseButton");
    m_tasksBrowseButton = takeControl<QPushButton>(this, IDC_CONF_TASKS_BROWSE, "tasksBrowseButton");
    m_protoBrowseButton = takeControl<QPushButton>(this, IDC_CONF_PROTO_BROWSE, "protoBrowseButton");
    m_statusMinutesEdit = takeControl<QLineEdit>(this, IDC_CONF_STATUS_MINUTES, "statusMinutesEdit");
    m_noTask = {takeControl<QCheckBox>(this, IDC_CONF_NO_TASK_ON, "noTaskOn"),
                takeControl<QLineEdit>(this, IDC_CONF_NO_TASK_MINUTES, "noTaskMinutes")};
    m_inactive = {takeControl<QCheckBox>(this, IDC_CONF_INACTIVE_ON, "inactiveOn"),
                  takeControl<QLineEdit>(this, IDC_CONF_INACTIVE_MINUTES, "inactiveMinutes")};
    m_inactiveExit = {takeControl<QCheckBox>(this, IDC_CONF_EXIT_ON, "inactiveExitOn"),
                      takeControl<QLineEdit>(this, IDC_CONF_EXIT_MINUTES, "inactiveExitMinutes")};
    m_working = {takeControl<QCheckBox>(this, IDC_CONF_WORKING_ON, "workingOn"),
                 takeControl<QLineEdit>(this, IDC_CONF_WORKING_MINUTES, "workingMinutes")};
    m_firstLaunchProtoCheck =
        takeControl<QCheckBox>(this, IDC_CONF_FIRST_LAUNCH_PROTO, "firstLaunchProtoCheck");
    // The builder already ends the dialog with these two.
    takeControl<QPushButton>(this, IDOK, "okButton");
    takeControl<QPushButton>(this, IDCANCEL, "cancelButton");

    connect(m_projectsBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_projectsPathField, fields.projectsPath, TEXT_FILTER, "txt"); });
    connect(m_tasksBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_tasksPathField, fields.tasksPath, TEXT_FILTER, "txt"); });
    connect(m_protoBrowseButton, &QPushButton::clicked, this,
            [this] { onBrowse(m_protoPathField, fields.protoPath, PROTO_FILTER, "zlg"); });
    for (const SwitchRow* row : {&m_noTask, &m_inactive, &m_inactiveExit, &m_working}) {
        connect(row->on, &QCheckBox::clicked, this, [this, row] { updateEnabling(*row); });
    }
}

bool SettingsDialog::run(SettingsDialogData& data, Prompter& prompter, FileDialogs& fileDialogs,
                         QWidget* parent)
{
    SettingsDialog dialog(prompter, fileDialogs, parent);
    dialog.fields = data;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data = dialog.fields;
    return true;
}

int SettingsDialog::exec()
{
    onInitDialog();
    return QDialog::exec();
}

void SettingsDialog::onInitDialog()
{
    if (fields.statusMinutes <= 0) {
        fields.statusMinutes = SettingsDialogData::defaultStatusMinutes;
    }
    // The switches arrive as the caller prepared them; minutes that would show nothing sensible
    // get their default and a clear box.
    const auto defaultWhenUnset = [](bool& on, int& minutes, int defaultMinutes) {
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

    doDataExchange(false);

    // The exit switch runs before the inactivity one, so the exit minutes start enabled only when
    // both boxes are set.
    for (const SwitchRow* row : {&m_noTask, &m_inactiveExit, &m_inactive, &m_working}) {
        updateEnabling(*row);
    }
}

bool SettingsDialog::doDataExchange(bool save)
{
    if (save) {
        fields.projectsPath = m_projectsPathField.read();
        fields.tasksPath = m_tasksPathField.read();
        fields.protoPath = m_protoPathField.read();
        fields.userName = m_userNameField.read();
    } else {
        m_projectsPathField.show(fields.projectsPath);
        m_tasksPathField.show(fields.tasksPath);
        m_protoPathField.show(fields.protoPath);
        m_userNameField.show(fields.userName);
    }
    if (!exchangeMinutes(save, m_statusMinutesEdit, fields.statusMinutes, STATUS_LOW, STATUS_HIGH) ||
        !exchangeSwitch(save, m_noTask, fields.noTaskOn, fields.noTaskMinutes) ||
        !exchangeSwitch(save, m_inactive, fields.inactiveOn, fields.inactiveMinutes) ||
        !exchangeSwitch(save, m_inactiveExit, fields.inactiveExitOn, fields.inactiveExitMinutes) ||
        !exchangeSwitch(save, m_working, fields.workingOn, fields.workingMinutes)) {
        return false;
    }
    exchangeCheck(save, m_firstLaunchProtoCheck, fields.firstLaunchProto);
    return true;
}

bool SettingsDialog::exchangeSwitch(bool save, const SwitchRow& row, bool& on, int& minutes)
{
    exchangeCheck(save, row.on, on);
    return exchangeMinutes(save, row.minutes, minutes, MINUTES_LOW, MINUTES_HIGH);
}

bool SettingsDialog::exchangeMinutes(bool save, QLineEdit* edit, int& minutes, int low, int high)
{
    if (!save) {
        edit->setText(QString::number(minutes));
        return true;
    }
    int value = 0;
    if (!parseInteger(edit->text(), value)) {
        refuse(edit, "Please enter an integer.");
        return false;
    }
    minutes = value;
    if (value < low || value > high) {
        refuse(edit, "Please enter an integer between " + std::to_string(low) + " and " +
                         std::to_string(high) + ".");
        return false;
    }
    return true;
}

void SettingsDialog::exchangeCheck(bool save, QCheckBox* check, bool& on)
{
    if (save) {
        on = check->isChecked();
    } else {
        check->setChecked(on);
    }
}

void SettingsDialog::refuse(QLineEdit* edit, const std::string& message)
{
    m_prompter.message(message, PromptIcon::Error);
    edit->setFocus();
    edit->selectAll();
}

void SettingsDialog::updateEnabling(const SwitchRow& changed)
{
    doDataExchange(true); // a refusal has been shown; the enabling goes on regardless
    // The boxes are read directly: a refused field earlier in the order leaves the switch fields
    // behind the boxes on screen.
    changed.minutes->setEnabled(changed.on->isChecked());
    if (&changed == &m_inactive) {
        const bool inactiveOn = m_inactive.on->isChecked();
        m_inactiveExit.on->setEnabled(inactiveOn);
        m_inactiveExit.minutes->setEnabled(inactiveOn && m_inactiveExit.on->isChecked());
    }
}

void SettingsDialog::onBrowse(StoredTextField& field, std::string& value, const char* filter,
                              const char* extension)
{
    FileDialogs::Request request;
    request.mustExist = false;
    request.filter = filter;
    request.defaultExtension = extension;
    std::string chosen;
    if (!m_fileDialogs.openFile(request, chosen)) {
        return;
    }
    // Only the chosen path's edit changes; everything else stays as the user left it, also when
    // a minute field holds something the check would refuse.
    value = chosen;
    field.show(chosen);
}

void SettingsDialog::accept()
{
    doDataExchange(true); // a refusal is shown here; the questions are still asked
    if (!confirmEmpty(fields.protoPath,
                      "Вы действительно хотите оставить путь к файлу протокола незаполненным?") ||
        !confirmEmpty(fields.projectsPath,
                      "Вы действительно хотите оставить путь к файлу проектов незаполненным?") ||
        !confirmEmpty(fields.tasksPath,
                      "Вы действительно хотите оставить путь к файлу задач незаполненным?") ||
        !confirmEmpty(fields.userName, "Вы действительно хотите оставить имя пользователя незаполненными?")) {
        return;
    }
    if (doDataExchange(true)) {
        QDialog::accept();
    }
}

bool SettingsDialog::confirmEmpty(const std::string& value, const char* question)
{
    return !value.empty() ||
           m_prompter.message(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}
