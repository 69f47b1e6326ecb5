#include "ui/AboutDlg.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    CDialogBuilder::Build(this, IDD_ABOUT);
    platformNote = TakeControl<QLabel>(this, IDC_ABOUT_PLATFORM, "platformNote");
    // Shown as built; the picture and OK are named for tests and style sheets.
    TakeControl<QLabel>(this, IDC_ABOUT_PICTURE, "picture");
    TakeControl<QPushButton>(this, IDOK, "okButton");
    platformNote->hide();
}
