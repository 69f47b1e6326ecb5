#pragma once

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// Creates the widgets of a dialog template on a window. Each numbered control gets its number as
// object name ("1008") until the dialog takes it with takeControl; controls without a number get
// no name. Positions and sizes are converted from dialog units of the
// template's font. Buttons 1 and 2 of a QDialog accept and reject it, as OK and Cancel do.
class DialogBuilder
{
public:
    // Lets a dialog choose the class of a control (a skinned button, a colour label); returning
    // nullptr keeps the standard widget for the control's kind. Text, place and notes are applied
    // to whatever is returned.
    using Factory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

    // False when no template has this number.
    static bool build(QWidget* window, int templateId, const Factory& factory = {});
    static void build(QWidget* window, const DialogTemplate& dialog, const Factory& factory = {});

    // Puts the text of each label of window on the line of the field beside it: a field centres
    // its text in its height, and a label centred in the same rows does the same.
    static void alignLabelsWithFields(QWidget* window);

    // The template's font: "MS Shell Dlg" stands for the desktop's general font.
    static QFont dialogFont(const DialogTemplate& dialog);
    // Closed height of a drop-down list, in dialog units.
    static constexpr int DROP_DOWN_HEIGHT = 13;

private:
    static QWidget* createStandard(const ControlTemplate& control, QWidget* parent);
    static void apply(const ControlTemplate& control, QWidget* widget, const class DialogUnits& units);
};

// The built control numbered id; nullptr when it is absent or has been taken.
QWidget* builtControl(const QWidget* window, int id);
[[noreturn]] void controlMismatch(const QWidget* window, int id, const char* name, const char* className);

// A dialog takes each control it uses once, in its constructor, into a typed member:
//     m_userCombo = takeControl<QComboBox>(this, IDC_USER, "userCombo");
// The control is renamed to name (the member's, without m_), which tests and style sheets use. A number the
// template lacks or a control of another class stops the program on that line, naming both, so any test that
// opens the dialog catches a wrong pairing; after the constructor no code looks a control up again.
// OK and Cancel, which the builder wires itself, are taken too, only to get their names.
template <class T> T* takeControl(QWidget* window, int id, const char* name)
{
    auto* control = qobject_cast<T*>(builtControl(window, id));
    if (!control) {
        controlMismatch(window, id, name, T::staticMetaObject.className());
    }
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
