/*
 * Relabels and names whichever of the OK and Cancel buttons a button box has.
 */
#include "ui/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace zelta {

void setUpDialogButtons(QDialogButtonBox& box, const QString& okText)
{
    // button() returns null when the box was made without that standard button, so either may be
    // missing.
    if (QPushButton* ok = box.button(QDialogButtonBox::Ok)) {
        ok->setObjectName(QStringLiteral("okButton"));
        ok->setText(okText);
        ok->setDefault(true);
    }
    if (QPushButton* cancel = box.button(QDialogButtonBox::Cancel)) {
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setText(QStringLiteral("Отмена"));
    }
}

} // namespace zelta
