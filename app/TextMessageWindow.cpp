#include "app/TextMessageWindow.h"

#include "ui/TextMessageDlg.h"

void CTextMessageWindow::Show(const std::string& caption, const std::string& text)
{
    CTextMessageDlg dialog(caption, text);
    dialog.exec();
}
