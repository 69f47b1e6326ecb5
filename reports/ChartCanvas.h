#pragma once

#include "reports/ChartScene.h"

#include <QWidget>

// The chart at its own size; over a bar, the tip names the project, the day, the tasks and their
// minutes.
class CChartCanvas : public QWidget
{
    Q_OBJECT

public:
    CChartCanvas(CChartScene scene, QWidget* parent = nullptr);

    const CChartScene& Scene() const { return scene; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CChartScene scene;
};
