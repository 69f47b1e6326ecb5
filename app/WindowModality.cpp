#include "app/WindowModality.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace zelta {

WindowModality::WindowModality(QObject* parent) : QObject(parent) {}

bool WindowModality::eventFilter(QObject* watched, QEvent* event)
{
    // The Show event comes before the window is mapped and registered as modal, so the modality can
    // still change here.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) {
        return false;
    }
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowModality() != Qt::ApplicationModal || !window->windowHandle()) {
        return false;
    }
    QWidget* below = QApplication::activeModalWidget();
    if (!below || below == window) {
        below = m_mainWindow;
    }
    if (!below || below == window || !below->windowHandle()) {
        return false;
    }
    window->setWindowModality(Qt::WindowModal);
    // The widget passes a modality to its window only when it changes the modal flag, which exec()
    // has set already.
    window->windowHandle()->setModality(Qt::WindowModal);
    if (!window->parentWidget()) {
        window->windowHandle()->setTransientParent(below->windowHandle());
    }
    return false;
}

} // namespace zelta
