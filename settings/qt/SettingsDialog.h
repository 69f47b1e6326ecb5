#pragma once

#include "settings/SettingsDialogData.h"
#include "settings/qt/StoredTextField.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QSpinBox;

namespace Ui {
class SettingsDialog;
}

namespace zelta {

class FileDialogs;
class Prompter;

// The settings dialog: the three file paths, the user name and the time-outs. The caller shows
// values with setData (switches and minutes already as shown, see SettingsDialogData) and takes
// them back with data() after OK. A switch's two controls are named after their row ("noTaskOn",
// "noTaskMinutes"). The minute boxes take only whole minutes in their range.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(Prompter& prompter, FileDialogs& fileDialogs, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Runs the dialog over data. True when it ended with OK; data then holds what was confirmed,
    // otherwise it is left as it was.
    static bool run(SettingsDialogData& data, Prompter& prompter, FileDialogs& fileDialogs,
                    QWidget* parent = nullptr);

    // Puts data into the controls.
    void setData(const SettingsDialogData& values);
    // What the controls hold.
    SettingsDialogData data() const;

    // OK: asks about empty paths and the user name, and ends when each is confirmed.
    void accept() override;

private:
    // A time-out: its switch and the minutes the switch enables.
    struct SwitchRow
    {
        QCheckBox* on;
        QSpinBox* minutes;
    };

    void updateEnabling(const SwitchRow& changed);
    void onBrowse(StoredTextField& field, const char* filter, const char* extension);
    bool confirmEmpty(const std::string& value, const char* question);

    std::unique_ptr<Ui::SettingsDialog> m_ui;
    Prompter& m_prompter;
    FileDialogs& m_fileDialogs;
    StoredTextField m_projectsPathField;
    StoredTextField m_tasksPathField;
    StoredTextField m_protocolPathField;
    StoredTextField m_userNameField;
    SwitchRow m_noTask;
    SwitchRow m_inactive;
    SwitchRow m_inactiveExit;
    SwitchRow m_working;
};

} // namespace zelta
