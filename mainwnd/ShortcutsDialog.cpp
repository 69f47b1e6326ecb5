/*
 * Edits the shortcut slots on a private copy, m_editedShortcuts, which run hands back to the
 * caller only when the dialog is accepted. Selecting a slot loads its project, task and icon into
 * the controls; a later pick in a combo box or icon row is written at once to the current slot of
 * the copy and sets m_modified. Picks made while no slot is current change nothing in the copy.
 */
#include "mainwnd/ShortcutsDialog.h"

#include "platform/Prompter.h"
#include "platform/qt/ComboListControl.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/DialogBuilder.h"
#include "ui/IconBitmap.h"
#include "ui/PictureToggleButton.h"

#include <QComboBox>
#include <QPushButton>

static_assert(SHORTCUT_ICON_COUNT == 20);

namespace {

// An icon without a bitmap gives an empty pixmap, so callers can pass the result of iconBitmap on
// without testing it.
QPixmap picture(const IconBitmap* bitmap)
{
    return bitmap ? bitmap->pixmap : QPixmap();
}

// Marks the first entry whose text is exactly the stored one, or none. A near match (another
// case, or a longer name that begins with the text) would show an entry the shortcut does not hold.
void markEntry(QComboBox& combo, const std::string& text)
{
    ComboListControl list(combo);
    // The old selection is cleared first, so a text that is not in the list leaves the box without
    // a choice instead of showing the previous slot's entry.
    list.select(-1);
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i) == text) {
            list.select(i);
            return;
        }
    }
}

} // namespace

ShortcutsDialog::ShortcutsDialog(int slot, const ShortcutSlots& shortcuts, const Settings& settings,
                                 Prompter& prompter, QWidget* parent)
    : EditingDialog(prompter, parent), m_settings(settings), m_editedShortcuts(shortcuts)
{
    DialogBuilder::build(this, IDD_SHORTCUTS);
    m_projectCombo = takeControl<QComboBox>(this, IDC_SHORTCUTS_PROJECT, "projectCombo");
    m_taskCombo = takeControl<QComboBox>(this, IDC_SHORTCUTS_TASK, "taskCombo");
    takeControl<QPushButton>(this, IDOK, "okButton");
    m_cancelButton = takeControl<QPushButton>(this, IDC_SHORTCUTS_CANCEL, "cancelButton");

    ComboListControl projectList(*m_projectCombo);
    ComboListControl taskList(*m_taskCombo);
    // The lists must be filled before selectSlot runs at the end of the constructor, because
    // markEntry can only find names that are already in them.
    settings.fillProjectCombo(projectList, false, false);
    settings.fillTaskCombo(taskList, false, false);
    // The activated signal comes from the user's picks only. The selections markEntry makes while
    // a slot is loaded therefore neither rewrite the shortcut nor mark the dialog as modified.
    connect(m_projectCombo, &QComboBox::activated, this, &ShortcutsDialog::onProjectPicked);
    connect(m_taskCombo, &QComboBox::activated, this, &ShortcutsDialog::onTaskPicked);

    for (int k = 0; k < iconCount; ++k) {
        PictureToggleButton* button =
            takeControl<PictureToggleButton>(this, shortcutIconBoxId(k), iconButtonName(k).constData());
        m_iconButtons[static_cast<size_t>(k)] = button;
        button->setBitmaps(picture(settings.iconBitmap(k, true)), picture(settings.iconBitmap(k, false)));
        connect(button, &QPushButton::clicked, this, [this, k] { onIconClicked(k); });
    }
    for (int i = 0; i < shortcutCount; ++i) {
        // The slot buttons need consecutive control numbers: slot 2 is IDC_SHORTCUTS_SLOT_1 + 2
        // and is named "slotButton2".
        PictureToggleButton* button =
            takeControl<PictureToggleButton>(this, IDC_SHORTCUTS_SLOT_1 + i, slotButtonName(i).constData());
        m_slotButtons[static_cast<size_t>(i)] = button;
        showSlotPictures(i);
        connect(button, &QPushButton::clicked, this, [this, i] { selectSlot(i); });
    }
    connect(m_cancelButton, &QPushButton::clicked, this, &ShortcutsDialog::onCancelButton);

    // Runs last because selectSlot touches both button rows and both boxes. A slot out of range
    // selects nothing, and the user then has to click a slot before edits count.
    if (slot >= 0 && slot < shortcutCount) {
        selectSlot(slot);
    }
}

