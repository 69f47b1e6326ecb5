/*
 * Edits protocol records in a modal Qt dialog that keeps a vector of records and a list of rows in
 * step, the same index on both sides. Selecting a single row copies its record into the entry
 * fields; adding and changing read the fields back, check the time and insert a new record by
 * time. InsertRow and RemoveRow alter both sides with the list's signals blocked, so their callers
 * run UpdateControls once the edit is complete. Run hands the edited records back only after the
 * dialog was accepted.
 */
#include "editor/ProtoDlg.h"

#include "editor/ProtoEntry.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int columnCount = 5;

// std::tm counts years from 1900 and months from 0, so 124, 0, 31 becomes 31 January 2024. A time
// that cannot be converted gives an invalid QDate, which QDateEdit::setDate ignores.
QDate LocalDate(std::int64_t time)
{
    std::tm parts{};
    if (!ToLocal(time, parts)) {
        return {};
    }
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// The dictionary with an empty entry above it, nothing selected.
void FillWithEmpty(QComboBox& combo, const std::vector<std::string>& dictionary)
{
    CComboListControl entries(combo);
    entries.RemoveAll();
    for (const std::string& entry : dictionary) {
        entries.Append(entry);
    }
    // Goes in after the dictionary, so dictionary entry i ends up at index i + 1. Qt makes the
    // first item put into an empty combo box current, which is why the selection is cleared last.
    combo.insertItem(0, QString());
    entries.Select(-1);
}

// Shows a record's own name. When the dictionary does not hold it, an entry is added below the
// dictionary for this record alone, so that changing only the time keeps the name.
void ShowName(QComboBox& combo, int dictionaryEntries, const std::string& name)
{
    // Drops the extra entry of the record shown before. With an empty entry and three names
    // dictionaryEntries is 4, so an unknown name sits at index 4 and is gone before the next
    // search.
    while (combo.count() > dictionaryEntries) {
        combo.removeItem(combo.count() - 1);
    }
    CComboListControl entries(combo);
    int entry = RecordEntry(entries, name);
    if (entry < 0) {
        entries.Append(name);
        entry = entries.Count() - 1;
    }
    entries.Select(entry);
}

// The item has no parent yet; the caller must hand it to the list, which then owns it.
QTreeWidgetItem* RowItem(const CProtoRecord& record)
{
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < columnCount; ++column) {
        item->setText(column, DisplayText(record.ColumnText(column)));
    }
    return item;
}

// With nothing selected the index passed on is -1.
std::string SelectedText(const QComboBox& combo)
{
    return CComboListControl::EntryBytes(combo, combo.currentIndex());
}

} // namespace

