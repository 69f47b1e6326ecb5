#pragma once

#include <QDialog>

namespace zelta {

struct ChartData;
class ChartCanvas;
class FileDialogs;
class Prompter;

// The chart's window: the picture, scrolled when the period is long, and saving it as PNG or SVG.
// It does not block the main window.
class ChartWindow : public QDialog
{
    Q_OBJECT

public:
    ChartWindow(const ChartData& chartData, FileDialogs& fileDialogs, Prompter& prompter,
                QWidget* parent = nullptr);

    // A new window that deletes itself when closed.
    static ChartWindow* showChart(const ChartData& data, FileDialogs& fileDialogs, Prompter& prompter,
                                  QWidget* parent);

    const ChartCanvas& canvas() const { return *m_canvas; }
    // Asks where, then writes the picture; false when it could not be written.
    bool save();

private:
    FileDialogs& m_fileDialogs;
    Prompter& m_prompter;
    ChartCanvas* m_canvas;
};

} // namespace zelta
