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

    // Escape and the close box: asks whether to save when something was changed.

private:
    void UpdateControls();
    bool InsertFromFields();
    void InsertRow(size_t position, const CProtoRecord& record);
    std::vector<int> SelectedRows() const;
    void OnAdd();
    void OnChange();
    void OnDelete();

    std::vector<CProtoRecord> records;
    std::string user;
    QTreeWidget* list;
    QDateEdit* datePicker;
    QComboBox* projectCombo;
    QComboBox* taskCombo;
    QLineEdit* hourEdit;
    QLineEdit* minuteEdit;
    QCheckBox* endOfWorkCheck;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;
};
