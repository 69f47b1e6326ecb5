/*
 * Declares an About dialog that keeps pointers to three of its controls.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    QLabel* platformNote;
    QLabel* picture;
    QPushButton* okButton;
};
