/*
 * Shows the settings in a dialog and takes them back once they pass their checks. The values live
 * in `fields`: Run copies the caller's data there, exec puts defaults in place of unusable minutes
 * and fills the controls, and DoDataExchange moves values in either direction. Clicking a switch
 * also reads the controls back, so `fields` can change long before OK. The caller's data is
 * replaced only after the dialog was accepted.
 */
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

// Both ends of each range are allowed. The status minutes have their own narrower range; the four
// switched time-outs share the other one.
constexpr int STATUS_LOW = 1;
constexpr int STATUS_HIGH = 30;
constexpr int MINUTES_LOW = 1;
constexpr int MINUTES_HIGH = 600;

const char* const TEXT_FILTER = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
const char* const PROTO_FILTER = "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||";

// A whole number with an optional sign, blanks and tabs allowed around it.
bool ParseInteger(const QString& text, int& value)
{
    // The caller's value is written only on success. " +5 " gives 5, while "", "12a" and "1 2" are
    // refused.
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
        // Without this test "+-5" would pass as -5, because the plus is skipped before from_chars
        // sees the rest.
        if (start < digits.size() && digits[start] == '-') {
            return false;
        }
    }
    const char* first = digits.data() + start;
    const char* last = digits.data() + digits.size();
    // The wider type lets a number beyond the int range be parsed and then refused by the limits
    // below; one too long even for this type comes back as an error.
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
    // The controls have to be built before TakeControl can fetch them by their ids.
    CDialogBuilder::Build(this, IDD_SETTINGS);
    CDialogBuilder::AlignLabelsWithFields(this);
    projectsPathField =
        CStoredTextField(TakeControl<QLineEdit>(this, IDC_CONF_PROJECTS_PATH, "projectsPathField"));
    tasksPathField = CStoredTextField(TakeControl<QLineEdit>(this, IDC_CONF_TASKS_PATH, "tasksPathField"));
    protoPathField = CStoredTextField(TakeControl<QLineEdit>(this, IDC_CONF_PROTO_PATH, "protoPathField"));
    userNameField = CStoredTextField(TakeControl<QLineEdit>(this, IDC_CONF_USER, "userNameField"));
    projectsBrowseButton = TakeControl<QPushButton>(this, IDC_CONF_PROJECTS_BROWSE, "projectsBrowseButton");
    tasksBrowseButton = TakeControl<QPushButton>(this, IDC_CONF_TASKS_BROWSE, "tasksBrowseButton");
    protoBrowseButton = TakeControl<QPushButton>(this, IDC_CONF_PROTO_BROWSE, "protoBrowseButton");
    statusMinutesEdit = TakeControl<QLineEdit>(this, IDC_CONF_STATUS_MINUTES, "statusMinutesEdit");
    noTask = {TakeControl<QCheckBox>(this, IDC_CONF_NO_TASK_ON, "noTaskOn"),
              TakeControl<QLineEdit>(this, IDC_CONF_NO_TASK_MINUTES, "noTaskMinutes")};
    inactive = {TakeControl<QCheckBox>(this, IDC_CONF_INACTIVE_ON, "inactiveOn"),
                TakeControl<QLineEdit>(this, IDC_CONF_INACTIVE_MINUTES, "inactiveMinutes")};
    inactiveExit = {TakeControl<QCheckBox>(this, IDC_CONF_EXIT_ON, "inactiveExitOn"),
                    TakeControl<QLineEdit>(this, IDC_CONF_EXIT_MINUTES, "inactiveExitMinutes")};
    working = {TakeControl<QCheckBox>(this, IDC_CONF_WORKING_ON, "workingOn"),
               TakeControl<QLineEdit>(this, IDC_CONF_WORKING_MINUTES, "workingMinutes")};
    firstLaunchProtoCheck =
        TakeControl<QCheckBox>(this, IDC_CONF_FIRST_LAUNCH_PROTO, "firstLaunchProtoCheck");
    // The builder already ends the dialog with these two.
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    cancelButton = TakeControl<QPushButton>(this, IDCANCEL, "cancelButton");

    connect(projectsBrowseButton, &QPushButton::clicked, this,
            [this] { OnBrowse(projectsPathField, fields.projectsPath, TEXT_FILTER, "txt"); });
    connect(tasksBrowseButton, &QPushButton::clicked, this,
            [this] { OnBrowse(tasksPathField, fields.tasksPath, TEXT_FILTER, "txt"); });
    connect(protoBrowseButton, &QPushButton::clicked, this,
            [this] { OnBrowse(protoPathField, fields.protoPath, PROTO_FILTER, "zlg"); });
    // The lambdas keep pointers to the row members themselves, which UpdateEnabling relies on when
    // it compares addresses. The signal is clicked, not toggled, because setChecked emits toggled
    // as well: filling the boxes would then read half-filled controls back into `fields`.
    for (const SwitchRow* row : {&noTask, &inactive, &inactiveExit, &working}) {
        connect(row->on, &QCheckBox::clicked, this, [this, row] { UpdateEnabling(*row); });
    }
}

