#include "views/AccessibleEvents.h"

#include <QAccessible>

namespace {

AccessibleEvents::Observer observer = nullptr;

} // namespace

namespace AccessibleEvents {

void send(QAccessibleEvent *event)
{
    if (observer)
        observer(event);
    QAccessible::updateAccessibility(event);
}

void observe(Observer watcher)
{
    observer = watcher;
}

} // namespace AccessibleEvents
