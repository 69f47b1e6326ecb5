#pragma once

#include <QDialog>

struct CChartData;
class CChartCanvas;
class CFileDialogs;
class CPrompter;

// The chart's window: the picture, scrolled when the period is long, and saving it as PNG or SVG.
// It does not block the main window.
class CChartWnd : public QDialog
{
    Q_OBJECT

public:
    CChartWnd(const CChartData& data, CFileDialogs& fileDialogs, CPrompter& prompter,
              QWidget* parent = nullptr);

    // A new window that deletes itself when closed.
    static CChartWnd* Open(const CChartData& data, CFileDialogs& fileDialogs, CPrompter& prompter,
                           QWidget* parent);

    const CChartCanvas& Canvas() const { return *canvas; }
    // Asks where, then writes the picture; false when it could not be written.
    bool Save();

private:
    CFileDialogs& fileDialogs;
    CPrompter& prompter;
    CChartCanvas* canvas;
};
