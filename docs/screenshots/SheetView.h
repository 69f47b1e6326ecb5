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
class CSheetView : public QWidget
{
public:
    explicit CSheetView(QWidget* parent = nullptr);

    // False with a message in error when the file cannot be read.
    bool Load(const QString& path, QString& error);
    void SetSheetName(const QString& name);

    static QString ColumnName(int column);

private:
    using Rows = std::vector<std::vector<QString>>;

    void Fill(const Rows& rows);
    static bool LooksLikeFigure(const QString& text);

    QLineEdit* nameBox;
    QLineEdit* formulaBar;
    QTableWidget* table;
    QTabBar* sheetTabs;
};
