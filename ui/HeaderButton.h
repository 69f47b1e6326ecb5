#pragma once

#include <QPushButton>

// A caption button: a cross (exit) or a low bar (hide) in a one-pixel raised frame.
class HeaderButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HeaderButton(bool isClose, QWidget* parent = nullptr);

    bool isClose() const { return m_isClose; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isClose;
};
