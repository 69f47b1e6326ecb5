#pragma once

#include "settings/SettingsDialogData.h"
#include "settings/qt/StoredTextField.h"

#include <QDialog>

#include <string>

class FileDialogs;
class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The settings dialog: the three file paths, the user name and the time-outs. The caller puts the
// values to show into `fields` before the run (switches and minutes already as shown, see
// SettingsDialogData) and takes them back after OK. Each control is named after the member that holds
// it; a switch's two are named after their row ("noTaskOn", "noTaskMinutes").
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(Prompter& prompter, FileDialogs& fileDialogs, QWidget* parent = nullptr);

    // Runs the dialog over data. True when it ended with OK; data then holds what was confirmed,
    // otherwise it is left as it was.
    static bool run(SettingsDialogData& data, Prompter& prompter, FileDialogs& fileDialogs,
                    QWidget* parent = nullptr);

    // Fills the controls from `fields`, then runs modally.
    int exec() override;
    // OK: asks about empty paths and the user name, ends only when every field passes its check.
    void accept() override;

    SettingsDialogData fields;

private:
    // A time-out: its switch and the minutes the switch enables.
    struct SwitchRow
    {
        QCheckBox* on;
        QLineEdit* minutes;
    };

    // save false: fields into controls. save true: controls into fields, in the order of the
    // controls, stopping at the first refused minute field (its message shown, focus on it).
    bool doDataExchange(bool save);
    bool exchangeMinutes(bool save, QLineEdit* edit, int& minutes, int low, int high);
    static void exchangeCheck(bool save, QCheckBox* check, bool& on);
    bool exchangeSwitch(bool save, const SwitchRow& row, bool& on, int& minutes);
    void refuse(QLineEdit* edit, const std::string& message);

    void onInitDialog();
    void updateEnabling(const SwitchRow& changed);
    void onBrowse(StoredTextField& field, std::string& value, const char* filter, const char* extension);
    bool confirmEmpty(const std::string& value, const char* question);

    Prompter& m_prompter;
    FileDialogs& m_fileDialogs;
    StoredTextField m_projectsPathField;
    StoredTextField m_tasksPathField;
    StoredTextField m_protoPathField;
    StoredTextField m_userNameField;
    QPushButton* m_projectsBrowseButton;
    QPushButton* m_tasksBrowseButton;
    QPushButton* m_protoBrowseButton;
    QLineEdit* m_statusMinutesEdit;
    SwitchRow m_noTask;
    SwitchRow m_inactive;
    SwitchRow m_inactiveExit;
    SwitchRow m_working;
    QCheckBox* m_firstLaunchProtoCheck;
};
