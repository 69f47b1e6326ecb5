#pragma once

#include "tests/ui/ModalGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zelta {

// Runs action on the next modal window that opens after this call, from inside its event loop.
// Queue it before the call that blocks in exec(). A window that never opens, or that action leaves
// open (a failed check before the click), fails the test instead of hanging it; so does a modal
// window that no call expected (ModalGuard).
inline void whenModalShown(std::function<void(QWidget*)> action, int leftOpenMs = 5000)
{
    if (ModalGuard* guard = ModalGuard::current()) {
        guard->expect(std::move(action), leftOpenMs);
    } else {
        ADD_FAILURE() << "WhenModalShown without the Qt test environment";
    }
}

// The control of a dialog with the object name name. A missing one, or one of another class, ends
// the test with both named instead of crashing it on a null pointer.
template <class T> T* control(const QObject* window, const char* name)
{
    auto* control = window->findChild<T*>(QString::fromLatin1(name));
    if (!control) {
        throw std::runtime_error(std::string("no ") + T::staticMetaObject.className() + " named " + name);
    }
    return control;
}

inline QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Checks that the text of each label of window that names a field (its buddy) beside it stands on
// the field's middle line, within a pixel; returns the number of labels checked. A label above its
// field is left alone.
inline int expectLabelsBesideTheirFields(const QWidget& window)
{
    int checked = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QWidget* field = label->buddy();
        if (!field || !label->isVisible()) {
            continue;
        }
        const QRect labelPlace(label->mapTo(&window, QPoint(0, 0)), label->size());
        const QRect fieldPlace(field->mapTo(&window, QPoint(0, 0)), field->size());
        if (labelPlace.bottom() < fieldPlace.top() || fieldPlace.bottom() < labelPlace.top()) {
            continue;
        }
        ++checked;
        // Where the label draws its one line of text, as its alignment puts it.
        const QRect box = label->contentsRect();
        const int textHeight = label->fontMetrics().height();
        int middle = box.top() + textHeight / 2;
        if (label->alignment() & Qt::AlignVCenter) {
            middle = box.center().y();
        } else if (label->alignment() & Qt::AlignBottom) {
            middle = box.bottom() - textHeight / 2;
        }
        const int labelMiddle = label->mapTo(&window, QPoint(0, middle)).y();
        const int fieldMiddle = field->mapTo(&window, QPoint(0, field->rect().center().y())).y();
        EXPECT_NEAR(labelMiddle, fieldMiddle, 1) << label->text().toStdString();
    }
    return checked;
}

} // namespace zelta