// The controls must be taken over before they are filled, and the rows must be in place before the
// signals are connected, so that filling the list does not run UpdateControls.
CProtoDlg::CProtoDlg(const CProtoEditData& data, CPrompter& prompter, QWidget* parent)
    : CEditingDialog(prompter, parent), user(data.user)
{
    CDialogBuilder::Build(this, IDD_PROTOCOL_EDITOR);
    CDialogBuilder::AlignLabelsWithFields(this);
    list = TakeControl<QTreeWidget>(this, IDC_PROTO_LIST, "list");
    datePicker = TakeControl<QDateEdit>(this, IDC_PROTO_DATE, "datePicker");
    projectCombo = TakeControl<QComboBox>(this, IDC_PROTO_PROJECT, "projectCombo");
    taskCombo = TakeControl<QComboBox>(this, IDC_PROTO_TASK, "taskCombo");
    hourEdit = TakeControl<QLineEdit>(this, IDC_PROTO_HOUR, "hourEdit");
    minuteEdit = TakeControl<QLineEdit>(this, IDC_PROTO_MINUTE, "minuteEdit");
    endOfWorkCheck = TakeControl<QCheckBox>(this, IDC_PROTO_END_OF_WORK, "endOfWorkCheck");
    addButton = TakeControl<QPushButton>(this, IDC_PROTO_ADD, "addButton");
    changeButton = TakeControl<QPushButton>(this, IDC_PROTO_CHANGE, "changeButton");
    deleteButton = TakeControl<QPushButton>(this, IDC_PROTO_DELETE, "deleteButton");
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    cancelButton = TakeControl<QPushButton>(this, IDC_PROTO_CANCEL, "cancelButton");

    FillWithEmpty(*projectCombo, data.projects);
    FillWithEmpty(*taskCombo, data.tasks);
    // Counted before a record is shown, because ShowName treats everything from this index on as a
    // temporary entry.
    projectEntries = projectCombo->count();
    taskEntries = taskCombo->count();

    list->setColumnCount(columnCount);
    list->setHeaderLabels({QStringLiteral("Дата начала"), QStringLiteral("Проект"), QStringLiteral("Задача"),
                           QStringLiteral("Тип"), QStringLiteral("Пользователь")});
    list->header()->setStretchLastSection(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Integer division: 503 pixels give five columns of 100 and leave 3 unused.
    const int columnWidth = list->contentsRect().width() / columnCount;
    for (int column = 0; column < columnCount; ++column) {
        list->setColumnWidth(column, columnWidth);
    }

    // The protocol cannot hold moments before 1970; the present day is what the picker starts on.
    datePicker->setMinimumDate(QDate(1970, 1, 1));
    datePicker->setDate(LocalDate(AppClock().Now()));
    // calendarWidget() returns null unless the picker's calendar popup is enabled, so that must be
    // set by now. The filter goes on the popup window, since that is what gets moved.
    calendarPopup = datePicker->calendarWidget()->window();
    calendarPopup->installEventFilter(this);

    records = data.records;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(records.size()));
    for (const CProtoRecord& record : records) {
        items.append(RowItem(record));
    }
    list->addTopLevelItems(items);

    connect(list, &QTreeWidget::itemSelectionChanged, this, &CProtoDlg::UpdateControls);
    // Clicking the row that is already selected changes no selection, but still puts its record
    // back into the fields.
    connect(list, &QTreeWidget::itemClicked, this, &CProtoDlg::UpdateControls);
    connect(addButton, &QPushButton::clicked, this, &CProtoDlg::OnAdd);
    connect(changeButton, &QPushButton::clicked, this, &CProtoDlg::OnChange);
    connect(deleteButton, &QPushButton::clicked, this, &CProtoDlg::OnDelete);
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    UpdateControls();
    if (list->topLevelItemCount() > 0) {
        list->scrollToItem(list->topLevelItem(list->topLevelItemCount() - 1));
    }
}

CProtoDlg::~CProtoDlg() = default;

// The calendar drops down with its right edge under the picker's right edge: the picker sits at
// the dialog's left edge, and the calendar is far wider than the picker. The show event comes
// before the window appears, so the move takes effect on every platform.
bool CProtoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendarPopup && event->type() == QEvent::Show) {
        // A picker ending at 300 and a calendar 320 wide give x = -20; on a screen whose available
        // area starts at 0 this becomes 0. The height Qt chose is kept.
        int x = datePicker->mapToGlobal(QPoint(datePicker->width(), 0)).x() - calendarPopup->width();
        if (const QScreen* screen = datePicker->screen()) {
            x = std::max(x, screen->availableGeometry().left());
        }
        calendarPopup->move(x, calendarPopup->y());
    }
    return CEditingDialog::eventFilter(watched, event);
}

// The dialog copies the records out of data, so after a cancel data is as it was.
bool CProtoDlg::Run(CProtoEditData& data, CPrompter& prompter, QWidget* parent)
{
    CProtoDlg dialog(data, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data.records = dialog.Records();
    return true;
}

// The selection moves with the rows, and the list announces it while records and rows still
// disagree: the fields would show the record of another row. Callers update them afterwards.
void CProtoDlg::InsertRow(size_t position, const CProtoRecord& record)
{
    // Only the list's own signals are blocked; its selection model still follows the change, so
    // SelectedRows is right afterwards.
    const QSignalBlocker quiet(list);
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(position), record);
    QTreeWidgetItem* item = RowItem(record);
    list->insertTopLevelItem(static_cast<int>(position), item);
    item->setSelected(true);
}

