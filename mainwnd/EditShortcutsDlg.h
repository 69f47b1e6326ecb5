#pragma once

#include "settings/Shortcut.h"

#include "ui/EditingDialog.h"

#include <QByteArray>

#include <array>

class CPrompter;
class CRGBButton;
class CSettings;
class QComboBox;
class QPushButton;

// Edits copies of the seven shortcuts: a row of slot buttons chooses the shortcut, two lists give
// its project and task from the dictionaries, twenty picture boxes its icon. Nothing reaches the
// settings from here; the caller takes the copies back after OK.
class CEditShortcutsDlg : public CEditingDialog
{
    Q_OBJECT

public:
    // Opens on slot (0..6; any other number opens with no shortcut chosen) over the given copies.
    CEditShortcutsDlg(int slot, const CShortcutSlots& shortcuts, const CSettings& settings,
                      CPrompter& prompter, QWidget* parent = nullptr);

    // Runs the editor modally over shortcuts; true for OK, and shortcuts then hold the edited copies.
    // Otherwise shortcuts are left as they were.
    static bool Run(int slot, CShortcutSlots& shortcuts, const CSettings& settings, CPrompter& prompter,
                    QWidget* parent = nullptr);

    const CShortcutSlots& EditedShortcuts() const { return editedShortcuts; }
    int CurrentSlot() const { return currentSlot; }

    void SelectSlot(int slot);
    void SelectIcon(int icon);

    // Object names of slot button slot (0..6) and of icon box icon (0..19), as tests find them.
    static QByteArray SlotButtonName(int slot);
    static QByteArray IconButtonName(int icon);

private:
    void OnIconClicked(int icon);
    void OnProjectPicked();
    void OnTaskPicked();
    void OnCancelButton();
    void ShowSlotPictures(int slot);
    bool HasSlot() const { return currentSlot >= 0 && currentSlot < shortcutCount; }

    const CSettings& settings;
    QComboBox* projectCombo = nullptr;
    QComboBox* taskCombo = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    CShortcutSlots editedShortcuts;
    std::array<CRGBButton*, shortcutCount> slotButtons{};
    int currentSlot = -1;
    static constexpr int iconCount = 20;
    std::array<CRGBButton*, iconCount> iconButtons{};
};
