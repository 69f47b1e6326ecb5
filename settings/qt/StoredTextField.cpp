/*
 * Compares the edit with a fresh rendering of the stored bytes to choose between returning them
 * and converting the text.
 */
#include "settings/qt/StoredTextField.h"

#include "platform/qt/DisplayText.h"

#include <QLineEdit>

namespace zelta {

void StoredTextField::show(const std::string& bytes)
{
    m_shown = bytes;
    m_edit->setText(displayText(bytes));
}

std::string StoredTextField::read() const
{
    const QString text = m_edit->text();
    return text == displayText(m_shown) ? m_shown : storedText(text);
}

} // namespace zelta