bool CConfDlg::Run(CConfDlgData& data, CPrompter& prompter, CFileDialogs& fileDialogs, QWidget* parent)
{
    CConfDlg dialog(prompter, fileDialogs, parent);
    // The dialog works on a copy, so whatever the exchanges store along the way is dropped on
    // Cancel.
    dialog.fields = data;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data = dialog.fields;
    return true;
}

int CConfDlg::exec()
{
    // Filling happens here and not in the constructor, because `fields` is assigned between
    // construction and the run.
    OnInitDialog();
    return QDialog::exec();
}

void CConfDlg::OnInitDialog()
{
    // Only zero and negative values are replaced. A value of 45 is shown as it is and refused by
    // the next check, since the limit is 30.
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

    // This must follow the defaults and precede the enabling: UpdateEnabling reads the controls
    // back, and unfilled ones would overwrite `fields`.
    DoDataExchange(false);

    // The exit switch runs before the inactivity one, so the exit minutes start enabled only when
    // both boxes are set.
    for (const SwitchRow* row : {&noTask, &inactiveExit, &inactive, &working}) {
        UpdateEnabling(*row);
    }
}

bool CConfDlg::DoDataExchange(bool save)
{
    // The texts are exchanged before any minute check, so the paths and the user name are up to
    // date even when a minute field is refused. The questions in accept depend on that.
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
    // The chain stops at the first refusal. If the no-task minutes are bad, the three later rows
    // and the first-launch box keep their earlier values in `fields`. When filling the controls
    // nothing is refused, so the chain runs to its end.
    if (!ExchangeMinutes(save, statusMinutesEdit, fields.statusMinutes, STATUS_LOW, STATUS_HIGH) ||
        !ExchangeSwitch(save, noTask, fields.noTaskOn, fields.noTaskMinutes) ||
        !ExchangeSwitch(save, inactive, fields.inactiveOn, fields.inactiveMinutes) ||
        !ExchangeSwitch(save, inactiveExit, fields.inactiveExitOn, fields.inactiveExitMinutes) ||
        !ExchangeSwitch(save, working, fields.workingOn, fields.workingMinutes)) {
        return false;
    }
    ExchangeCheck(save, firstLaunchProtoCheck, fields.firstLaunchProto);
    return true;
}

bool CConfDlg::ExchangeSwitch(bool save, const SwitchRow& row, bool& on, int& minutes)
{
    // The box is stored before its minutes are checked, and the minutes are checked even when the
    // box is clear, so a switched-off row still needs a number from 1 to 600.
    ExchangeCheck(save, row.on, on);
    return ExchangeMinutes(save, row.minutes, minutes, MINUTES_LOW, MINUTES_HIGH);
}

