#pragma once

#include <QPushButton>

namespace zelta {

// A caption button: a cross (exit) or a low bar (hide) in a one-pixel raised frame.
class HeaderButton : public QPushButton
{
    Q_OBJECT

public:
    enum class Role
    {
        Minimize,
        Close
    };

    explicit HeaderButton(Role role, QWidget* parent = nullptr);

    Role role() const { return m_role; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Role m_role;
};

} // namespace zelta
