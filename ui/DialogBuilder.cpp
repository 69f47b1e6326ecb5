/*
 * Turns a dialog template into live widgets. The window gets its font, flags, title and fixed size
 * first; then each control is created, by the caller's factory or by createStandard, and apply
 * gives it its name, text and place. Sizes in the template are dialog units, converted through the
 * dialog's font. The control's number becomes its object name, the link by which builtControl
 * finds it later.
 */
#include "ui/DialogBuilder.h"

#include "ui/DialogUnits.h"
#include "ui/PictureToggleButton.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

QString fromUtf8Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// The family name "MS Shell Dlg" is replaced by the system's general font; other names are used as
// given. The template's point size applies in both cases.
QFont DialogBuilder::dialogFont(const DialogTemplate& dialog)
{
    QFont font = dialog.fontFamily == "MS Shell Dlg" ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                                     : QFont(fromUtf8Text(dialog.fontFamily));
    font.setPointSize(dialog.fontPointSize);
    return font;
}

bool DialogBuilder::build(QWidget* window, int templateId, const Factory& factory)
{
    const DialogTemplate* dialog = findDialogTemplate(templateId);
    if (!dialog) {
        // Returns before the window is used, so a failed build leaves it unchanged.
        return false;
    }
    build(window, *dialog, factory);
    return true;
}

void DialogBuilder::build(QWidget* window, const DialogTemplate& dialog, const Factory& factory)
{
    const QFont font = dialogFont(dialog);
    // Set before the controls are created, so they inherit it, and used for the units as well:
    // text and layout must scale by the same font.
    window->setFont(font);
    const DialogUnits units(font);

    Qt::WindowFlags flags = Qt::Dialog;
    if (dialog.style & StyleFrameless) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    // Replaces the flags set before and hides a window already shown, so build before showing.
    window->setWindowFlags(flags);
    window->setWindowTitle(fromUtf8Text(dialog.caption));
    window->setFixedSize(units.xPixels(dialog.width), units.yPixels(dialog.height));

    for (const ControlTemplate& control : dialog.controls) {
        // A missing factory and one that returns null both lead to the standard control.
        QWidget* widget = factory ? factory(control, window) : nullptr;
        if (!widget) {
            widget = createStandard(control, window);
        }
        apply(control, widget, units);
    }
}

QWidget* DialogBuilder::createStandard(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::OwnerDrawButton:
        return new QPushButton(parent);
    case ControlKind::Label:
        return new QLabel(parent);
    case ControlKind::PictureCheckBox:
        return new PictureToggleButton(parent);
    case ControlKind::DropDownList:
        return new QComboBox(parent);
    }
    // Kinds without a case above become a plain widget, so apply still has something to name and
    // place.
    return new QWidget(parent);
}

void DialogBuilder::apply(const ControlTemplate& control, QWidget* widget, const DialogUnits& units)
{
    widget->setObjectName(QString::number(control.id));
    QRect place = units.rect(control.x, control.y, control.width, control.height);
    const QString text = fromUtf8Text(control.text);

    // Chosen by the widget's class and not by control.kind, so a subclass made by a factory gets
    // the same setup as the standard control.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(text);
        if (control.kind == ControlKind::PictureCheckBox) {
            button->setCheckable(true);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditable(false);
        // The template's height covers the closed box plus its dropped list, counted at 8 units a
        // row: 40 units beyond DROP_DOWN_HEIGHT give 5 rows. A smaller height still gives one.
        combo->setMaxVisibleItems(qMax(1, (control.height - DROP_DOWN_HEIGHT) / 8));
        // Only the closed box takes up room in the dialog, so the list's share is dropped from the
        // height.
        place.setHeight(units.yPixels(DROP_DOWN_HEIGHT));
    }
    widget->setGeometry(place);
}

// Searches direct children only, so a control's inner widgets can't match. Gives null when no
// child has that number as its name, including after the control was renamed.
QWidget* builtControl(const QWidget* window, int id)
{
    return window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Ends the program through qFatal. The lookup ignores the class, so the message can tell a control
// of the wrong class from a missing one.
void controlMismatch(const QWidget* window, int id, const char* name, const char* className)
{
    const QWidget* found = builtControl(window, id);
    qFatal("%s: control %d for %s is %s, not a %s", window->metaObject()->className(), id, name,
           found ? found->metaObject()->className() : "missing", className);
}
