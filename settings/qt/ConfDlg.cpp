#include "settings/qt/ConfDlg.h"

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
bool ParseInteger(const QString& text, int& value)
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

CConfDlg::CConfDlg(CPrompter& prompter, CFileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), prompter(prompter), fileDialogs(fileDialogs)
{
    CDialogBuilder::Build(this, IDD_SETTINGS);
    CDialogBuilder::AlignLabelsWithFields(this);
    projectsPathField = CStoredTextField(DialogControl<QLineEdit>(this, IDC_CONF_PROJECTS_PATH));
    tasksPathField = CStoredTextField(DialogControl<QLineEdit>(this, IDC_CONF_TASKS_PATH));
    protoPathField = CStoredTextField(DialogControl<QLineEdit>(this, IDC_CONF_PROTO_PATH));
    userNameField = CStoredTextField(DialogControl<QLineEdit>(this, IDC_CONF_USER));

    for (int id : {IDC_CONF_PROJECTS_BROWSE, IDC_CONF_TASKS_BROWSE, IDC_CONF_PROTO_BROWSE}) {
        connect(DialogControl<QPushButton>(this, id), &QPushButton::clicked, this,
                [this, id] { OnBrowse(id); });
    }
    for (int id : {IDC_CONF_NO_TASK_ON, IDC_CONF_INACTIVE_ON, IDC_CONF_EXIT_ON, IDC_CONF_WORKING_ON}) {
        connect(DialogControl<QCheckBox>(this, id), &QCheckBox::clicked, this,
                [this, id] { UpdateEnabling(id); });
    }
}

bool CConfDlg::Run(CConfDlgData& data, CPrompter& prompter, CFileDialogs& fileDialogs, QWidget* parent)
{
    CConfDlg dialog(prompter, fileDialogs, parent);
    dialog.fields = data;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data = dialog.fields;
    return true;
}

int CConfDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CConfDlg::OnInitDialog()
{
    if (fields.statusMinutes <= 0) {
        fields.statusMinutes = CConfDlgData::defaultStatusMinutes;
    }
    // The switches arrive as the caller prepared them; minutes that would show nothing sensible
    // get their default and a clear box.
    const auto defaultWhenUnset = [](bool& on, int& minutes, int defaultMinutes) {
        if (minutes <= 0) {
            on = false;
            minutes = defaultMinutes;
        }
    };
    defaultWhenUnset(fields.noTaskOn, fields.noTaskMinutes, CConfDlgData::defaultNoTaskMinutes);
    defaultWhenUnset(fields.inactiveOn, fields.inactiveMinutes, CConfDlgData::defaultInactiveMinutes);
    defaultWhenUnset(fields.inactiveExitOn, fields.inactiveExitMinutes,
                     CConfDlgData::defaultInactiveExitMinutes);
    defaultWhenUnset(fields.workingOn, fields.workingMinutes, CConfDlgData::defaultWorkingMinutes);

    DoDataExchange(false);

    // The exit switch runs before the inactivity one, so the exit minutes start enabled only when
    // both boxes are set.
    for (int id : {IDC_CONF_NO_TASK_ON, IDC_CONF_EXIT_ON, IDC_CONF_INACTIVE_ON, IDC_CONF_WORKING_ON}) {
        UpdateEnabling(id);
    }
}

bool CConfDlg::DoDataExchange(bool save)
{
    if (save) {
        fields.projectsPath = projectsPathField.Read();
        fields.tasksPath = tasksPathField.Read();
        fields.protoPath = protoPathField.Read();
        fields.userName = userNameField.Read();
    } else {
        projectsPathField.Show(fields.projectsPath);
        tasksPathField.Show(fields.tasksPath);
        protoPathField.Show(fields.protoPath);
        userNameField.Show(fields.userName);
    }
    if (!ExchangeMinutes(save, IDC_CONF_STATUS_MINUTES, fields.statusMinutes, STATUS_LOW, STATUS_HIGH)) {
        return false;
    }
    ExchangeCheck(save, IDC_CONF_NO_TASK_ON, fields.noTaskOn);
    if (!ExchangeMinutes(save, IDC_CONF_NO_TASK_MINUTES, fields.noTaskMinutes, MINUTES_LOW, MINUTES_HIGH)) {
        return false;
    }
    ExchangeCheck(save, IDC_CONF_INACTIVE_ON, fields.inactiveOn);
    if (!ExchangeMinutes(save, IDC_CONF_INACTIVE_MINUTES, fields.inactiveMinutes, MINUTES_LOW,
                         MINUTES_HIGH)) {
        return false;
    }
    ExchangeCheck(save, IDC_CONF_EXIT_ON, fields.inactiveExitOn);
    if (!ExchangeMinutes(save, IDC_CONF_EXIT_MINUTES, fields.inactiveExitMinutes, MINUTES_LOW,
                         MINUTES_HIGH)) {
        return false;
    }
    ExchangeCheck(save, IDC_CONF_WORKING_ON, fields.workingOn);
    if (!ExchangeMinutes(save, IDC_CONF_WORKING_MINUTES, fields.workingMinutes, MINUTES_LOW, MINUTES_HIGH)) {
        return false;
    }
    ExchangeCheck(save, IDC_CONF_FIRST_LAUNCH_PROTO, fields.firstLaunchProto);
    return true;
}

