/*
 * Lays a file of separated fields out in widgets as a spreadsheet page. load reads and splits the
 * file and gives the rows to fill, which settles the column widths, sets the cells, lets long text
 * span its empty neighbours and then fixes the table to the size of its contents. setSheetName
 * sets the single tab below the table. A successful load and setSheetName both end in adjustSize,
 * so the widget follows what it shows.
 */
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
// Used both for the column widths and for the room a text needs; the two must agree, or a text
// that fits its column would span the next one as well.
const int cellPadding = 12;

} // namespace

// The child widgets belong to this widget and are deleted with it. The table gets no rows or final
// size here; that is left to fill.
SheetView::SheetView(QWidget* parent)
    : QWidget(parent), m_nameBox(new QLineEdit(this)), m_formulaBar(new QLineEdit(this)),
      m_table(new QTableWidget(this)), m_sheetTabs(new QTabBar(this))
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(m_nameBox);
    bar->addWidget(m_formulaBar, 1);
    m_nameBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("AA000")) + cellPadding);
    m_nameBox->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(m_table);
    layout->addWidget(m_sheetTabs, 0, Qt::AlignLeft);

    // Scroll bars would take room from the cells, and fill makes the table large enough to do
    // without them.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    // The current cell is marked lightly, as a sheet does, not filled with the selection colour.
    QPalette colours = m_table->palette();
    // Both groups are set, so the current cell looks the same whether or not the window is active.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(0xCF, 0xE2, 0xF7));
        colours.setColor(group, QPalette::HighlightedText, colours.color(group, QPalette::Text));
    }
    m_table->setPalette(colours);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_sheetTabs->setShape(QTabBar::RoundedSouth);
    m_sheetTabs->setDrawBase(false);
    m_sheetTabs->setExpanding(false);
}

QString SheetView::columnName(int column)
{
    QString name;
    // Letters are made from the last to the first. There is no letter for zero, hence the n - 1:
    // column 25 gives Z, and column 27 starts with n = 28, gives B, goes on with n = 1 and gives
    // A, so AB.
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        name.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return name;
}

bool SheetView::looksLikeFigure(const QString& text)
{
    // Numbers, times, dates: what a spreadsheet reads as a value and sets to the right.
    static const QRegularExpression figure(QStringLiteral("^[0-9][0-9:/. ]*$"));
    // The text has to start with a digit and hold nothing but digits, colons, slashes, dots and
    // spaces: "12:30" and "01/02/2024" match, "-5", "3 h" and an empty cell do not.
    return figure.match(text).hasMatch();
}

bool SheetView::load(const QString& path, QString& error)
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
        // The fields are cut from the raw bytes and decoded as UTF-8 afterwards. The view points
        // into line, which lives until the end of this pass.
        splitFields(std::string_view(line.constData(), static_cast<size_t>(line.size())), fields, lineError);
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
    fill(rows);
    return true;
}

void SheetView::setSheetName(const QString& name)
{
    // The old tabs go first, so a second call replaces the name instead of adding a tab.
    while (m_sheetTabs->count() > 0) {
        m_sheetTabs->removeTab(0);
    }
    m_sheetTabs->addTab(name);
    // A hidden tab bar keeps its old size (none, without a tab) for the layout until told.
    m_sheetTabs->updateGeometry();
    adjustSize();
}

void SheetView::fill(const Rows& rows)
{
    size_t dataColumns = 0;
    for (const auto& row : rows) {
        dataColumns = std::max(dataColumns, row.size());
    }
    const int rowCount = static_cast<int>(rows.size()) + spareRows;
    // Three data columns give max(3 + 2, 6) = 6, seven give 9. With the spare columns there is an
    // empty cell to the right of each data cell.
    const int columnCount = std::max(static_cast<int>(dataColumns) + spareColumns, minimumColumns);
    m_table->clear();
    m_table->setRowCount(rowCount);
    m_table->setColumnCount(columnCount);
    QStringList names;
    for (int c = 0; c < columnCount; ++c) {
        names << columnName(c);
    }
    m_table->setHorizontalHeaderLabels(names);

    const QFontMetrics metrics(m_table->font());
    // Rows may differ in length, so a column past the end of its row reads as empty. The row is
    // not checked: r must be a data row, not one of the spare ones.
    const auto text = [&](int r, int c) {
        const auto& row = rows[static_cast<size_t>(r)];
        return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : QString();
    };

    // A column is as wide as the cells that cannot run on: figures, and text with a filled
    // neighbour.
    std::vector<int> widths(static_cast<size_t>(columnCount),
                            metrics.horizontalAdvance(u'0') * 10 + cellPadding);
    // The widths have to be final before the cells are set, since a later row can still widen a
    // column and so change how far a text needs to span.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const QString cell = text(r, c);
            if (!cell.isEmpty() && (looksLikeFigure(cell) || !text(r, c + 1).isEmpty())) {
                int& width = widths[static_cast<size_t>(c)];
                width = std::max(width, metrics.horizontalAdvance(cell) + cellPadding);
            }
        }
    }
    for (int c = 0; c < columnCount; ++c) {
        m_table->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    }

    const int rowHeight = metrics.height() + 8;
    for (int r = 0; r < rowCount; ++r) {
        m_table->setRowHeight(r, rowHeight);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const QString cell = text(r, c);
            if (cell.isEmpty()) {
                continue;
            }
            // The table takes ownership of the item in setItem.
            auto* item = new QTableWidgetItem(cell);
            const bool figure = looksLikeFigure(cell);
            item->setTextAlignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
            int span = 1;
            int room = widths[static_cast<size_t>(c)];
            const int needed = metrics.horizontalAdvance(cell) + cellPadding;
            // Takes in empty cells to the right until the text fits: with columns 80 wide and 200
            // needed, room grows 80, 160, 240 and span becomes 3. It stops at a filled cell or at
            // the last column. Figures do not span, as their column was widened for them above.
            while (!figure && room < needed && c + span < columnCount && text(r, c + span).isEmpty()) {
                const int next = c + span;
                room += widths[static_cast<size_t>(next)];
                ++span;
            }
            if (span > 1) {
                m_table->setSpan(r, c, 1, span);
            }
        }
    }

    // The name box and the formula bar show this same cell, A1. With no data rows text(0, 0) would
    // read past the end of rows, so the bar is left empty.
    m_table->setCurrentCell(0, 0);
    m_nameBox->setText(columnName(0) + QStringLiteral("1"));
    m_formulaBar->setText(rows.empty() ? QString() : text(0, 0));

    // The size is summed from its parts: the header, the frame on both sides, and the columns or
    // rows. The rows share one height, so a product is enough: 13 rows of 24 make 312. Anything
    // left out of the sum would be cut off, since there are no scroll bars.
    const int frame = 2 * m_table->frameWidth();
    int width = m_table->verticalHeader()->sizeHint().width() + frame;
    for (int w : widths) {
        width += w;
    }
    const int height = m_table->horizontalHeader()->sizeHint().height() + rowCount * rowHeight + frame;
    m_table->setFixedSize(width, height);
    adjustSize();
}
