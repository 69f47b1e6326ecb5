#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

private:
    QLabel* m_platformNote;
    QLabel* m_picture;
    QPushButton* m_okButton;
};
