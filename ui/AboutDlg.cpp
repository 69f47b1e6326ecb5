/*
 * Builds the About box from its template, then fetches the controls by number and hides the
 * platform note.
 */
#include "ui/AboutDlg.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    // Must come first: the lookups below need the controls it creates.
    CDialogBuilder::Build(this, IDD_ABOUT);
    platformNote = TakeControl<QLabel>(this, IDC_ABOUT_PLATFORM, "platformNote");
    // Shown as built; the builder connects OK.
    picture = TakeControl<QLabel>(this, IDC_ABOUT_PICTURE, "picture");
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    platformNote->hide();
}
