/*
 * Runs the protocol editor as a modal Qt dialog over a private copy of the records, with row i of
 * the list standing for record i. The selection drives the entry fields through updateControls,
 * and the add and change buttons turn the fields back into a record through insertFromFields.
 * Changes to records and rows go through insertRow and removeRow, which silence the list, so each
 * handler refreshes the controls when it is done. The form supplies the widgets, and unsavedText
 * turns the current records into protocol lines for the base class.
 */
#include "editor/qt/ProtocolEditorDialog.h"

#include "editor/ProtocolEntry.h"
#include "interaction/Prompter.h"
#include "interaction/qt/ComboListControl.h"
#include "platform/Clock.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "ui/DatePicker.h"
#include "ui/DialogButtons.h"

#include "ui_ProtocolEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace zelta {

namespace {

constexpr int columnCount = 5;

// Converts to a local calendar day, adjusting for std::tm's year offset of 1900 and its months
// from 0. If toLocal fails the date is invalid, and setDate then leaves the picker as it was.
QDate localDate(std::int64_t time)
{
    std::tm parts{};
    if (!toLocal(time, parts)) {
        return {};
    }
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// The dictionary with an empty entry above it, nothing selected.
void fillWithEmpty(QComboBox& combo, const std::vector<std::string>& dictionary)
{
    ComboListControl entries(combo);
    entries.removeAll();
    for (const std::string& entry : dictionary) {
        entries.append(entry);
    }
    // Inserted last because removeAll empties the combo box and the dictionary is appended from
    // the top; this shifts the names to index 1 onward.
    combo.insertItem(0, QString());
    entries.select(-1);
}

// Shows a record's own name. When the dictionary does not hold it, an entry is added below the
// dictionary for this record alone, so that changing only the time keeps the name.
void showName(QComboBox& combo, int dictionaryEntries, const std::string& name)
{
    // Clears the entry added for an earlier record, so at most one name outside the dictionary is
    // offered at a time.
    while (combo.count() > dictionaryEntries) {
        combo.removeItem(combo.count() - 1);
    }
    ComboListControl entries(combo);
    int entry = recordEntry(entries, name);
    // For example, with four fixed entries an unknown name is appended as index 4 and selected
    // there.
    if (entry < 0) {
        entries.append(name);
        entry = entries.count() - 1;
    }
    entries.select(entry);
}

// Returns an item without an owner; adding it to the list passes ownership on.
QTreeWidgetItem* rowItem(const ProtocolRecord& record)
{
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < columnCount; ++column) {
        item->setText(column, displayText(record.columnText(column)));
    }
    return item;
}

std::string selectedText(const QComboBox& combo)
{
    return ComboListControl::entryBytes(combo, combo.currentIndex());
}

} // namespace

// setupUi creates the widgets, so it comes before the pointers are copied from the form. The
// signals are connected after the list is filled, and one updateControls call then sets the
// starting state of the buttons.
ProtocolEditorDialog::ProtocolEditorDialog(const ProtocolEditorData& editorData, Prompter& prompter,
                                           QWidget* parent)
    : EditingDialog(prompter, parent), m_ui(std::make_unique<Ui::ProtocolEditorDialog>()),
      m_user(editorData.user)
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    m_list = m_ui->list;
    m_datePicker = m_ui->datePicker;
    m_projectCombo = m_ui->projectCombo;
    m_taskCombo = m_ui->taskCombo;
    m_hourEdit = m_ui->hourEdit;
    m_minuteEdit = m_ui->minuteEdit;
    m_endOfWorkCheck = m_ui->endOfWorkCheck;
    m_addButton = m_ui->addButton;
    m_changeButton = m_ui->changeButton;
    m_deleteButton = m_ui->deleteButton;

    fillWithEmpty(*m_projectCombo, editorData.projects);
    fillWithEmpty(*m_taskCombo, editorData.tasks);
    // These counts mark where temporary names begin, so they are taken while only the fixed
    // entries are present.
    m_projectEntries = m_projectCombo->count();
    m_taskEntries = m_taskCombo->count();

    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionsMovable(false);
    // The five columns share the width the rows have: a vertical scroll bar narrows them instead
    // of pushing the last one out under a horizontal bar that would cover the newest row.
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);

    // The protocol cannot hold moments before 1970; the present day is what the picker starts on.
    setUpDatePicker(*m_datePicker);
    m_datePicker->setMinimumDate(QDate(1970, 1, 1));
    m_datePicker->setDate(localDate(appClock().now()));

    m_records = editorData.records;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_records.size()));
    for (const ProtocolRecord& record : m_records) {
        items.append(rowItem(record));
    }
    m_list->addTopLevelItems(items);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ProtocolEditorDialog::updateControls);
    // Needed besides the selection signal: a click on the selected row brings back its stored
    // values after the fields were edited.
    connect(m_list, &QTreeWidget::itemClicked, this, &ProtocolEditorDialog::updateControls);
    connect(m_addButton, &QPushButton::clicked, this, &ProtocolEditorDialog::onAddClicked);
    connect(m_changeButton, &QPushButton::clicked, this, &ProtocolEditorDialog::onChangeClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &ProtocolEditorDialog::onDeleteClicked);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });

    updateControls();
    if (m_list->topLevelItemCount() > 0) {
        // The last row is the newest, as the records come in time order.
        m_list->scrollToItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    }
}

