#pragma once

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class InactivityDialog;
}

namespace zelta {

class IdleSource;

// Warns that the user has been away; optionally counts down to the program's automatic end.
// Ends with Rejected when the user closes it and with Accepted when the countdown ran out.
class InactivityDialog : public QDialog
{
    Q_OBJECT

public:
    // lastInputTick: the idle library's last input, read just before the dialog was made.
    // exitDelay: milliseconds to the automatic end, 0 for none.
    InactivityDialog(IdleSource& idle, std::uint32_t lastInputTick, std::uint32_t exitDelay,
                     QWidget* parent = nullptr);
    ~InactivityDialog() override;

    // Timer 127: the countdown and the text.
    void onCountdownTimer();
    const std::string& message() const { return m_message; }
    bool countdownRunning() const { return m_countdownTimer.isActive(); }

public slots:
    void reject() override;

private:
    void updateMessage();

    std::unique_ptr<Ui::InactivityDialog> m_ui;
    IdleSource& m_idle;
    std::string m_message;
    std::uint32_t m_lastInputTick;
    std::uint32_t m_exitDelay;
    std::uint32_t m_openTick;
    QTimer m_countdownTimer;
};

} // namespace zelta
