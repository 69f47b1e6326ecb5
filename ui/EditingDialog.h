#pragma once

#include <QDialog>

class CPrompter;

// A dialog that edits something and remembers whether it changed it. Escape and the close box
// then ask "Сохранить изменения?": Yes keeps the changes, No drops them, Cancel stays. A button
// that cancels outright calls done(Rejected) and never asks.
class CEditingDialog : public QDialog
{
    Q_OBJECT

public:
    CEditingDialog(CPrompter& prompter, QWidget* parent);

    bool Modified() const { return modified; }
    void reject() override;

protected:
    CPrompter& prompter;
    bool modified = false;
};
