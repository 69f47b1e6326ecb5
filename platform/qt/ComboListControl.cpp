/*
 * Keeps each entry in two forms, readable text for the screen and the original bytes as item data.
 * Reading prefers the bytes, so text that was not UTF-8 comes back unchanged.
 */
#include "platform/qt/ComboListControl.h"

#include "platform/qt/DisplayText.h"

#include <QByteArray>
#include <QComboBox>

void CComboListControl::RemoveAll()
{
    combo.clear();
}

void CComboListControl::Append(const std::string& text)
{
    combo.addItem(DisplayText(text), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

int CComboListControl::Count() const
{
    return combo.count();
}

std::string CComboListControl::Text(int index) const
{
    return EntryBytes(combo, index);
}

void CComboListControl::Select(int index)
{
    // An index out of range, such as the count itself, clears the selection.
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

int CComboListControl::Selected() const
{
    return combo.currentIndex();
}

std::string CComboListControl::EntryBytes(const QComboBox& combo, int index)
{
    if (index < 0 || index >= combo.count()) {
        return {};
    }
    const QVariant data = combo.itemData(index);
    // An entry added without data gives an invalid variant and falls through to its shown text.
    if (data.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = data.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return StoredText(combo.itemText(index));
}
