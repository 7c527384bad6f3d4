/*
 * Logs, under the application debug category, the milliseconds from watch to the end of the
 * widget's first painted frame, then deletes itself. The filter removes itself at the first Paint
 * event.
 */
#include "app/FirstFrameLog.h"

#include "app/AppLog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void FirstFrameLog::watch(QWidget *widget)
{
    // With debug output off no object is created, so the widget is not filtered at all.
    if (lcApp().isDebugEnabled())
        new FirstFrameLog(widget);
}

FirstFrameLog::FirstFrameLog(QWidget *widget)
    : QObject(widget)
{
    m_sinceShown.start();
    widget->installEventFilter(this);
}

bool FirstFrameLog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The children paint after this widget; the frame is complete once the loop is back.
        QTimer::singleShot(0, this, [this] {
            qCDebug(lcApp, "first frame painted (%lld ms after show)",
                static_cast<long long>(m_sinceShown.elapsed()));
            deleteLater();
        });
    }
    return false;
}
