#include "settings/qt/StoredTextField.h"

#include "platform/qt/DisplayText.h"

#include <QLineEdit>

void CStoredTextField::Show(const std::string& bytes)
{
    shown = bytes;
    edit->setText(DisplayText(bytes));
}

std::string CStoredTextField::Read() const
{
    const QString text = edit->text();
    return text == DisplayText(shown) ? shown : StoredText(text);
}
