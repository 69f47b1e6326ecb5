#pragma once

#include <QColor>
#include <QLabel>

namespace zelta {

// A static text with its own text colour, background colour and weight. Horizontal alignment comes
// from the label's alignment; a label aligned to the vertical centre draws one line there, any
// other wraps words from the top.
class ColorLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ColorLabel(QWidget* parent = nullptr);

    void setBold(bool bold);
    void setTextColour(const QColor& colour);
    void setBackColour(const QColor& colour);

    QColor textColour() const { return m_textColour; }
    QColor backColour() const { return m_backColour; }
    bool isBold() const { return m_bold; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_textColour;
    QColor m_backColour;
    bool m_bold = false;
};

} // namespace zelta
