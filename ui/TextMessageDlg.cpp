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
    auto* edit = TakeControl<QPlainTextEdit>(this, IDC_TEXT_MESSAGE, "messageEdit");
    // The builder already ends the dialog with these two; they are named for tests and style sheets.
    TakeControl<QPushButton>(this, IDOK, "okButton");
    TakeControl<QPushButton>(this, IDCANCEL, "cancelButton");
    // The box is for reading and copying; nothing typed into it would go anywhere.
    edit->setReadOnly(true);
    // Wrapped, so that a long sentence can be read without scrolling sideways.
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setPlainText(DisplayMultiLine(text));
    setWindowTitle(DisplayText(caption));
}
