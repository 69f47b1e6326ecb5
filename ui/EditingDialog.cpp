#include "ui/EditingDialog.h"

#include "platform/Prompter.h"

CEditingDialog::CEditingDialog(CPrompter& prompter, QWidget* parent) : QDialog(parent), prompter(prompter) {}

void CEditingDialog::reject()
{
    if (!modified) {
        done(QDialog::Rejected);
        return;
    }
    switch (prompter.Message("Сохранить изменения?", PromptIcon::None, PromptButtons::YesNoCancel)) {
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
