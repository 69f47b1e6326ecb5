#pragma once

#include <QDialog>

class Prompter;

// A dialog that edits something and remembers whether it changed it. Escape and the close box
// then ask "Сохранить изменения?": Yes keeps the changes, No drops them, Cancel stays. A button
// that cancels outright calls done(Rejected) and never asks.
class EditingDialog : public QDialog
{
    Q_OBJECT

public:
    EditingDialog(Prompter& prompter, QWidget* parent);

    bool modified() const { return m_modified; }
    void reject() override;

protected:
    Prompter& m_prompter;
    bool m_modified = false;
};
