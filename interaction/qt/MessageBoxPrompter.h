#pragma once

#include "interaction/Prompter.h"

#include <QString>

class QWidget;

namespace zelta {

// The program's message boxes: a modal QMessageBox with Russian button labels and the program's
// title as caption. The text is shown as plain text, never as markup.
class MessageBoxPrompter : public Prompter
{
public:
    static const char* const defaultCaption; // "Верталь-Time"

    explicit MessageBoxPrompter(QWidget* parent = nullptr, const QString& caption = QString());

    PromptAnswer message(const std::string& text, PromptIcon icon, PromptButtons buttons) override;

private:
    QWidget* m_parent;
    QString m_caption;
};

} // namespace zelta
