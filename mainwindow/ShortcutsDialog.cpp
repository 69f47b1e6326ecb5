/*
 * Lets the user edit a working copy of the shortcuts, one slot at a time. The constructor fills
 * the lists and creates the buttons; selectSlot then loads a slot's project, task and icon into
 * the controls. Picks and icon clicks write straight into the current slot of the copy and mark
 * the dialog modified, so changing slots needs no separate saving step. run copies the result back
 * to the caller only when the dialog is accepted.
 */
#include "mainwindow/ShortcutsDialog.h"

#include "interaction/Prompter.h"
#include "interaction/qt/ComboListControl.h"
#include "resources/ResourceIds.h"
#include "settings/Choices.h"
#include "ui/DialogButtons.h"
#include "ui/PictureToggleButton.h"
#include "ui/ShortcutIcons.h"

#include "ui_ShortcutsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

namespace zelta {

namespace {

// The pictures are 16 pixels square; the boxes leave a frame around them.
constexpr QSize slotButtonSize(32, 21);
constexpr QSize iconButtonSize(21, 21);
// Icon k stands in row k / 10 and column k % 10, so icon 13 is in row 1, column 3.
constexpr int iconsPerRow = 10;

// Marks the first entry whose text is exactly the stored one, or none. A near match (another
// case, or a longer name that begins with the text) would show an entry the shortcut does not hold.
void markEntry(QComboBox& combo, const std::string& text)
{
    ComboListControl list(combo);
    // Cleared first, so a text missing from the list leaves no entry marked instead of the
    // previous slot's.
    list.select(-1);
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i) == text) {
            list.select(i);
            return;
        }
    }
}

} // namespace

ShortcutsDialog::ShortcutsDialog(int slot, const ShortcutSlots& shortcuts, const Choices& choices,
                                 const ShortcutIcons& icons, Prompter& prompter, QWidget* parent)
    : EditingDialog(prompter, parent), m_ui(std::make_unique<Ui::ShortcutsDialog>()), m_icons(icons),
      m_editedShortcuts(shortcuts)
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    m_projectCombo = m_ui->projectCombo;
    m_taskCombo = m_ui->taskCombo;
    m_cancelButton = m_ui->buttonBox->button(QDialogButtonBox::Cancel);

    ComboListControl projectList(*m_projectCombo);
    ComboListControl taskList(*m_taskCombo);
    choices.fillProjectCombo(projectList, ComboSelection::Previous, RecentEntries::Hidden);
    choices.fillTaskCombo(taskList, ComboSelection::Previous, RecentEntries::Hidden);
    // activated is sent for the user's choice only, so the marking done by selectSlot does not
    // come back here as an edit.
    connect(m_projectCombo, &QComboBox::activated, this, &ShortcutsDialog::onProjectPicked);
    connect(m_taskCombo, &QComboBox::activated, this, &ShortcutsDialog::onTaskPicked);

    for (int k = 0; k < shortcutIconCount; ++k) {
        // The parent widget owns the button; the array keeps a plain pointer for later updates.
        auto* button = new PictureToggleButton(m_ui->iconBox);
        button->setObjectName(QString::fromLatin1(iconButtonName(k)));
        button->setFixedSize(iconButtonSize);
        m_ui->iconsLayout->addWidget(button, k / iconsPerRow, k % iconsPerRow);
        m_iconButtons[static_cast<size_t>(k)] = button;
        button->setBitmaps(icons.pixmap(k, IconShade::Colour), icons.pixmap(k, IconShade::Grey));
        // k is captured by value, so the handler keeps its own icon number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, k] { onIconClicked(k); });
    }
    // The slots stand in a row in the middle, as the main window's shortcut buttons do.
    m_ui->slotsLayout->addStretch();
    for (int i = 0; i < shortcutCount; ++i) {
        auto* button = new PictureToggleButton(this);
        button->setObjectName(QString::fromLatin1(slotButtonName(i)));
        button->setFixedSize(slotButtonSize);
        m_ui->slotsLayout->addWidget(button);
        m_slotButtons[static_cast<size_t>(i)] = button;
        // Looks the button up in m_slotButtons, so it has to follow the assignment above.
        showSlotPictures(i);
        connect(button, &QPushButton::clicked, this, [this, i] { selectSlot(i); });
    }
    // Balances the stretch added before the row; without it the buttons would sit at the right.
    m_ui->slotsLayout->addStretch();
    connect(m_cancelButton, &QPushButton::clicked, this, &ShortcutsDialog::onCancelClicked);

    // Comes last because selectSlot needs the filled lists and both complete button arrays.
    if (slot >= 0 && slot < shortcutCount) {
        selectSlot(slot);
    }
}

