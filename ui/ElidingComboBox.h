#pragma once

#include <QComboBox>

namespace zelta {

// A drop-down list whose chosen entry, when too long for the box, shows its start and its end
// around an ellipsis: two long names that differ only at the end stay apart, and a cut name never
// reads as a whole one.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

    // The text the box shows for its current entry at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zelta
