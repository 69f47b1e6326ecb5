#pragma once

#include <QString>

class QDialogButtonBox;

namespace zelta {

// Gives the OK and Cancel buttons of box the texts the program's dialogs have always shown, in
// any language Qt runs in, and the names tests and style sheets find them by ("okButton",
// "cancelButton"). OK is the default button.
void setUpDialogButtons(QDialogButtonBox& box, const QString& okText = QStringLiteral("OK"));

} // namespace zelta
