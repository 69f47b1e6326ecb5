#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Runs action on the first modal window that opens after this call, from inside its event loop.
// Queue it before the call that blocks in exec(). A window that never opens, or that action leaves
// open (a failed check before the click), fails the test and is closed instead of hanging it.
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
            if (!modal) {
                ADD_FAILURE() << "no modal window opened";
                return;
            }
            action(modal);
            QTimer::singleShot(timeoutMs, [window = QPointer<QWidget>(modal)] {
                if (window && window->isVisible()) {
                    ADD_FAILURE() << "the modal window was left open";
                    if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
                        dialog->reject();
                    } else {
                        window->close();
                    }
                }
            });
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
