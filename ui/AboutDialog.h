#pragma once

#include <QDialog>

class QLabel;

// The About box.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

private:
    QLabel* m_platformNote;
    QLabel* m_picture;
};
