#include "ui/AboutDlg.h"

#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    CDialogBuilder::Build(this, IDD_ABOUT);
    platformNote = DialogControl<QLabel>(this, IDC_ABOUT_PLATFORM);
    platformNote->hide();
}
