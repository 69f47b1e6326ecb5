#pragma once

#include "interaction/ListControl.h"

#include <QString>

class QComboBox;

namespace zelta {

// ListControl over a QComboBox it does not own. Each entry keeps the bytes it was added with as
// item data, so a picked entry gives back exactly those bytes, whatever they look like on screen.
class ComboListControl : public ListControl
{
public:
    explicit ComboListControl(QComboBox& combo) : m_combo(combo) {}

    void removeAll() override;
    void append(const std::string& text) override;
    int count() const override;
    std::string text(int index) const override;
    void select(int index) override;
    int selected() const override;

    // The stored bytes of an entry of any combo box: its item data, or the shown text as UTF-8
    // for entries added without it.
    static std::string entryBytes(const QComboBox& combo, int index);

private:
    QComboBox& m_combo;
};

} // namespace zelta
