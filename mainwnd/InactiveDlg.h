#pragma once

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <string>

class CIdleSource;
class QLabel;
class QPushButton;

// Warns that the user has been away; optionally counts down to the program's automatic end.
// Ends with Rejected when the user closes it and with Accepted when the countdown ran out.
class CInactiveDlg : public QDialog
{
    Q_OBJECT

public:
    // lastInputTick: the idle library's last input, read just before the dialog was made.
    // exitDelay: milliseconds to the automatic end, 0 for none.
    CInactiveDlg(CIdleSource& idle, std::uint32_t lastInputTick, std::uint32_t exitDelay,
                 QWidget* parent = nullptr);

    // Timer 127: the countdown and the text.
    void OnTimer();
    const std::string& Message() const { return message; }
    bool CountdownRunning() const { return countdownTimer.isActive(); }

public slots:
    void reject() override;

private:
    void UpdateMessage();

    CIdleSource& idle;
    std::string message;
    std::uint32_t lastInputTick;
    std::uint32_t exitDelay;
    std::uint32_t openTick;
    QTimer countdownTimer;
    QLabel* text;
    QPushButton* closeButton;
};
