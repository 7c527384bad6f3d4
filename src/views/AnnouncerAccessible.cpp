#include "views/AnnouncerAccessible.h"

#include "views/Announcer.h"

namespace {

QAccessibleInterface *announcerFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{ }

void AnnouncerAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessible::State AnnouncerAccessible::state() const
{
    // Never in the way of a walk through the window: it has no place on screen.
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = false;
    state.offscreen = true;
    return state;
}
