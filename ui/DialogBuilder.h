#pragma once

#include "resources/DialogTemplate.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// Creates the widgets of a dialog template on a window. Each numbered control gets its number as
// object name ("1008"), so the dialog's code finds it with DialogControl<T>(this, 1008); controls
// without a number get no name. Positions and sizes are converted from dialog units of the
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

inline QString ControlName(int id)
{
    return QString::number(id);
}

template <class T> T* DialogControl(const QWidget* window, int id)
{
    return window->findChild<T*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
