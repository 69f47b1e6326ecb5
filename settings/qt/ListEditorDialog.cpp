#include "settings/qt/ListEditorDialog.h"

#include "platform/Prompter.h"
#include "platform/qt/DisplayText.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/DialogBuilder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

ListEditorDialog::ListEditorDialog(const std::string& caption, const std::vector<std::string>& list,
                                   Prompter& prompter, QWidget* parent)
    : EditingDialog(prompter, parent), m_items(list)
{
    DialogBuilder::build(this, IDD_LIST_EDITOR);
    auto* edit = takeControl<QLineEdit>(this, IDC_LIST_TEXT, "textField");
    m_textField = StoredTextField(edit);
    m_changeButton = takeControl<QPushButton>(this, IDC_LIST_CHANGE, "changeButton");
    m_addButton = takeControl<QPushButton>(this, IDC_LIST_ADD, "addButton");
    m_deleteButton = takeControl<QPushButton>(this, IDC_LIST_DELETE, "deleteButton");
    m_listBox = takeControl<QListWidget>(this, IDC_LIST_ITEMS, "listBox");
    m_cancelButton = takeControl<QPushButton>(this, IDC_LIST_CANCEL, "cancelButton");
    takeControl<QPushButton>(this, IDOK, "okButton"); // the builder connects it

    setWindowTitle(displayText(caption));
    for (size_t i = 0; i < m_items.size(); ++i) {
        insertRow(static_cast<int>(i), m_items[i]);
    }

    connect(m_listBox, &QListWidget::itemSelectionChanged, this, &ListEditorDialog::onSelChange);
    connect(edit, &QLineEdit::textChanged, this, &ListEditorDialog::onTextChange);
    connect(m_changeButton, &QPushButton::clicked, this, &ListEditorDialog::onChange);
    connect(m_addButton, &QPushButton::clicked, this, &ListEditorDialog::onAdd);
    connect(m_deleteButton, &QPushButton::clicked, this, &ListEditorDialog::onDelete);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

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
    return Settings::listFileText(m_items);
}

void ListEditorDialog::onSelChange()
{
    const int row = selectedRow();
    m_text = row < 0 ? std::string() : m_items[static_cast<size_t>(row)];
    m_textField.show(m_text);
    onTextChange();
}

void ListEditorDialog::onTextChange()
{
    m_text = m_textField.read();
    const bool hasText = !displayText(m_text).trimmed().isEmpty();
    const bool selected = selectedRow() >= 0;
    m_addButton->setEnabled(hasText);
    m_changeButton->setEnabled(hasText && selected);
    m_deleteButton->setEnabled(selected);
}

void ListEditorDialog::onAdd()
{
    m_text = m_textField.read();
    insertRow(m_listBox->count(), m_text);
    m_items.push_back(m_text);
    m_modified = true;
}

void ListEditorDialog::onChange()
{
    m_text = m_textField.read();
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    removeRow(row);
    insertRow(row, m_text);
    m_items[static_cast<size_t>(row)] = m_text;
    m_modified = true;
}

void ListEditorDialog::onDelete()
{
    m_text = m_textField.read();
    const int row = selectedRow();
    if (row < 0) {
        return;
    }
    removeRow(row);
    m_items.erase(m_items.begin() + row);
    m_modified = true;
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
    delete m_listBox->takeItem(row);
    m_listBox->clearSelection();
}
