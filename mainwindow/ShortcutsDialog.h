#pragma once

#include "resources/ResourceIds.h"
#include "settings/Shortcut.h"

#include "ui/EditingDialog.h"

#include <QByteArray>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class ShortcutsDialog;
}

namespace zelta {

class Choices;
class Prompter;
class PictureToggleButton;
class ShortcutIcons;

// Edits copies of the seven shortcuts: a row of slot buttons chooses the shortcut, two lists give
// its project and task from the dictionaries, twenty picture boxes its icon. Nothing reaches the
// settings from here; the caller takes the copies back after OK.
class ShortcutsDialog : public EditingDialog
{
    Q_OBJECT

public:
    // Opens on slot (0..6; any other number opens with no shortcut chosen) over the given copies.
    ShortcutsDialog(int slot, const ShortcutSlots& shortcuts, const Choices& choices,
                    const ShortcutIcons& icons, Prompter& prompter, QWidget* parent = nullptr);
    ~ShortcutsDialog() override;

    // Runs the editor modally over shortcuts; true for OK, and shortcuts then hold the edited copies.
    // Otherwise shortcuts are left as they were. changesFile: the profile's file (see EditingDialog).
    static bool run(int slot, ShortcutSlots& shortcuts, const Choices& choices, const ShortcutIcons& icons,
                    Prompter& prompter, QWidget* parent = nullptr,
                    const std::string& changesFile = std::string());

    const ShortcutSlots& editedShortcuts() const { return m_editedShortcuts; }
    int currentSlot() const { return m_currentSlot; }

    void selectSlot(int slot);
    void selectIcon(int icon);

    // Object names of slot button slot (0..6) and of icon box icon (0..19), as tests find them.
    static QByteArray slotButtonName(int slot);
    static QByteArray iconButtonName(int icon);

protected:
    // The profile's shortcut section, as the settings store it.
    std::string unsavedText() const override;

private:
    void onIconClicked(int icon);
    void onProjectPicked();
    void onTaskPicked();
    void onCancelClicked();
    void showSlotPictures(int slot);
    bool hasSlot() const { return m_currentSlot >= 0 && m_currentSlot < shortcutCount; }

    std::unique_ptr<Ui::ShortcutsDialog> m_ui;
    const ShortcutIcons& m_icons;
    QComboBox* m_projectCombo = nullptr;
    QComboBox* m_taskCombo = nullptr;
    QPushButton* m_cancelButton = nullptr;
    ShortcutSlots m_editedShortcuts;
    std::array<PictureToggleButton*, shortcutCount> m_slotButtons{};
    int m_currentSlot = -1;
    std::array<PictureToggleButton*, shortcutIconCount> m_iconButtons{};
};

} // namespace zelta
