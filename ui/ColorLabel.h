#pragma once

#include <QColor>
#include <QLabel>

// A static text with its own text colour, background colour and weight. Horizontal alignment comes
// from the label's alignment; a label aligned to the vertical centre draws one line there, any
// other wraps words from the top.
class CColorLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CColorLabel(QWidget* parent = nullptr);

    void SetBold(bool bold, bool redraw);
    void SetTextColour(const QColor& colour, bool redraw);
    void SetBackColour(const QColor& colour, bool redraw);

    QColor TextColour() const { return textColour; }
    QColor BackColour() const { return backColour; }
    bool IsBold() const { return bold; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColour;
    QColor backColour;
    bool bold = false;
};
