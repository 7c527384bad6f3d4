/*
 * Keeps a hidden child widget in a window whose accessible name carries a message, announced by
 * sending an ObjectShow event for it through AccessibleEvents.
 */
#include "views/Announcer.h"

#include "views/AccessibleEvents.h"
#include "views/AnnouncerAccessible.h"

#include <QAccessible>
#include <QAccessibleEvent>

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    AnnouncerAccessible::install();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

Announcer *Announcer::of(QWidget *widget)
{
    QWidget *window = widget->window();
    // Only direct children of the window are searched, so an announcer deeper in the window is not
    // reused.
    if (auto *found = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    auto *announcer = new Announcer(window);
    announcer->show();
    return announcer;
}

void Announcer::say(QWidget *widget, const QString &message)
{
    // An empty message creates no announcer and sends nothing.
    if (message.isEmpty())
        return;
    Announcer *announcer = of(widget);
    // The name first, so that the reader that hears "showing" reads the new message.
    announcer->setAccessibleName(message);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    AccessibleEvents::send(&shown);
}
