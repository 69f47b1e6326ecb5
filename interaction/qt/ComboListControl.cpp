/*
 * Adapts a combo box to the list interface by keeping two forms of each entry: decoded text to
 * show and the original bytes as item data. append writes both and entryBytes reads the bytes
 * back, so the round trip does not depend on the decoding being reversible.
 */
#include "interaction/qt/ComboListControl.h"

#include "platform/qt/DisplayText.h"

#include <QByteArray>
#include <QComboBox>

namespace zelta {

void ComboListControl::removeAll()
{
    m_combo.clear();
}

void ComboListControl::append(const std::string& text)
{
    m_combo.addItem(displayText(text), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

int ComboListControl::count() const
{
    return m_combo.count();
}

std::string ComboListControl::text(int index) const
{
    return entryBytes(m_combo, index);
}

void ComboListControl::select(int index)
{
    // An index past the end clears the selection, just as -1 does.
    m_combo.setCurrentIndex(index >= 0 && index < m_combo.count() ? index : -1);
}

int ComboListControl::selected() const
{
    return m_combo.currentIndex();
}

std::string ComboListControl::entryBytes(const QComboBox& combo, int index)
{
    // Callers may pass currentIndex() unchecked: -1 for no selection gives an empty string.
    if (index < 0 || index >= combo.count()) {
        return {};
    }
    const QVariant data = combo.itemData(index);
    if (data.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = data.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return storedText(combo.itemText(index));
}

} // namespace zelta
