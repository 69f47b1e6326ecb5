#pragma once

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the first modal window that opens after this call, from inside its event loop.
// Queue it before the call that blocks in exec(). Gives up after timeoutMs, so a box that never
// opens fails the test (the check in action never runs) instead of hanging it.
inline void WhenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        *waited += 10;
        if ((modal && modal->isVisible()) || *waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete waited;
            if (modal) {
                action(modal);
            }
        }
    });
    timer->start(10);
}

inline QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}
