/*
 * Puts the chart's canvas in a scrolling dialog and saves the scene that canvas holds, so the file
 * shows what the window shows. The file dialogs and the prompter are kept by reference and must
 * outlive the window, which matters since Open() returns while it is still on screen.
 */
#include "reports/ChartWnd.h"

#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "reports/ChartCanvas.h"
#include "reports/ChartFile.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

CChartWnd::CChartWnd(const CChartData& data, CFileDialogs& fileDialogs, CPrompter& prompter, QWidget* parent)
    : QDialog(parent), fileDialogs(fileDialogs), prompter(prompter),
      canvas(new CChartCanvas(CChartScene::Build(data)))
{
    setWindowTitle(QString::fromUtf8("Диаграмма"));
    auto* scroll = new QScrollArea;
    // The scroll area takes ownership of the canvas, and the layout gives the scroll area and the
    // buttons to the dialog, so nothing here is deleted by hand.
    scroll->setWidget(canvas);
    scroll->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(QString::fromUtf8("Сохранить…"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromUtf8("Закрыть"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);

    // Large enough for the whole picture, unless the screen is smaller.
    QSize size = canvas->size() + QSize(40, 80);
    // With 1920 by 1040 pixels available the window gets at most 1728 by 936; with no screen the
    // size stays as computed.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

CChartWnd* CChartWnd::Open(const CChartData& data, CFileDialogs& fileDialogs, CPrompter& prompter,
                           QWidget* parent)
{
    auto* window = new CChartWnd(data, fileDialogs, prompter, parent);
    // The returned pointer dangles once the window has been closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

bool CChartWnd::Save()
{
    CFileDialogs::Request request;
    request.initialPath = "Диаграмма.png";
    request.filter = "Рисунок PNG (*.png)|*.png|Рисунок SVG (*.svg)|*.svg||";
    request.defaultExtension = "png";
    request.confirmOverwrite = true;
    std::string path;
    // Leaving without a path is not a failure: nothing was to be written, so no message appears.
    if (!fileDialogs.SaveFile(request, path)) {
        return true;
    }
    if (!SaveChart(canvas->Scene(), path)) {
        prompter.Message("Не удалось записать файл", PromptIcon::Error);
        return false;
    }
    return true;
}
