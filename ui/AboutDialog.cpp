#include "ui/AboutDialog.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    DialogBuilder::build(this, IDD_ABOUT);
    m_platformNote = takeControl<QLabel>(this, IDC_ABOUT_PLATFORM, "platformNote");
    // Shown as built; the builder connects OK.
    m_picture = takeControl<QLabel>(this, IDC_ABOUT_PICTURE, "picture");
    takeControl<QPushButton>(this, IDOK, "okButton");
    m_platformNote->hide();
}
