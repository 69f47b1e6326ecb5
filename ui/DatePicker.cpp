#include "ui/DatePicker.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLocale>
#include <QScreen>

#include <algorithm>

namespace zelta {

namespace {

// Moves the calendar's window as it is shown. The show event comes before the window appears, so
// the move takes effect on every platform.
class CalendarPlacer : public QObject
{
public:
    CalendarPlacer(QDateEdit& picker, QWidget& popup) : QObject(&picker), m_picker(picker), m_popup(popup)
    {
        popup.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_popup && event->type() == QEvent::Show) {
            int x = m_picker.mapToGlobal(QPoint(m_picker.width(), 0)).x() - m_popup.width();
            if (const QScreen* screen = m_picker.screen()) {
                x = std::max(x, screen->availableGeometry().left());
            }
            m_popup.move(x, m_popup.y());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit& m_picker;
    QWidget& m_popup;
};

} // namespace

void setUpDatePicker(QDateEdit& picker)
{
    picker.setCalendarPopup(true);
    picker.setDisplayFormat(QLocale(QLocale::Russian).dateFormat(QLocale::ShortFormat));
    new CalendarPlacer(picker, *picker.calendarWidget()->window());
}

} // namespace zelta