void CProtoDlg::RemoveRow(int row)
{
    const QSignalBlocker quiet(list);
    records.erase(records.begin() + row);
    // takeTopLevelItem gives up ownership of the item, so it has to be deleted here.
    delete list->takeTopLevelItem(row);
}

std::vector<int> CProtoDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selection model does not promise row order: picking row 4 and then row 1 must still give
    // 1, 4.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs whenever the selection changes, not only on clicks: after an arrow key the fields show the
// record that is now selected, which is the one "Изменить" replaces.
void CProtoDlg::UpdateControls()
{
    const std::vector<int> rows = SelectedRows();
    changeButton->setEnabled(rows.size() == 1);
    deleteButton->setEnabled(!rows.empty());
    // With no row or several selected the fields keep what they hold, so typed values survive.
    if (rows.size() != 1) {
        return;
    }
    const CProtoRecord& record = records[static_cast<size_t>(rows.front())];
    datePicker->setDate(LocalDate(record.time));
    hourEdit->setText(QString::fromStdString(HourText(record.time)));
    minuteEdit->setText(QString::fromStdString(MinuteText(record.time)));
    endOfWorkCheck->setChecked(record.status == Exit);
    ShowName(*projectCombo, projectEntries, record.project);
    ShowName(*taskCombo, taskEntries, record.task);
}

// Builds a new record from the fields and inserts it, or shows the refusal and leaves records and
// rows alone. The result tells OnAdd and OnChange whether something was inserted.
bool CProtoDlg::InsertFromFields()
{
    const QDate date = datePicker->date();
    std::int64_t time = 0;
    const std::string refusal = EntryTime(date.year(), date.month(), date.day(), StoredText(hourEdit->text()),
                                          StoredText(minuteEdit->text()), AppClock().Now(), time);
    if (!refusal.empty()) {
        prompter.Message(refusal, PromptIcon::Error);
        return false;
    }
    CProtoRecord record;
    record.time = time;
    record.user = user;
    record.status = endOfWorkCheck->isChecked() ? Exit : Change;
    // An end-of-work record keeps its project and task empty, whatever the combo boxes show.
    if (record.status == Change) {
        record.project = SelectedText(*projectCombo);
        record.task = SelectedText(*taskCombo);
    }
    InsertRow(InsertPosition(records, time), record);
    UpdateControls();
    return true;
}

void CProtoDlg::OnAdd()
{
    if (InsertFromFields()) {
        modified = true;
    }
}

void CProtoDlg::OnChange()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) {
        return;
    }
    const int row = rows.front();
    // Must be a copy: RemoveRow erases the element, and a reference would dangle.
    const CProtoRecord kept = records[static_cast<size_t>(row)];
    // Removed first so that the old record does not affect the new position: with 9:00, 10:00 and
    // 11:00, moving 9:00 to 10:30 searches 10:00 and 11:00 and gives index 1. The blocked signals
    // leave the typed fields untouched for InsertFromFields.
    RemoveRow(row);
    if (InsertFromFields()) {
        modified = true;
        return;
    }
    // After a refusal the old record returns to its old index, and modified is not set.
    InsertRow(static_cast<size_t>(row), kept);
    UpdateControls();
}

void CProtoDlg::OnDelete()
{
    std::vector<int> rows = SelectedRows();
    // Sorting through reverse iterators gives descending order. Deleting rows 1 and 3 takes 3
    // first; the other way round, row 3 would have moved to 2.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        RemoveRow(row);
    }
    UpdateControls();
    modified = true;
}
