/*
 * Shows a chart in a dialog of its own and writes it to a file on request. The scene is built
 * once, when the window is constructed, and is held by the canvas; saving reads that same scene
 * back. The file dialog and the prompter are kept by reference, so both must outlive the window.
 */
#include "reports/qt/ChartWindow.h"

#include "interaction/FileDialogs.h"
#include "interaction/Prompter.h"
#include "reports/qt/ChartCanvas.h"
#include "reports/qt/ChartFile.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelta {

ChartWindow::ChartWindow(const ChartData& chartData, FileDialogs& fileDialogs, Prompter& prompter,
                         QWidget* parent)
    : QDialog(parent), m_fileDialogs(fileDialogs), m_prompter(prompter),
      m_canvas(new ChartCanvas(ChartScene::build(chartData)))
{
    setWindowTitle(QString::fromUtf8("Диаграмма"));
    auto* scroll = new QScrollArea;
    // The scroll area takes ownership of the canvas, so m_canvas is a borrowed pointer and is not
    // deleted here.
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox;
    QPushButton* saveButton =
        buttons->addButton(QString::fromUtf8("Сохранить…"), QDialogButtonBox::ActionRole);
    QPushButton* closeButton = buttons->addButton(QString::fromUtf8("Закрыть"), QDialogButtonBox::RejectRole);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);

    // Large enough for the whole picture, unless the screen is smaller.
    QSize size = m_canvas->size() + QSize(40, 80);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A 2000x600 canvas asks for 2040x680; with 1920x1040 available the limit is 1728x936, so
        // the window opens at 1728x680.
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

ChartWindow* ChartWindow::showChart(const ChartData& data, FileDialogs& fileDialogs, Prompter& prompter,
                                    QWidget* parent)
{
    auto* window = new ChartWindow(data, fileDialogs, prompter, parent);
    // Closing frees the window, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

bool ChartWindow::save()
{
    FileDialogs::Request request;
    request.initialPath = "Диаграмма.png";
    request.filter = "Рисунок PNG (*.png)|*.png|Рисунок SVG (*.svg)|*.svg||";
    request.defaultExtension = "png";
    request.confirmOverwrite = true;
    std::string path;
    if (!m_fileDialogs.saveFile(request, path)) {
        // Cancelling the file dialog is not a failed write, so it returns true and shows no
        // message.
        return true;
    }
    if (!saveChart(m_canvas->scene(), path)) {
        m_prompter.message("Не удалось записать файл", PromptIcon::Error);
        return false;
    }
    return true;
}

} // namespace zelta