bool CConfDlg::ExchangeMinutes(bool save, int editId, int& minutes, int low, int high)
{
    auto* edit = DialogControl<QLineEdit>(this, editId);
    if (!save) {
        edit->setText(QString::number(minutes));
        return true;
    }
    int value = 0;
    if (!ParseInteger(edit->text(), value)) {
        Refuse(edit, "Please enter an integer.");
        return false;
    }
    minutes = value;
    if (value < low || value > high) {
        Refuse(edit, "Please enter an integer between " + std::to_string(low) + " and " +
                         std::to_string(high) + ".");
        return false;
    }
    return true;
}

void CConfDlg::ExchangeCheck(bool save, int checkId, bool& on)
{
    auto* check = DialogControl<QCheckBox>(this, checkId);
    if (save) {
        on = check->isChecked();
    } else {
        check->setChecked(on);
    }
}

void CConfDlg::Refuse(QLineEdit* edit, const std::string& message)
{
    prompter.Message(message, PromptIcon::Error);
    edit->setFocus();
    edit->selectAll();
}

void CConfDlg::UpdateEnabling(int checkId)
{
    DoDataExchange(true); // a refusal has been shown; the enabling goes on regardless
    // The boxes are read directly: a refused field earlier in the order leaves the switch fields
    // behind the boxes on screen.
    const bool inactiveOn = IsChecked(IDC_CONF_INACTIVE_ON);
    const bool exitOn = IsChecked(IDC_CONF_EXIT_ON);
    switch (checkId) {
    case IDC_CONF_NO_TASK_ON:
        Enable(IDC_CONF_NO_TASK_MINUTES, IsChecked(IDC_CONF_NO_TASK_ON));
        break;
    case IDC_CONF_INACTIVE_ON:
        Enable(IDC_CONF_INACTIVE_MINUTES, inactiveOn);
        Enable(IDC_CONF_EXIT_ON, inactiveOn);
        Enable(IDC_CONF_EXIT_MINUTES, inactiveOn && exitOn);
        break;
    case IDC_CONF_EXIT_ON:
        Enable(IDC_CONF_EXIT_MINUTES, exitOn);
        break;
    case IDC_CONF_WORKING_ON:
        Enable(IDC_CONF_WORKING_MINUTES, IsChecked(IDC_CONF_WORKING_ON));
        break;
    default:
        break;
    }
}

void CConfDlg::OnBrowse(int browseId)
{
    CFileDialogs::Request request;
    request.mustExist = false;
    CStoredTextField* field = &projectsPathField;
    std::string* value = &fields.projectsPath;
    if (browseId == IDC_CONF_PROTO_BROWSE) {
        request.filter = PROTO_FILTER;
        request.defaultExtension = "zlg";
        field = &protoPathField;
        value = &fields.protoPath;
    } else {
        request.filter = TEXT_FILTER;
        request.defaultExtension = "txt";
        if (browseId == IDC_CONF_TASKS_BROWSE) {
            field = &tasksPathField;
            value = &fields.tasksPath;
        }
    }
    std::string chosen;
    if (!fileDialogs.OpenFile(request, chosen)) {
        return;
    }
    // Only the chosen path's edit changes; everything else stays as the user left it, also when
    // a minute field holds something the check would refuse.
    *value = chosen;
    field->Show(chosen);
}

void CConfDlg::accept()
{
    DoDataExchange(true); // a refusal is shown here; the questions are still asked
    if (!ConfirmEmpty(fields.protoPath,
                      "Вы действительно хотите оставить путь к файлу протокола незаполненным?") ||
        !ConfirmEmpty(fields.projectsPath,
                      "Вы действительно хотите оставить путь к файлу проектов незаполненным?") ||
        !ConfirmEmpty(fields.tasksPath,
                      "Вы действительно хотите оставить путь к файлу задач незаполненным?") ||
        !ConfirmEmpty(fields.userName, "Вы действительно хотите оставить имя пользователя незаполненными?")) {
        return;
    }
    if (DoDataExchange(true)) {
        QDialog::accept();
    }
}

bool CConfDlg::ConfirmEmpty(const std::string& value, const char* question)
{
    return !value.empty() ||
           prompter.Message(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

bool CConfDlg::IsChecked(int checkId) const
{
    return DialogControl<QCheckBox>(this, checkId)->isChecked();
}

void CConfDlg::Enable(int controlId, bool enabled)
{
    findChild<QWidget*>(ControlName(controlId), Qt::FindDirectChildrenOnly)->setEnabled(enabled);
}
