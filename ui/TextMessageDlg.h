#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

// A long message in a scrolling text box under a caption of the caller's choice.
class CTextMessageDlg : public QDialog
{
    Q_OBJECT

public:
    // Both texts are stored 8-bit text; CR LF breaks lines.
    CTextMessageDlg(const std::string& caption, const std::string& text, QWidget* parent = nullptr);

private:
    QPlainTextEdit* messageEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
