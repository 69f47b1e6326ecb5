#pragma once

#include "settings/qt/StoredTextField.h"

#include "ui/EditingDialog.h"

#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace Ui {
class ListEditorDialog;
}

namespace zelta {

class Prompter;

// Edits a list of one-line texts (the project or the task list) in memory. The caller takes
// `items` after OK; the dialog itself touches no file.
class ListEditorDialog : public EditingDialog
{
    Q_OBJECT

public:
    ListEditorDialog(const std::string& caption, const std::vector<std::string>& list, Prompter& prompter,
                     QWidget* parent = nullptr);
    ~ListEditorDialog() override;

    // Runs the editor over list. True when it ended with OK; list then holds the edited entries,
    // otherwise it is left as it was. changesFile: the list's file (see EditingDialog).
    static bool run(const std::string& caption, std::vector<std::string>& list, Prompter& prompter,
                    QWidget* parent = nullptr, const std::string& changesFile = std::string());

    const std::vector<std::string>& items() const { return m_items; }

    // Escape and the close box: after a change the user chooses between saving, discarding and
    // staying. "Отмена" leaves without asking.

protected:
    std::string unsavedText() const override;

private:
    void onSelectionChanged();
    void onTextChanged();
    void onChangeClicked();
    void onAddClicked();
    void onDeleteClicked();

    int selectedRow() const;
    void insertRow(int row, const std::string& entry);
    void removeRow(int row);

    std::unique_ptr<Ui::ListEditorDialog> m_ui;
    StoredTextField m_textField;
    std::string m_text;
    QPushButton* m_changeButton;
    QPushButton* m_addButton;
    QPushButton* m_deleteButton;
    QListWidget* m_listBox;
    std::vector<std::string> m_items;
};

} // namespace zelta
