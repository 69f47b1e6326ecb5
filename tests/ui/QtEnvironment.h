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

// The control a dialog took under name (takeControl). A missing one, or one of another class, ends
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

// The lowest row of dark pixels inside area of image, -1 without any: for letters without a
// descender, the line the text stands on.
inline int lowestInk(const QImage& image, const QRect& area)
{
    for (int y = area.bottom(); y >= area.top(); --y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                return y;
            }
        }
    }
    return -1;
}

// Checks that each label of window stands on the line of the text of every line edit and
// drop-down list that its middle row crosses; the first letters of both must have no descender.
// Returns the number of pairs checked.
inline int expectLabelsOnTheLinesOfTheirFields(QWidget& window)
{
    const QImage image = render(window);
    int pairs = 0;
    for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        for (QWidget* field : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect box = field->geometry();
            if ((!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field)) ||
                place.center().y() < box.top() || place.center().y() > box.bottom()) {
                continue;
            }
            ++pairs;
            // The first letter of each: a few columns from the left, inside the field's frame.
            const int labelLine = lowestInk(image, QRect(place.left(), place.top(), 6, place.height()));
            const int fieldLine =
                lowestInk(image, QRect(box.left() + 3, box.top() + 3, 10, box.height() - 6));
            EXPECT_NE(labelLine, -1) << label->text().toStdString();
            EXPECT_NEAR(labelLine, fieldLine, 1) << label->text().toStdString();
        }
    }
    return pairs;
}
