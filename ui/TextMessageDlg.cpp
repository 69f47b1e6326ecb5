#include "ui/TextMessageDlg.h"

#include "platform/qt/DisplayText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QPlainTextEdit>
#include <QPushButton>

CTextMessageDlg::CTextMessageDlg(const std::string& caption, const std::string& text, QWidget* parent)
    : QDialog(parent)
{
    CDialogBuilder::Build(this, IDD_TEXT_MESSAGE);
    messageEdit = TakeControl<QPlainTextEdit>(this, IDC_TEXT_MESSAGE, "messageEdit");
    // The builder already ends the dialog with these two.
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    cancelButton = TakeControl<QPushButton>(this, IDCANCEL, "cancelButton");
    // The box is for reading and copying; nothing typed into it would go anywhere.
    messageEdit->setReadOnly(true);
    // Wrapped, so that a long sentence can be read without scrolling sideways.
    messageEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messageEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    messageEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    messageEdit->setPlainText(DisplayMultiLine(text));
    setWindowTitle(DisplayText(caption));
}
