/*
 * Builds one iCalendar document from a list of reminders. Each reminder is written as a task
 * resource by TaskMapping, parsed back with libical, and its time zone definitions and first VTODO
 * are cloned into a single VCALENDAR. A resource that fails to parse is skipped.
 */
#include "cli/CalendarExport.h"

#include "sync/TaskMapping.h"

#include <QSet>
#include <libical/ical.h>
#include <memory>

namespace {

// Lets unique_ptr free libical components, so the calendar and each parsed resource are released
// on every path out.
struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

} // namespace

QByteArray CalendarExport::write(const ReminderList &reminders, TimePoint now)
{
    Component calendar(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
            icalproperty_new_prodid("-//Tollo//Tollo//EN"), static_cast<void *>(nullptr)));
    // Zones are keyed by TZID, so reminders sharing a zone add its VTIMEZONE once.
    QSet<QByteArray> zones;
    for (const Reminder &reminder : reminders) {
        const QByteArray resource = TaskMapping::write(reminder, reminder.idText(), now);
        Component parsed(icalparser_parse_string(resource.constData()));
        if (!parsed)
            continue;
        for (icalcomponent *zone
             = icalcomponent_get_first_component(parsed.get(), ICAL_VTIMEZONE_COMPONENT);
             zone;
             zone = icalcomponent_get_next_component(parsed.get(), ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
            const QByteArray name = tzid ? QByteArray(icalproperty_get_tzid(tzid)) : QByteArray();
            if (zones.contains(name))
                continue;
            zones.insert(name);
            // The zone is cloned because `parsed` frees its children at the end of each loop pass.
            icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(zone));
        }
        if (icalcomponent *task
            = icalcomponent_get_first_component(parsed.get(), ICAL_VTODO_COMPONENT))
            icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(task));
    }
    // The _r variant returns a buffer the caller owns. It is copied into the QByteArray before
    // being freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}
