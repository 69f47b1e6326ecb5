#pragma once

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// Creates the widgets of a dialog template on a window. Each numbered control gets its number as
// object name ("1008") until the dialog takes it with TakeControl; controls without a number get
// no name. Positions and sizes are converted from dialog units of the
// template's font. Buttons 1 and 2 of a QDialog accept and reject it, as OK and Cancel do.
class CDialogBuilder
{
public:
    // Lets a dialog choose the class of a control (a skinned button, a colour label); returning
    // nullptr keeps the standard widget for the control's kind. Text, place and notes are applied
    // to whatever is returned.
    using Factory = std::function<QWidget*(const CControlTemplate& control, QWidget* parent)>;

    // False when no template has this number.
    static bool Build(QWidget* window, int templateId, const Factory& factory = {});
    static void Build(QWidget* window, const CDialogTemplate& dialog, const Factory& factory = {});

    // Puts the text of each label of window on the line of the field beside it: a field centres
    // its text in its height, and a label centred in the same rows does the same.
    static void AlignLabelsWithFields(QWidget* window);

    // The template's font: "MS Shell Dlg" stands for the desktop's general font.
    static QFont DialogFont(const CDialogTemplate& dialog);
    // Closed height of a drop-down list, in dialog units.
    static constexpr int DROP_DOWN_HEIGHT = 13;

private:
    static QWidget* CreateStandard(const CControlTemplate& control, QWidget* parent);
    static void Apply(const CControlTemplate& control, QWidget* widget, const class CDialogUnits& units);
};

// The built control numbered id; nullptr when it is absent or has been taken.
QWidget* BuiltControl(const QWidget* window, int id);
[[noreturn]] void ControlMismatch(const QWidget* window, int id, const char* name, const char* className);

// A dialog takes each control it uses once, in its constructor, into a typed member:
//     userCombo = TakeControl<QComboBox>(this, IDC_USER, "userCombo");
// The control is renamed to name, which tests and style sheets use. A number the template lacks or
// a control of another class stops the program on that line, naming both, so any test that opens
// the dialog catches a wrong pairing; after the constructor no code looks a control up again.
template <class T> T* TakeControl(QWidget* window, int id, const char* name)
{
    auto* control = qobject_cast<T*>(BuiltControl(window, id));
    if (!control) {
        ControlMismatch(window, id, name, T::staticMetaObject.className());
    }
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