ProtocolEditorDialog::~ProtocolEditorDialog() = default;

// changesFile has to be set before exec, which returns only when the dialog has closed. Without
// acceptance data.records is not written.
bool ProtocolEditorDialog::run(ProtocolEditorData& data, Prompter& prompter, QWidget* parent,
                               const std::string& changesFile)
{
    ProtocolEditorDialog dialog(data, prompter, parent);
    dialog.setChangesFile(changesFile);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data.records = dialog.records();
    return true;
}

// Joins the records in row order, each ended by CR LF; with no records the text is empty.
std::string ProtocolEditorDialog::unsavedText() const
{
    std::string text;
    for (const ProtocolRecord& record : m_records) {
        text += record.toLine(LineEnd::CrLf);
    }
    return text;
}

// The selection moves with the rows, and the list announces it while records and rows still
// disagree: the fields would show the record of another row. Callers update them afterwards.
void ProtocolEditorDialog::insertRow(size_t position, const ProtocolRecord& record)
{
    // The selection model is not blocked and stays current while the list is silent, so a later
    // selectedRows call sees the new row.
    const QSignalBlocker quiet(m_list);
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(position), record);
    QTreeWidgetItem* item = rowItem(record);
    m_list->insertTopLevelItem(static_cast<int>(position), item);
    item->setSelected(true);
}

// row must be a valid index on both sides. The item taken from the list belongs to the caller,
// hence the delete.
void ProtocolEditorDialog::removeRow(int row)
{
    const QSignalBlocker quiet(m_list);
    m_records.erase(m_records.begin() + row);
    delete m_list->takeTopLevelItem(row);
}

std::vector<int> ProtocolEditorDialog::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Sorted because the selection model may report rows in the order they were picked.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs whenever the selection changes, not only on clicks: after an arrow key the fields show the
// record that is now selected, which is the one "Изменить" replaces.
void ProtocolEditorDialog::updateControls()
{
    const std::vector<int> rows = selectedRows();
    m_changeButton->setEnabled(rows.size() == 1);
    m_deleteButton->setEnabled(!rows.empty());
    // Only a single selected row has a record to show; otherwise the fields keep their contents,
    // ready for adding.
    if (rows.size() != 1) {
        return;
    }
    const ProtocolRecord& record = m_records[static_cast<size_t>(rows.front())];
    m_datePicker->setDate(localDate(record.time));
    m_hourEdit->setText(QString::fromStdString(hourText(record.time)));
    m_minuteEdit->setText(QString::fromStdString(minuteText(record.time)));
    m_endOfWorkCheck->setChecked(record.status == RecordKind::Exit);
    showName(*m_projectCombo, m_projectEntries, record.project);
    showName(*m_taskCombo, m_taskEntries, record.task);
}

// The time is checked before anything is built, so a refusal leaves m_records and the list
// unchanged. The record carries m_user even when it replaces one written by someone else.
bool ProtocolEditorDialog::insertFromFields()
{
    const QDate date = m_datePicker->date();
    std::int64_t time = 0;
    const std::string refusal =
        entryTime(date.year(), date.month(), date.day(), storedText(m_hourEdit->text()),
                  storedText(m_minuteEdit->text()), appClock().now(), time);
    if (!refusal.empty()) {
        prompter().message(refusal, PromptIcon::Error);
        return false;
    }
    ProtocolRecord record;
    record.time = time;
    record.user = m_user;
    record.status = m_endOfWorkCheck->isChecked() ? RecordKind::Exit : RecordKind::Change;
    // Names are read only for a change record; an exit record is stored with both empty.
    if (record.status == RecordKind::Change) {
        record.project = selectedText(*m_projectCombo);
        record.task = selectedText(*m_taskCombo);
    }
    // The place depends on the time alone, not on the selected row.
    insertRow(insertPosition(m_records, time), record);
    updateControls();
    return true;
}

void ProtocolEditorDialog::onAddClicked()
{
    if (insertFromFields()) {
        setModified();
    }
}

void ProtocolEditorDialog::onChangeClicked()
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1) {
        return;
    }
    const int row = rows.front();
    // A copy, since removeRow destroys the original and a refused entry needs it back.
    const ProtocolRecord kept = m_records[static_cast<size_t>(row)];
    // Taking the old record out first keeps it from being counted in the search: moving 9:00 to
    // 10:30 among 9:00, 10:00 and 11:00 gives index 1, not 2. The list stays silent, so the fields
    // still hold what the user typed.
    removeRow(row);
    if (insertFromFields()) {
        setModified();
        return;
    }
    // Nothing else was inserted or removed in between, so the old index is still the right one.
    insertRow(static_cast<size_t>(row), kept);
    updateControls();
}

void ProtocolEditorDialog::onDeleteClicked()
{
    std::vector<int> rows = selectedRows();
    // Highest row first, so that each removal leaves the remaining indexes valid: for rows 0 and
    // 2, removing 0 first would turn 2 into 1.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        removeRow(row);
    }
    updateControls();
    setModified();
}

} // namespace zelta
