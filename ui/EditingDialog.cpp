#include "ui/EditingDialog.h"

#include "platform/Prompter.h"

EditingDialog::EditingDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), m_prompter(prompter) {}

void EditingDialog::reject()
{
    if (!m_modified) {
        done(QDialog::Rejected);
        return;
    }
    switch (m_prompter.message("Сохранить изменения?", PromptIcon::None, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        accept();
        break;
    case PromptAnswer::No:
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}
