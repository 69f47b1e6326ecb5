#include "ui/TextMessageDialog.h"

#include "platform/qt/DisplayText.h"
#include "ui/DialogButtons.h"

#include "ui_TextMessageDialog.h"

#include <QPlainTextEdit>

namespace zelta {

TextMessageDialog::TextMessageDialog(const std::string& caption, const std::string& text, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TextMessageDialog>())
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    // The box is for reading and copying; wrapped, so that a long sentence can be read without
    // scrolling sideways.
    QPlainTextEdit* edit = m_ui->messageEdit;
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setPlainText(displayMultiLine(text));
    setWindowTitle(displayText(caption));
}

TextMessageDialog::~TextMessageDialog() = default;

} // namespace zelta
