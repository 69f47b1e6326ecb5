/*
 * Edits a working copy of the shortcuts in a dialog whose controls are built from a resource id.
 * The constructor takes the controls, fills the lists from the settings and connects the handlers,
 * and SelectSlot loads one shortcut into them. The handlers write into the current slot of the
 * copy and set the modified flag. Run hands the copy back only after acceptance, and the settings
 * are used here just for list entries and pictures.
 */
#include "mainwnd/EditShortcutsDlg.h"

#include "platform/Prompter.h"
#include "platform/qt/ComboListControl.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/DialogBuilder.h"
#include "ui/IconBitmap.h"
#include "ui/RGBButton.h"

#include <QComboBox>
#include <QPushButton>

// The class has its own iconCount of 20; this stops the build if the resource constant moves away
// from it.
static_assert(SHORTCUT_ICON_COUNT == 20);

namespace {

// A null bitmap becomes an empty pixmap, so callers can pass on the result of IconBitmap
// unchecked.
QPixmap Picture(const CIconBitmap* bitmap)
{
    return bitmap ? bitmap->pixmap : QPixmap();
}

// Marks the first entry whose text is exactly the stored one, or none. A near match (another
// case, or a longer name that begins with the text) would show an entry the shortcut does not hold.
void MarkEntry(QComboBox& combo, const std::string& text)
{
    CComboListControl list(combo);
    // Drops the previous slot's entry first, so a name no longer in the list shows as no
    // selection.
    list.Select(-1);
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Text(i) == text) {
            list.Select(i);
            return;
        }
    }
}

// Icon 0 has an id of its own, outside the run of the others: icon 7 is IDC_SHORTCUTS_ICON_BASE +
// 7.
int IconButtonId(int icon)
{
    return icon == 0 ? IDC_SHORTCUTS_ICON_0 : IDC_SHORTCUTS_ICON_BASE + icon;
}

} // namespace

// Keeps a reference to settings, which must outlive the dialog, but copies shortcuts.
CEditShortcutsDlg::CEditShortcutsDlg(int slot, const CShortcutSlots& shortcuts, const CSettings& settings,
                                     CPrompter& prompter, QWidget* parent)
    : CEditingDialog(prompter, parent), settings(settings), editedShortcuts(shortcuts)
{
    // Has to come before the TakeControl calls, which ask this dialog for its controls by id.
    CDialogBuilder::Build(this, IDD_SHORTCUTS);
    projectCombo = TakeControl<QComboBox>(this, IDC_SHORTCUTS_PROJECT, "projectCombo");
    taskCombo = TakeControl<QComboBox>(this, IDC_SHORTCUTS_TASK, "taskCombo");
    okButton = TakeControl<QPushButton>(this, IDOK, "okButton");
    cancelButton = TakeControl<QPushButton>(this, IDC_SHORTCUTS_CANCEL, "cancelButton");

    CComboListControl projectList(*projectCombo);
    CComboListControl taskList(*taskCombo);
    settings.FillProjectCombo(projectList, false, false);
    settings.FillTaskCombo(taskList, false, false);
    // Only the user's choice sends activated, so MarkEntry can change the selection without
    // altering the shortcut.
    connect(projectCombo, &QComboBox::activated, this, &CEditShortcutsDlg::OnProjectPicked);
    connect(taskCombo, &QComboBox::activated, this, &CEditShortcutsDlg::OnTaskPicked);

    for (int k = 0; k < iconCount; ++k) {
        CRGBButton* button = TakeControl<CRGBButton>(this, IconButtonId(k), IconButtonName(k).constData());
        iconButtons[static_cast<size_t>(k)] = button;
        button->SetBitmaps(Picture(settings.IconBitmap(k, true)), Picture(settings.IconBitmap(k, false)));
        connect(button, &QPushButton::clicked, this, [this, k] { OnIconClicked(k); });
    }
    for (int i = 0; i < shortcutCount; ++i) {
        CRGBButton* button =
            TakeControl<CRGBButton>(this, IDC_SHORTCUTS_SLOT_1 + i, SlotButtonName(i).constData());
        // Stored before ShowSlotPictures, which reaches the button through this array.
        slotButtons[static_cast<size_t>(i)] = button;
        ShowSlotPictures(i);
        connect(button, &QPushButton::clicked, this, [this, i] { SelectSlot(i); });
    }
    connect(cancelButton, &QPushButton::clicked, this, &CEditShortcutsDlg::OnCancelButton);

    // Done after all the set-up, since SelectSlot uses the lists and both button arrays. Any other
    // number leaves currentSlot at -1.
    if (slot >= 0 && slot < shortcutCount) {
        SelectSlot(slot);
    }
}

