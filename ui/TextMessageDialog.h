#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TextMessageDialog;
}

namespace zelta {

// A long message in a scrolling text box under a caption of the caller's choice.
class TextMessageDialog : public QDialog
{
    Q_OBJECT

public:
    // Both texts are stored 8-bit text; CR LF breaks lines.
    TextMessageDialog(const std::string& caption, const std::string& text, QWidget* parent = nullptr);
    ~TextMessageDialog() override;

private:
    std::unique_ptr<Ui::TextMessageDialog> m_ui;
};

} // namespace zelta