QByteArray ShortcutsDialog::slotButtonName(int slot)
{
    return "slotButton" + QByteArray::number(slot);
}

QByteArray ShortcutsDialog::iconButtonName(int icon)
{
    return "iconButton" + QByteArray::number(icon);
}

bool ShortcutsDialog::run(int slot, ShortcutSlots& shortcuts, const Settings& settings, Prompter& prompter,
                          QWidget* parent, const std::string& changesFile)
{
    ShortcutsDialog dialog(slot, shortcuts, settings, prompter, parent);
    dialog.setChangesFile(changesFile);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Reached only after acceptance; on any other result the caller's shortcuts stay as they were.
    shortcuts = dialog.m_editedShortcuts;
    return true;
}

// Writes the edited copy as text in profile form, with every slot included whether changed or not.
// Slot 0 with project A, task B and icon 3 becomes the lines "0proj=A", "0task=B" and "0img=3"
// under the [Shortcut] heading.
std::string ShortcutsDialog::unsavedText() const
{
    std::string text = "[Shortcut]\n";
    for (int i = 0; i < shortcutCount; ++i) {
        const Shortcut& shortcut = m_editedShortcuts[static_cast<size_t>(i)];
        const std::string slot = std::to_string(i);
        text += slot + "proj=" + shortcut.project + "\n" + slot + "task=" + shortcut.task + "\n" + slot +
                "img=" + std::to_string(shortcut.icon) + "\n";
    }
    return text;
}

void ShortcutsDialog::showSlotPictures(int slot)
{
    const int icon = m_editedShortcuts[static_cast<size_t>(slot)].icon;
    m_slotButtons[static_cast<size_t>(slot)]->setBitmaps(picture(m_settings.iconBitmap(icon, true)),
                                                         picture(m_settings.iconBitmap(icon, false)));
}

void ShortcutsDialog::selectSlot(int slot)
{
    if (slot < 0 || slot >= shortcutCount) {
        return;
    }
    for (int i = 0; i < shortcutCount; ++i) {
        // Every button is set, not just the old and new one, so exactly one stays checked even
        // when a click has just toggled the current slot's button off.
        m_slotButtons[static_cast<size_t>(i)]->showChecked(i == slot);
    }
    m_currentSlot = slot;
    const Shortcut& shortcut = m_editedShortcuts[static_cast<size_t>(slot)];
    markEntry(*m_projectCombo, shortcut.project);
    markEntry(*m_taskCombo, shortcut.task);
    selectIcon(shortcut.icon);
}

// An icon number that matches no box, such as -1, leaves all the boxes unchecked.
void ShortcutsDialog::selectIcon(int icon)
{
    for (int k = 0; k < iconCount; ++k) {
        m_iconButtons[static_cast<size_t>(k)]->showChecked(k == icon);
    }
}

void ShortcutsDialog::onIconClicked(int icon)
{
    // The click toggled the box; the boxes show the current shortcut's icon whatever the toggle did.
    if (!hasSlot()) {
        selectIcon(-1);
        return;
    }
    selectIcon(icon);
    m_editedShortcuts[static_cast<size_t>(m_currentSlot)].icon = icon;
    showSlotPictures(m_currentSlot);
    m_slotButtons[static_cast<size_t>(m_currentSlot)]->showChecked(true);
    m_modified = true;
}

void ShortcutsDialog::onProjectPicked()
{
    if (hasSlot()) {
        m_editedShortcuts[static_cast<size_t>(m_currentSlot)].project =
            ComboListControl::entryBytes(*m_projectCombo, m_projectCombo->currentIndex());
        m_modified = true;
    }
}

void ShortcutsDialog::onTaskPicked()
{
    if (hasSlot()) {
        m_editedShortcuts[static_cast<size_t>(m_currentSlot)].task =
            ComboListControl::entryBytes(*m_taskCombo, m_taskCombo->currentIndex());
        m_modified = true;
    }
}

void ShortcutsDialog::onCancelButton()
{
    // Closes with Rejected directly, without going through reject(), so run returns false and the
    // edited copy is dropped.
    done(Rejected);
}
