#include "docs/screenshots/SheetView.h"

#include "protocol/LineFormat.h"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Empty rows and columns shown after the data, as a sheet goes on past its last cell.
const int spareRows = 3;
const int spareColumns = 2;
const int minimumColumns = 6;
const int cellPadding = 12;

} // namespace

CSheetView::CSheetView(QWidget* parent)
    : QWidget(parent), nameBox(new QLineEdit(this)), formulaBar(new QLineEdit(this)),
      table(new QTableWidget(this)), sheetTabs(new QTabBar(this))
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(nameBox);
    bar->addWidget(formulaBar, 1);
    nameBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("AA000")) + cellPadding);
    nameBox->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(table);
    layout->addWidget(sheetTabs, 0, Qt::AlignLeft);

    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setShowGrid(true);
    table->setWordWrap(false);
    // The current cell is marked lightly, as a sheet does, not filled with the selection colour.
    QPalette colours = table->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(0xCF, 0xE2, 0xF7));
        colours.setColor(group, QPalette::HighlightedText, colours.color(group, QPalette::Text));
    }
    table->setPalette(colours);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sheetTabs->setShape(QTabBar::RoundedSouth);
    sheetTabs->setDrawBase(false);
    sheetTabs->setExpanding(false);
}

QString CSheetView::ColumnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

bool CSheetView::LooksLikeFigure(const QString& text)
{
    // Numbers, times, dates: what a spreadsheet reads as a value and sets to the right.
    static const QRegularExpression figure(QStringLiteral("^[0-9][0-9:/. ]*$"));
    return figure.match(text).hasMatch();
}

bool CSheetView::Load(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    Rows rows;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        std::vector<std::string> fields;
        std::string lineError;
        SplitFields(std::string_view(line.constData(), static_cast<size_t>(line.size())), fields, lineError);
        std::vector<QString> cells;
        for (const std::string& field : fields) {
            cells.push_back(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())));
        }
        rows.push_back(std::move(cells));
    }
    // The last line end leaves no row of its own.
    if (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    Fill(rows);
    return true;
}

void CSheetView::SetSheetName(const QString& name)
{
    while (sheetTabs->count() > 0) {
        sheetTabs->removeTab(0);
    }
    sheetTabs->addTab(name);
    // A hidden tab bar keeps its old size (none, without a tab) for the layout until told.
    sheetTabs->updateGeometry();
    adjustSize();
}

void CSheetView::Fill(const Rows& rows)
{
    size_t dataColumns = 0;
    for (const auto& row : rows) {
        dataColumns = std::max(dataColumns, row.size());
    }
    const int rowCount = static_cast<int>(rows.size()) + spareRows;
    const int columnCount = std::max(static_cast<int>(dataColumns) + spareColumns, minimumColumns);
    table->clear();
    table->setRowCount(rowCount);
    table->setColumnCount(columnCount);
    QStringList names;
    for (int c = 0; c < columnCount; ++c) {
        names << ColumnName(c);
    }
    table->setHorizontalHeaderLabels(names);

    const QFontMetrics metrics(table->font());
    const auto text = [&](int r, int c) {
        const auto& row = rows[static_cast<size_t>(r)];
        return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : QString();
    };

    // A column is as wide as the cells that cannot run on: figures, and text with a filled
    // neighbour.
    std::vector<int> widths(static_cast<size_t>(columnCount),
                            metrics.horizontalAdvance(u'0') * 10 + cellPadding);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const QString cell = text(r, c);
            if (!cell.isEmpty() && (LooksLikeFigure(cell) || !text(r, c + 1).isEmpty())) {
                int& width = widths[static_cast<size_t>(c)];
                width = std::max(width, metrics.horizontalAdvance(cell) + cellPadding);
            }
        }
    }
    for (int c = 0; c < columnCount; ++c) {
        table->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    }

    const int rowHeight = metrics.height() + 8;
    for (int r = 0; r < rowCount; ++r) {
        table->setRowHeight(r, rowHeight);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const QString cell = text(r, c);
            if (cell.isEmpty()) {
                continue;
            }
            auto* item = new QTableWidgetItem(cell);
            const bool figure = LooksLikeFigure(cell);
            item->setTextAlignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            table->setItem(r, c, item);
            int span = 1;
            int room = widths[static_cast<size_t>(c)];
            const int needed = metrics.horizontalAdvance(cell) + cellPadding;
            while (!figure && room < needed && c + span < columnCount && text(r, c + span).isEmpty()) {
                const int next = c + span;
                room += widths[static_cast<size_t>(next)];
                ++span;
            }
            if (span > 1) {
                table->setSpan(r, c, 1, span);
            }
        }
    }

    table->setCurrentCell(0, 0);
    nameBox->setText(ColumnName(0) + QStringLiteral("1"));
    formulaBar->setText(rows.empty() ? QString() : text(0, 0));

    const int frame = 2 * table->frameWidth();
    int width = table->verticalHeader()->sizeHint().width() + frame;
    for (int w : widths) {
        width += w;
    }
    const int height = table->horizontalHeader()->sizeHint().height() + rowCount * rowHeight + frame;
    table->setFixedSize(width, height);
    adjustSize();
}
