#pragma once

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// Creates the widgets of a window template on a window. Each control gets its number as object
// name ("1008") until the window takes it with takeControl. Positions and sizes are converted from
// dialog units of the template's font.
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

// A window takes each control it uses once, in its constructor, into a typed member:
//     m_projectCombo = takeControl<QComboBox>(this, IDC_MAIN_PROJECT, "projectCombo");
// The control is renamed to name (the member's, without m_), which tests and style sheets use. A number the
// template lacks or a control of another class stops the program on that line, naming both, so any test that
// opens the window catches a wrong pairing; after the constructor no code looks a control up again.
template <class T> T* takeControl(QWidget* window, int id, const char* name)
{
    auto* control = qobject_cast<T*>(builtControl(window, id));
    if (!control) {
        controlMismatch(window, id, name, T::staticMetaObject.className());
    }
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
