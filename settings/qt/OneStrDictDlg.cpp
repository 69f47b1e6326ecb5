/*
 * Edits a list of texts held in memory, with one list box row for each entry of `items` at the
 * same index. The button handlers read the edit, change the box and the vector together, and set
 * `modified`. Selection and text changes only refresh the edit and the buttons. Run works on a
 * copy and hands it back after OK.
 */
#include "settings/qt/OneStrDictDlg.h"

#include "platform/Prompter.h"
#include "platform/qt/DisplayText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

COneStrDictDlg::COneStrDictDlg(const std::string& caption, const std::vector<std::string>& list,
                               CPrompter& prompter, QWidget* parent)
    : CEditingDialog(prompter, parent), items(list)
{
    // The controls must exist before TakeControl looks them up.
    CDialogBuilder::Build(this, IDD_LIST_EDITOR);
    auto* edit = TakeControl<QLineEdit>(this, IDC_LIST_TEXT, "textField");
    textField = CStoredTextField(edit);
    changeButton = TakeControl<QPushButton>(this, IDC_LIST_CHANGE, "changeButton");
    addButton = TakeControl<QPushButton>(this, IDC_LIST_ADD, "addButton");
    deleteButton = TakeControl<QPushButton>(this, IDC_LIST_DELETE, "deleteButton");
    listBox = TakeControl<QListWidget>(this, IDC_LIST_ITEMS, "listBox");
    cancelButton = TakeControl<QPushButton>(this, IDC_LIST_CANCEL, "cancelButton");
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton"); // the builder connects it

    setWindowTitle(DisplayText(caption));
    // Filling comes before the connections below, so no handler reacts to it.
    for (size_t i = 0; i < items.size(); ++i) {
        InsertRow(static_cast<int>(i), items[i]);
    }

    connect(listBox, &QListWidget::itemSelectionChanged, this, &COneStrDictDlg::OnSelChange);
    connect(edit, &QLineEdit::textChanged, this, &COneStrDictDlg::OnTextChange);
    connect(changeButton, &QPushButton::clicked, this, &COneStrDictDlg::OnChange);
    connect(addButton, &QPushButton::clicked, this, &COneStrDictDlg::OnAdd);
    connect(deleteButton, &QPushButton::clicked, this, &COneStrDictDlg::OnDelete);
    // This bypasses the question about unsaved changes, which belongs to Escape and the close box.
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

bool COneStrDictDlg::Run(const std::string& caption, std::vector<std::string>& list, CPrompter& prompter,
                         QWidget* parent)
{
    COneStrDictDlg dialog(caption, list, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    list = dialog.items;
    return true;
}

void COneStrDictDlg::OnSelChange()
{
    const int row = SelectedRow();
    // The row can index `items` directly because both are kept in the same order; no selection
    // empties the edit.
    text = row < 0 ? std::string() : items[static_cast<size_t>(row)];
    textField.Show(text);
    // Called directly because textChanged stays silent when the newly selected entry has the same
    // text, while the buttons must still follow the selection.
    OnTextChange();
}

void COneStrDictDlg::OnTextChange()
{
    text = textField.Read();
    const bool hasText = !DisplayText(text).trimmed().isEmpty();
    const bool selected = SelectedRow() >= 0;
    // Adding needs only text that is not blank, deleting only a selection, and changing needs
    // both. With "x" typed and nothing selected, only Add is enabled.
    addButton->setEnabled(hasText);
    changeButton->setEnabled(hasText && selected);
    deleteButton->setEnabled(selected);
}

void COneStrDictDlg::OnAdd()
{
    text = textField.Read();
    InsertRow(listBox->count(), text);
    items.push_back(text);
    modified = true;
}

void COneStrDictDlg::OnChange()
{
    text = textField.Read();
    const int row = SelectedRow();
    // After a change or a deletion nothing is selected, yet the buttons have not been updated, so
    // this can be reached without a row.
    if (row < 0) {
        return;
    }
    RemoveRow(row);
    // Reinserting at the row just removed keeps the entry's place, so the index used for `items`
    // below still fits.
    InsertRow(row, text);
    items[static_cast<size_t>(row)] = text;
    modified = true;
}

void COneStrDictDlg::OnDelete()
{
    text = textField.Read();
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    RemoveRow(row);
    // The same row leaves both sides, and the entries after it move up by one in each.
    items.erase(items.begin() + row);
    modified = true;
}

int COneStrDictDlg::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = listBox->selectedItems();
    // The value -1 stands for no selection, and callers test for it before they index `items`.
    return selected.isEmpty() ? -1 : listBox->row(selected.first());
}

void COneStrDictDlg::InsertRow(int row, const std::string& entry)
{
    listBox->insertItem(row, DisplayText(entry));
}

void COneStrDictDlg::RemoveRow(int row)
{
    // Removing a row leaves nothing selected and the edit as it is; the selection handler, which
    // would empty the edit, is not for changes the dialog makes itself.
    const QSignalBlocker blocker(listBox);
    // Once taken out, the item no longer belongs to the list box and would leak if it were not
    // deleted here.
    delete listBox->takeItem(row);
    // Removing the selected row can make Qt select another one, which the user never chose.
    listBox->clearSelection();
}
