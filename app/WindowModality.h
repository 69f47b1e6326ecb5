#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zelta {

// Keeps the tray icon answering while dialogs are open. A Qt dialog run with exec() is modal to the
// whole application, which also blocks the tray icon's own window. This filter turns each such
// window, as it is shown, into one modal to its chain only: the window below it (the modal window
// open before it, else the main window) becomes its transient parent, so it blocks that chain down
// to the main window and nothing beside it.
class WindowModality : public QObject
{
    Q_OBJECT

public:
    explicit WindowModality(QObject* parent = nullptr);

    // The window at the bottom of every chain; until there is one, dialogs stay application-modal.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace zelta