// The form type is complete only here, and unique_ptr needs that to delete it.
ShortcutsDialog::~ShortcutsDialog() = default;

QByteArray ShortcutsDialog::slotButtonName(int slot)
{
    return "slotButton" + QByteArray::number(slot);
}

QByteArray ShortcutsDialog::iconButtonName(int icon)
{
    return "iconButton" + QByteArray::number(icon);
}

bool ShortcutsDialog::run(int slot, ShortcutSlots& shortcuts, const Choices& choices,
                          const ShortcutIcons& icons, Prompter& prompter, QWidget* parent,
                          const std::string& changesFile)
{
    // The constructor copies shortcuts, so edits in the dialog do not touch the caller's object
    // while it is open.
    ShortcutsDialog dialog(slot, shortcuts, choices, icons, prompter, parent);
    dialog.setChangesFile(changesFile);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    shortcuts = dialog.m_editedShortcuts;
    return true;
}

// Writes the whole working copy, not just the changed slots. Slot 2 with icon 5 gives the lines
// "2proj=", "2task=" and "2img=5", with the names after the first two.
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
    m_slotButtons[static_cast<size_t>(slot)]->setBitmaps(m_icons.pixmap(icon, IconShade::Colour),
                                                         m_icons.pixmap(icon, IconShade::Grey));
}

void ShortcutsDialog::selectSlot(int slot)
{
    // A number out of range changes nothing: the earlier slot stays current and its marks stay.
    if (slot < 0 || slot >= shortcutCount) {
        return;
    }
    for (int i = 0; i < shortcutCount; ++i) {
        // Sets the clicked button too, so clicking the current slot again cannot leave it
        // unmarked.
        m_slotButtons[static_cast<size_t>(i)]->showChecked(i == slot);
    }
    // From here on, picks and icon clicks go to this slot.
    m_currentSlot = slot;
    const Shortcut& shortcut = m_editedShortcuts[static_cast<size_t>(slot)];
    markEntry(*m_projectCombo, shortcut.project);
    markEntry(*m_taskCombo, shortcut.task);
    selectIcon(shortcut.icon);
}

void ShortcutsDialog::selectIcon(int icon)
{
    // Exactly one box is marked for a valid icon; a number matching no box, such as -1, clears
    // them all.
    for (int k = 0; k < shortcutIconCount; ++k) {
        m_iconButtons[static_cast<size_t>(k)]->showChecked(k == icon);
    }
}

void ShortcutsDialog::onIconClicked(int icon)
{
    // The click toggled the box; the boxes show the current shortcut's icon whatever the toggle did.
    if (!hasSlot()) {
        // With no slot chosen there is nothing to store, so the toggle is undone and the dialog is
        // not marked modified.
        selectIcon(-1);
        return;
    }
    selectIcon(icon);
    m_editedShortcuts[static_cast<size_t>(m_currentSlot)].icon = icon;
    // The slot button shows the icon held in the copy, so it is redrawn after the copy has
    // changed.
    showSlotPictures(m_currentSlot);
    m_slotButtons[static_cast<size_t>(m_currentSlot)]->showChecked(true);
    setModified();
}

void ShortcutsDialog::onProjectPicked()
{
    // Without a current slot the pick is dropped, as there is no shortcut to hold it.
    if (hasSlot()) {
        m_editedShortcuts[static_cast<size_t>(m_currentSlot)].project =
            ComboListControl::entryBytes(*m_projectCombo, m_projectCombo->currentIndex());
        setModified();
    }
}

void ShortcutsDialog::onTaskPicked()
{
    // Changes only the task; the slot's project and icon stay as they are.
    if (hasSlot()) {
        m_editedShortcuts[static_cast<size_t>(m_currentSlot)].task =
            ComboListControl::entryBytes(*m_taskCombo, m_taskCombo->currentIndex());
        setModified();
    }
}

void ShortcutsDialog::onCancelClicked()
{
    // Ends with Rejected, which makes run return false and leave the caller's shortcuts alone.
    done(Rejected);
}

} // namespace zelta