bool CConfDlg::ExchangeMinutes(bool save, QLineEdit* edit, int& minutes, int low, int high)
{
    if (!save) {
        edit->setText(QString::number(minutes));
        return true;
    }
    int value = 0;
    if (!ParseInteger(edit->text(), value)) {
        Refuse(edit, "Please enter an integer.");
        return false;
    }
    // The number is stored before the range check: "45" for the status minutes reaches `fields`
    // and is then refused, while "abc" leaves the former value there.
    minutes = value;
    if (value < low || value > high) {
        Refuse(edit, "Please enter an integer between " + std::to_string(low) + " and " +
                         std::to_string(high) + ".");
        return false;
    }
    return true;
}

void CConfDlg::ExchangeCheck(bool save, QCheckBox* check, bool& on)
{
    if (save) {
        on = check->isChecked();
    } else {
        check->setChecked(on);
    }
}

void CConfDlg::Refuse(QLineEdit* edit, const std::string& message)
{
    // The focus is set after the message has closed; the selected text is then replaced by
    // whatever the user types next.
    prompter.Message(message, PromptIcon::Error);
    edit->setFocus();
    edit->selectAll();
}

void CConfDlg::UpdateEnabling(const SwitchRow& changed)
{
    DoDataExchange(true); // a refusal has been shown; the enabling goes on regardless
    // The boxes are read directly: a refused field earlier in the order leaves the switch fields
    // behind the boxes on screen.
    changed.minutes->setEnabled(changed.on->isChecked());
    // The exit row depends on the inactivity switch as well as its own. With inactivity off both
    // exit controls are disabled, though the exit box keeps its mark; with inactivity on and the
    // exit box clear, only the box is enabled. The address test works only if callers pass the
    // member and not a copy.
    if (&changed == &inactive) {
        const bool inactiveOn = inactive.on->isChecked();
        inactiveExit.on->setEnabled(inactiveOn);
        inactiveExit.minutes->setEnabled(inactiveOn && inactiveExit.on->isChecked());
    }
}

void CConfDlg::OnBrowse(CStoredTextField& field, std::string& value, const char* filter,
                        const char* extension)
{
    CFileDialogs::Request request;
    // The user may name a file that does not exist yet.
    request.mustExist = false;
    request.filter = filter;
    request.defaultExtension = extension;
    std::string chosen;
    if (!fileDialogs.OpenFile(request, chosen)) {
        return;
    }
    // Only the chosen path's edit changes; everything else stays as the user left it, also when
    // a minute field holds something the check would refuse.
    value = chosen;
    field.Show(chosen);
}

void CConfDlg::accept()
{
    // Reading the controls first makes the questions below concern what is on screen, not what was
    // last stored.
    DoDataExchange(true); // a refusal is shown here; the questions are still asked
    // One answer other than Yes ends the attempt: later questions are skipped and the dialog stays
    // open.
    if (!ConfirmEmpty(fields.protoPath,
                      "Вы действительно хотите оставить путь к файлу протокола незаполненным?") ||
        !ConfirmEmpty(fields.projectsPath,
                      "Вы действительно хотите оставить путь к файлу проектов незаполненным?") ||
        !ConfirmEmpty(fields.tasksPath,
                      "Вы действительно хотите оставить путь к файлу задач незаполненным?") ||
        !ConfirmEmpty(fields.userName, "Вы действительно хотите оставить имя пользователя незаполненными?")) {
        return;
    }
    // The result of this second exchange decides, so a minute field that fails its check keeps the
    // dialog open even after every question was answered with Yes.
    if (DoDataExchange(true)) {
        QDialog::accept();
    }
}

bool CConfDlg::ConfirmEmpty(const std::string& value, const char* question)
{
    // A filled value passes without a question, because the message is reached only when the value
    // is empty.
    return !value.empty() ||
           prompter.Message(question, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}
