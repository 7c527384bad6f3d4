#include "app/AfterFirstFrame.h"

#include <QEvent>
#include <QWidget>

void AfterFirstFrame::run(QWidget *widget, std::function<void()> work, int latestMs)
{
    new AfterFirstFrame(widget, std::move(work), latestMs);
}

AfterFirstFrame::AfterFirstFrame(QWidget *widget, std::function<void()> work, int latestMs)
    : QObject(widget)
    , m_work(std::move(work))
{
    m_latest.setSingleShot(true);
    connect(&m_latest, &QTimer::timeout, this, &AfterFirstFrame::finish);
    m_latest.start(latestMs);
    widget->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The children paint after this widget and the frame goes out after that: come back
        // once the loop has finished it.
        m_latest.start(0);
    }
    return false;
}

void AfterFirstFrame::finish()
{
    if (parent())
        parent()->removeEventFilter(this);
    if (auto work = std::exchange(m_work, {}))
        work();
    deleteLater();
}
