#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QTabBar;
class QTableWidget;

// A semicolon-separated file laid out the way a spreadsheet shows it: lettered columns, numbered
// rows, a grid, figures to the right, and text running on over empty cells to its right. The
// widget takes exactly the size of what it shows, so a grab of it is the whole sheet.
class SheetView : public QWidget
{
public:
    explicit SheetView(QWidget* parent = nullptr);

    // False with a message in error when the file cannot be read.
    bool load(const QString& path, QString& error);
    void setSheetName(const QString& name);

    static QString columnName(int column);

private:
    using Rows = std::vector<std::vector<QString>>;

    void fill(const Rows& rows);
    static bool looksLikeFigure(const QString& text);

    QLineEdit* m_nameBox;
    QLineEdit* m_formulaBar;
    QTableWidget* m_table;
    QTabBar* m_sheetTabs;
};
