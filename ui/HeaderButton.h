#pragma once

#include <QPushButton>

// A caption button: a cross (exit) or a low bar (hide) in a one-pixel raised frame.
class CHeaderButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CHeaderButton(bool isClose, QWidget* parent = nullptr);

    bool IsClose() const { return isClose; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isClose;
};
