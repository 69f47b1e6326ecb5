#pragma once

#include "platform/ListControl.h"

#include <QString>

class QComboBox;

// CListControl over a QComboBox it does not own. Each entry keeps the bytes it was added with as
// item data, so a picked entry gives back exactly those bytes, whatever they look like on screen.
class CComboListControl : public CListControl
{
public:
    explicit CComboListControl(QComboBox& combo) : combo(combo) {}

    void RemoveAll() override;
    void Append(const std::string& text) override;
    int Count() const override;
    std::string Text(int index) const override;
    void Select(int index) override;
    int Selected() const override;

    // The stored bytes of an entry of any combo box: its item data, or the shown text as UTF-8
    // for entries added without it.
    static std::string EntryBytes(const QComboBox& combo, int index);

private:
    QComboBox& combo;
};
