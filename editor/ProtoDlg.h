#pragma once

#include "editor/ProtoEditData.h"

#include "ui/EditingDialog.h"

#include <vector>

class CComboListControl;
class CPrompter;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The protocol editor: lists the change and end-of-work records in time order and lets the user
// add, change and delete them. It works on a copy; the caller rewrites the file after OK.
class CProtoDlg : public CEditingDialog
{
    Q_OBJECT

public:
    CProtoDlg(const CProtoEditData& data, CPrompter& prompter, QWidget* parent = nullptr);
    ~CProtoDlg() override;

    // Runs the editor modally; true for OK (or Yes to the save question), and data.records then
    // holds the rows in their order.
    static bool Run(CProtoEditData& data, CPrompter& prompter, QWidget* parent = nullptr);

    // Row i shows record i.
    const std::vector<CProtoRecord>& Records() const { return records; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateControls();
    bool InsertFromFields();
    // A record and its row together; an inserted row is selected in addition to the others.
    void InsertRow(size_t position, const CProtoRecord& record);
    void RemoveRow(int row);
    std::vector<int> SelectedRows() const;
    void OnAdd();
    void OnChange();
    void OnDelete();

    std::vector<CProtoRecord> records;
    std::string user;
    QTreeWidget* list;
    QDateEdit* datePicker;
    QWidget* calendarPopup;
    QComboBox* projectCombo;
    QComboBox* taskCombo;
    // The empty entry and the dictionary; a name not among them gets one more entry.
    int projectEntries = 0;
    int taskEntries = 0;
    QLineEdit* hourEdit;
    QLineEdit* minuteEdit;
    QCheckBox* endOfWorkCheck;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;
    // The builder connects OK to accept(); this Cancel leaves without asking.
    QPushButton* okButton;
    QPushButton* cancelButton;
};
