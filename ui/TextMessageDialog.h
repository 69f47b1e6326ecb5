#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

// A long message in a scrolling text box under a caption of the caller's choice.
class TextMessageDialog : public QDialog
{
    Q_OBJECT

public:
    // Both texts are stored 8-bit text; CR LF breaks lines.
    TextMessageDialog(const std::string& caption, const std::string& text, QWidget* parent = nullptr);

private:
    QPlainTextEdit* m_messageEdit;
};
