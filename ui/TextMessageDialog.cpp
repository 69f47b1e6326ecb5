#include "ui/TextMessageDialog.h"

#include "platform/qt/DisplayText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QPlainTextEdit>
#include <QPushButton>

TextMessageDialog::TextMessageDialog(const std::string& caption, const std::string& text, QWidget* parent)
    : QDialog(parent)
{
    DialogBuilder::build(this, IDD_TEXT_MESSAGE);
    m_messageEdit = takeControl<QPlainTextEdit>(this, IDC_TEXT_MESSAGE, "messageEdit");
    // The builder already ends the dialog with these two.
    takeControl<QPushButton>(this, IDOK, "okButton");
    takeControl<QPushButton>(this, IDCANCEL, "cancelButton");
    // The box is for reading and copying; nothing typed into it would go anywhere.
    m_messageEdit->setReadOnly(true);
    // Wrapped, so that a long sentence can be read without scrolling sideways.
    m_messageEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_messageEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_messageEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_messageEdit->setPlainText(displayMultiLine(text));
    setWindowTitle(displayText(caption));
}
