/*
 * Lets the user add, change and delete entries in a copy of a list. The vector and the list box
 * run in parallel: row i shows m_items[i], so every edit has to alter both at the same index.
 * Selecting a row loads its entry into the edit, and each edit marks the dialog as modified. The
 * caller's list is replaced only when the dialog was accepted.
 */
#include "settings/qt/ListEditorDialog.h"

#include "interaction/Prompter.h"
#include "platform/qt/DisplayText.h"
#include "settings/ListStore.h"
#include "ui/DialogButtons.h"

#include "ui_ListEditorDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace zelta {

ListEditorDialog::ListEditorDialog(const std::string& caption, const std::vector<std::string>& list,
                                   Prompter& prompter, QWidget* parent)
    : EditingDialog(prompter, parent), m_ui(std::make_unique<Ui::ListEditorDialog>()), m_items(list)
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    QLineEdit* edit = m_ui->textField;
    m_textField = StoredTextField(edit);
    m_changeButton = m_ui->changeButton;
    m_addButton = m_ui->addButton;
    m_deleteButton = m_ui->deleteButton;
    m_listBox = m_ui->listBox;

    setWindowTitle(displayText(caption));
    // The rows go in before the signals are connected, so filling the box runs no handler.
    for (size_t i = 0; i < m_items.size(); ++i) {
        insertRow(static_cast<int>(i), m_items[i]);
    }

    connect(m_listBox, &QListWidget::itemSelectionChanged, this, &ListEditorDialog::onSelectionChanged);
    connect(edit, &QLineEdit::textChanged, this, &ListEditorDialog::onTextChanged);
    connect(m_changeButton, &QPushButton::clicked, this, &ListEditorDialog::onChangeClicked);
    connect(m_addButton, &QPushButton::clicked, this, &ListEditorDialog::onAddClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &ListEditorDialog::onDeleteClicked);
    // Calling done directly ends the dialog without the question that Escape and the close box ask
    // after a change.
    connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });
}

// Defined here, where the generated Ui class is complete; the unique_ptr could not delete it from
// the header, which only declares it.
ListEditorDialog::~ListEditorDialog() = default;

bool ListEditorDialog::run(const std::string& caption, std::vector<std::string>& list, Prompter& prompter,
                           QWidget* parent, const std::string& changesFile)
{
    ListEditorDialog dialog(caption, list, prompter, parent);
    dialog.setChangesFile(changesFile);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    list = dialog.m_items;
    return true;
}

std::string ListEditorDialog::unsavedText() const
{
    return ListStore::listFileText(m_items);
}

void ListEditorDialog::onSelectionChanged()
{
    const int row = selectedRow();
    m_text = row < 0 ? std::string() : m_items[static_cast<size_t>(row)];
    m_textField.show(m_text);
    // The buttons depend on the selection as well as the text. Moving between two equal entries
    // leaves the edit unchanged, and textChanged would not fire, so the update is called directly.
    onTextChanged();
}

void ListEditorDialog::onTextChanged()
{
    m_text = m_textField.read();
    // Blanks alone do not count as text, but trimming serves this test only: the entry is stored
    // with its blanks.
    const bool hasText = !displayText(m_text).trimmed().isEmpty();
    const bool selected = selectedRow() >= 0;
    m_addButton->setEnabled(hasText);
    m_changeButton->setEnabled(hasText && selected);
    m_deleteButton->setEnabled(selected);
}

void ListEditorDialog::onAddClicked()
{
    m_text = m_textField.read();
    // The row count is taken before either side grows, so the new row gets the index push_back
    // gives the entry.
    insertRow(m_listBox->count(), m_text);
    m_items.push_back(m_text);
    setModified();
}

void ListEditorDialog::onChangeClicked()
{
    m_text = m_textField.read();
    const int row = selectedRow();
    // A removal clears the selection without running the handler that updates the buttons, so a
    // second click can arrive here with nothing selected.
    if (row < 0) {
        return;
    }
    removeRow(row);
    insertRow(row, m_text);
    m_items[static_cast<size_t>(row)] = m_text;
    setModified();
}

void ListEditorDialog::onDeleteClicked()
{
    m_text = m_textField.read();
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    removeRow(row);
    // Later entries move up in both places: deleting row 1 of A, B, C leaves C at index 1 in the
    // box and in the vector.
    m_items.erase(m_items.begin() + row);
    setModified();
}

int ListEditorDialog::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_listBox->selectedItems();
    return selected.isEmpty() ? -1 : m_listBox->row(selected.first());
}

void ListEditorDialog::insertRow(int row, const std::string& entry)
{
    m_listBox->insertItem(row, displayText(entry));
}

void ListEditorDialog::removeRow(int row)
{
    // Removing a row leaves nothing selected and the edit as it is; the selection handler, which
    // would empty the edit, is not for changes the dialog makes itself.
    const QSignalBlocker blocker(m_listBox);
    // takeItem hands the item over to the caller, which has to delete it.
    delete m_listBox->takeItem(row);
    // Qt can move the selection to a neighbouring row when the selected one goes, and the next
    // click on Delete would then hit that neighbour.
    m_listBox->clearSelection();
}

} // namespace zelta
