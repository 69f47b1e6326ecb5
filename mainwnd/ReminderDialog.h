#pragma once

#include <QDialog>

class QLabel;

// The reminder that the tracker is running, or that no task is chosen.
class ReminderDialog : public QDialog
{
    Q_OBJECT

public:
    ReminderDialog(bool working, QWidget* parent = nullptr);

    static const char* const WORKING_TEXT;
    static const char* const NO_TASK_TEXT;

private:
    QLabel* m_text;
};
