#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The reminder that the tracker is running, or that no task is chosen.
class CWorkingDlg : public QDialog
{
    Q_OBJECT

public:
    CWorkingDlg(bool working, QWidget* parent = nullptr);

    static const char* const WORKING_TEXT;
    static const char* const NO_TASK_TEXT;

private:
    QLabel* text;
    QPushButton* closeButton;
};