QByteArray CEditShortcutsDlg::SlotButtonName(int slot)
{
    return "slotButton" + QByteArray::number(slot);
}

QByteArray CEditShortcutsDlg::IconButtonName(int icon)
{
    return "iconButton" + QByteArray::number(icon);
}

bool CEditShortcutsDlg::Run(int slot, CShortcutSlots& shortcuts, const CSettings& settings,
                            CPrompter& prompter, QWidget* parent)
{
    CEditShortcutsDlg dialog(slot, shortcuts, settings, prompter, parent);
    // Any result but Accepted leaves the caller's shortcuts untouched.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    shortcuts = dialog.editedShortcuts;
    return true;
}

void CEditShortcutsDlg::ShowSlotPictures(int slot)
{
    // Reads the icon from the working copy, so an icon picked but not yet accepted is already
    // shown.
    const int icon = editedShortcuts[static_cast<size_t>(slot)].icon;
    slotButtons[static_cast<size_t>(slot)]->SetBitmaps(Picture(settings.IconBitmap(icon, true)),
                                                       Picture(settings.IconBitmap(icon, false)));
}

void CEditShortcutsDlg::SelectSlot(int slot)
{
    // An unknown slot is ignored and the current one stays selected.
    if (slot < 0 || slot >= shortcutCount) {
        return;
    }
    for (int i = 0; i < shortcutCount; ++i) {
        // Marks the chosen button and unmarks the others, whatever the click itself toggled.
        slotButtons[static_cast<size_t>(i)]->SetChecked(i == slot);
    }
    currentSlot = slot;
    // The controls are loaded from the copy, so earlier edits to this slot reappear when the user
    // returns to it.
    const CShortcut& shortcut = editedShortcuts[static_cast<size_t>(slot)];
    MarkEntry(*projectCombo, shortcut.project);
    MarkEntry(*taskCombo, shortcut.task);
    SelectIcon(shortcut.icon);
}

void CEditShortcutsDlg::SelectIcon(int icon)
{
    // An icon outside 0 to 19 matches no box and leaves them all unmarked.
    for (int k = 0; k < iconCount; ++k) {
        iconButtons[static_cast<size_t>(k)]->SetChecked(k == icon);
    }
}

void CEditShortcutsDlg::OnIconClicked(int icon)
{
    // The click toggled the box; the boxes show the current shortcut's icon whatever the toggle did.
    if (!HasSlot()) {
        // No shortcut can take the icon, so the clicked box is cleared again and modified stays as
        // it was.
        SelectIcon(-1);
        return;
    }
    SelectIcon(icon);
    // The copy is updated before ShowSlotPictures, which takes the icon from there.
    editedShortcuts[static_cast<size_t>(currentSlot)].icon = icon;
    ShowSlotPictures(currentSlot);
    slotButtons[static_cast<size_t>(currentSlot)]->SetChecked(true);
    modified = true;
}

void CEditShortcutsDlg::OnProjectPicked()
{
    // Ignored until a slot is chosen; currentSlot is used as an array index below.
    if (HasSlot()) {
        editedShortcuts[static_cast<size_t>(currentSlot)].project =
            CComboListControl::EntryBytes(*projectCombo, projectCombo->currentIndex());
        modified = true;
    }
}

void CEditShortcutsDlg::OnTaskPicked()
{
    // Stores the task alone, so a shortcut can for a time hold a new task with its old project.
    if (HasSlot()) {
        editedShortcuts[static_cast<size_t>(currentSlot)].task =
            CComboListControl::EntryBytes(*taskCombo, taskCombo->currentIndex());
        modified = true;
    }
}

void CEditShortcutsDlg::OnCancelButton()
{
    // Run sees Rejected and returns false, so the working copy goes away with the dialog.
    done(Rejected);
}
