#include "views/AccessibleEvents.h"

#include "views/Announcer.h"

#include <QAccessible>
#include <QWidget>

namespace {

AccessibleEvents::Observer observer = nullptr;

} // namespace

namespace AccessibleEvents {

void send(QAccessibleEvent *event)
{
    if (observer)
        observer(event);
    // Qt 6.4's bridge passes no alert on: it is said through the window's announcer instead.
    if (event->type() == QAccessible::Alert) {
        QAccessibleInterface *source = event->accessibleInterface();
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (source && widget)
            Announcer::say(widget, source->text(QAccessible::Name));
        return;
    }
    QAccessible::updateAccessibility(event);
}

void observe(Observer watcher)
{
    observer = watcher;
}

} // namespace AccessibleEvents
