#pragma once

#include "settings/qt/StoredTextField.h"

#include "ui/EditingDialog.h"

#include <string>
#include <vector>

class CPrompter;
class QListWidget;
class QPushButton;

// Edits a list of one-line texts (the project or the task list) in memory. The caller takes
// `items` after OK; the dialog itself touches no file.
class COneStrDictDlg : public CEditingDialog
{
    Q_OBJECT

public:
    COneStrDictDlg(const std::string& caption, const std::vector<std::string>& list, CPrompter& prompter,
                   QWidget* parent = nullptr);

    // Runs the editor over list. True when it ended with OK; list then holds the edited entries,
    // otherwise it is left as it was.
    static bool Run(const std::string& caption, std::vector<std::string>& list, CPrompter& prompter,
                    QWidget* parent = nullptr);

    const std::vector<std::string>& Items() const { return items; }

    // Escape and the close box: after a change the user chooses between saving, discarding and
    // staying. "Отмена" leaves without asking.

private:
    void OnSelChange();
    void OnTextChange();
    void OnChange();
    void OnAdd();
    void OnDelete();

    int SelectedRow() const;
    void InsertRow(int row, const std::string& entry);
    void RemoveRow(int row);

    CStoredTextField textField;
    std::string text;
    QPushButton* changeButton;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QListWidget* listBox;
    QPushButton* okButton;
    QPushButton* cancelButton;
    std::vector<std::string> items;
};
