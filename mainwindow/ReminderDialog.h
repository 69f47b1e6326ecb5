#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ReminderDialog;
}

namespace zelta {

// The reminder that the tracker is running, or that no task is chosen. It stays above other
// windows.
class ReminderDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Reason
    {
        Working,
        NoTask
    };

    explicit ReminderDialog(Reason reason, QWidget* parent = nullptr);
    ~ReminderDialog() override;

    static const char* const workingText;
    static const char* const noTaskText;

private:
    std::unique_ptr<Ui::ReminderDialog> m_ui;
};

} // namespace zelta
