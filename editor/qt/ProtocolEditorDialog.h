#pragma once

#include "editor/ProtocolEditorData.h"

#include "ui/EditingDialog.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Ui {
class ProtocolEditorDialog;
}

namespace zelta {

class ComboListControl;
class Prompter;

// The protocol editor: lists the change and end-of-work records in time order and lets the user
// add, change and delete them. It works on a copy; the caller rewrites the file after OK.
class ProtocolEditorDialog : public EditingDialog
{
    Q_OBJECT

public:
    ProtocolEditorDialog(const ProtocolEditorData& editorData, Prompter& prompter, QWidget* parent = nullptr);
    ~ProtocolEditorDialog() override;

    // Runs the editor modally; true for OK (or Yes to the save question), and data.records then
    // holds the rows in their order.
    // changesFile: the protocol (see EditingDialog).
    static bool run(ProtocolEditorData& data, Prompter& prompter, QWidget* parent = nullptr,
                    const std::string& changesFile = std::string());

    // Row i shows record i.
    const std::vector<ProtocolRecord>& records() const { return m_records; }

protected:
    // The edited records as protocol lines.
    std::string unsavedText() const override;

private:
    void updateControls();
    bool insertFromFields();
    // A record and its row together; an inserted row is selected in addition to the others.
    void insertRow(size_t position, const ProtocolRecord& record);
    void removeRow(int row);
    std::vector<int> selectedRows() const;
    void onAddClicked();
    void onChangeClicked();
    void onDeleteClicked();

    std::unique_ptr<Ui::ProtocolEditorDialog> m_ui;
    std::vector<ProtocolRecord> m_records;
    std::string m_user;
    QTreeWidget* m_list;
    QDateEdit* m_datePicker;
    QComboBox* m_projectCombo;
    QComboBox* m_taskCombo;
    // The empty entry and the dictionary; a name not among them gets one more entry.
    int m_projectEntries = 0;
    int m_taskEntries = 0;
    QLineEdit* m_hourEdit;
    QLineEdit* m_minuteEdit;
    QCheckBox* m_endOfWorkCheck;
    QPushButton* m_addButton;
    QPushButton* m_changeButton;
    QPushButton* m_deleteButton;
};

} // namespace zelta
