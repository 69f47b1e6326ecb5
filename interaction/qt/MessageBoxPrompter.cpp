/*
 * Shows a modal message box and translates between the program's prompt enums and Qt's. Three
 * helpers map the icon, the button set and the default button on the way in; message then relabels
 * the buttons, runs the box and maps the clicked button back to an answer.
 */
#include "interaction/qt/MessageBoxPrompter.h"

#include "platform/qt/DisplayText.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace zelta {

const char* const MessageBoxPrompter::defaultCaption = "Верталь-Time";

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Has to name a button that boxButtons puts into the box for the same set, because Qt ignores a
// default button that the box does not contain.
QMessageBox::StandardButton defaultButton(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::YesNoDefaultNo:
        return QMessageBox::No;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        break;
    }
    return QMessageBox::Yes;
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget* parent, const QString& caption)
    : m_parent(parent), m_caption(caption.isEmpty() ? QString::fromUtf8(defaultCaption) : caption)
{
}

PromptAnswer MessageBoxPrompter::message(const std::string& text, PromptIcon icon, PromptButtons buttons)
{
    QMessageBox box(boxIcon(icon), m_caption, displayMultiLine(text), boxButtons(buttons), m_parent);
    // Without this Qt would guess the format, and a text that looks like markup would be rendered
    // as rich text.
    box.setTextFormat(Qt::PlainText);
    const struct
    {
        QMessageBox::StandardButton button;
        const char* label;
    } labels[] = {{QMessageBox::Ok, "OK"},
                  {QMessageBox::Yes, "Да"},
                  {QMessageBox::No, "Нет"},
                  {QMessageBox::Cancel, "Отмена"}};
    // The table lists the buttons of all sets; button() returns null for those this box lacks, and
    // they are skipped.
    for (const auto& [button, label] : labels) {
        if (QAbstractButton* b = box.button(button)) {
            b->setText(QString::fromUtf8(label));
        }
    }
    // The first button is the default, as in the system's own boxes, unless it would lose something.
    box.setDefaultButton(defaultButton(buttons));
    box.exec();
    // When no button was clicked, clickedButton() is null and standardButton() gives NoButton,
    // which takes the default case to the fallback answer below.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    default:
        break;
    }
    // Closed some other way.
    return leastChangeAnswer(buttons);
}

} // namespace zelta
