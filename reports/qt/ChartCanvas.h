#pragma once

#include "reports/qt/ChartScene.h"

#include <QWidget>

namespace zelta {

// The chart at its own size; over a bar, the tip names the project, the day, the tasks and their
// minutes.
class ChartCanvas : public QWidget
{
    Q_OBJECT

public:
    ChartCanvas(ChartScene scene, QWidget* parent = nullptr);

    const ChartScene& scene() const { return m_scene; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ChartScene m_scene;
};

} // namespace zelta
