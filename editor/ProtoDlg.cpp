#include "editor/ProtoDlg.h"

#include "editor/ProtoEntry.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TimeText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int columnCount = 5;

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
    combo.insertItem(0, QString());
    entries.Select(-1);
}

void SelectByPrefix(QComboBox& combo, const std::string& text)
{
    CComboListControl entries(combo);
    const int found = PrefixEntry(entries, text);
    if (found >= 0) {
        entries.Select(found);
    }
}

QTreeWidgetItem* RowItem(const CProtoRecord& record)
{
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < columnCount; ++column) {
        item->setText(column, DisplayText(record.ColumnText(column)));
    }
    return item;
}

std::string SelectedText(const QComboBox& combo)
{
    return CComboListControl::EntryBytes(combo, combo.currentIndex());
}

} // namespace

CProtoDlg::CProtoDlg(const CProtoEditData& data, CPrompter& prompter, QWidget* parent)
    : CEditingDialog(prompter, parent), user(data.user)
{
    CDialogBuilder::Build(this, IDD_PROTOCOL_EDITOR);
    list = DialogControl<QTreeWidget>(this, IDC_PROTO_LIST);
    datePicker = DialogControl<QDateEdit>(this, IDC_PROTO_DATE);
    projectCombo = DialogControl<QComboBox>(this, IDC_PROTO_PROJECT);
    taskCombo = DialogControl<QComboBox>(this, IDC_PROTO_TASK);
    hourEdit = DialogControl<QLineEdit>(this, IDC_PROTO_HOUR);
    minuteEdit = DialogControl<QLineEdit>(this, IDC_PROTO_MINUTE);
    endOfWorkCheck = DialogControl<QCheckBox>(this, IDC_PROTO_END_OF_WORK);
    addButton = DialogControl<QPushButton>(this, IDC_PROTO_ADD);
    changeButton = DialogControl<QPushButton>(this, IDC_PROTO_CHANGE);
    deleteButton = DialogControl<QPushButton>(this, IDC_PROTO_DELETE);

    FillWithEmpty(*projectCombo, data.projects);
    FillWithEmpty(*taskCombo, data.tasks);

    list->setColumnCount(columnCount);
    list->setHeaderLabels({QStringLiteral("Дата начала"), QStringLiteral("Проект"), QStringLiteral("Задача"),
                           QStringLiteral("Тип"), QStringLiteral("Пользователь")});
    list->header()->setStretchLastSection(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int columnWidth = list->contentsRect().width() / columnCount;
    for (int column = 0; column < columnCount; ++column) {
        list->setColumnWidth(column, columnWidth);
    }

    // The protocol cannot hold moments before 1970; the present day is what the picker starts on.
    datePicker->setMinimumDate(QDate(1970, 1, 1));
    datePicker->setDate(LocalDate(AppClock().Now()));

    records = data.records;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(records.size()));
    for (const CProtoRecord& record : records) {
        items.append(RowItem(record));
    }
    list->addTopLevelItems(items);

    connect(list, &QTreeWidget::itemSelectionChanged, this, &CProtoDlg::UpdateControls);
    connect(list, &QTreeWidget::itemClicked, this, &CProtoDlg::UpdateControls);
    connect(addButton, &QPushButton::clicked, this, &CProtoDlg::OnAdd);
    connect(changeButton, &QPushButton::clicked, this, &CProtoDlg::OnChange);
    connect(deleteButton, &QPushButton::clicked, this, &CProtoDlg::OnDelete);
    connect(DialogControl<QPushButton>(this, IDC_PROTO_CANCEL), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });

    UpdateControls();
    if (list->topLevelItemCount() > 0) {
        list->scrollToItem(list->topLevelItem(list->topLevelItemCount() - 1));
    }
}

CProtoDlg::~CProtoDlg() = default;

bool CProtoDlg::Run(CProtoEditData& data, CPrompter& prompter, QWidget* parent)
{
    CProtoDlg dialog(data, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    data.records = dialog.Records();
    return true;
}

void CProtoDlg::InsertRow(size_t position, const CProtoRecord& record)
{
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(position), record);
    list->insertTopLevelItem(static_cast<int>(position), RowItem(record));
}

std::vector<int> CProtoDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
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
    if (rows.size() != 1) {
        return;
    }
    const CProtoRecord& record = records[static_cast<size_t>(rows.front())];
    datePicker->setDate(LocalDate(record.time));
    hourEdit->setText(QString::fromStdString(HourText(record.time)));
    minuteEdit->setText(QString::fromStdString(MinuteText(record.time)));
    endOfWorkCheck->setChecked(record.status == Exit);
    SelectByPrefix(*projectCombo, record.project);
    SelectByPrefix(*taskCombo, record.task);
}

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
    if (record.status == Change) {
        record.project = SelectedText(*projectCombo);
        record.task = SelectedText(*taskCombo);
    }
    const size_t position = InsertPosition(records, time);
    InsertRow(position, record);
    list->topLevelItem(static_cast<int>(position))->setSelected(true);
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
    const CProtoRecord kept = records[static_cast<size_t>(row)];
    records.erase(records.begin() + row);
    delete list->takeTopLevelItem(row);
    if (InsertFromFields()) {
        modified = true;
        return;
    }
    InsertRow(static_cast<size_t>(row), kept);
    list->topLevelItem(row)->setSelected(true);
    UpdateControls();
}

void CProtoDlg::OnDelete()
{
    std::vector<int> rows = SelectedRows();
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        records.erase(records.begin() + row);
        delete list->takeTopLevelItem(row);
    }
    UpdateControls();
    modified = true;
}
