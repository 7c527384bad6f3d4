#include "sync/TaskMapping.h"

#include "sync/TaskTimes.h"
#include "time/CalendarWindow.h"
#include "time/Recurrence.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <libical/ical.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The namespace of the name-based reminder ids of UIDs that are no UUIDs. Never change it: the
// reminders already synced carry ids derived from it.
constexpr QUuid kUidNamespace { 0x61bd1511, 0xe6e1, 0x46a4, 0xae, 0x80, 0x27, 0x3c, 0xe4, 0xaa,
    0x2e, 0x51 };

// Marks the one alarm Tollo owns in a task, so that it is found again after another client moved
// the due time without moving the alarm.
constexpr char kOwnAlarm[] = "X-TOLLO-ALARM";
// The mark of an alert ahead Tollo wrote, which Tollo rewrites.
constexpr char kOwnAlert[] = "X-TOLLO-ALERT";

// A due date without a time of day is reminded at 09:00, as the composer places a day named
// without a time.
constexpr int kDateOnlyHour = 9;

constexpr char kProductId[] = "-//Tollo//Tollo//EN";

// libical writes no time after the year 3000 (it writes zeros instead): later times are read as
// unreadable and written as that year's last second.
constexpr double kLastUnixSecond = 32535215999.0;

TimePoint wholeSecond(TimePoint t)
{
    return TimePoints::fromUnixSeconds(double(TimePoints::wholeUnixSecond(t)));
}

bool writable(TimePoint t)
{
    const double seconds = TimePoints::toUnixSeconds(t);
    return seconds >= CalendarWindow::kFirstUnixSecond && seconds <= kLastUnixSecond;
}

struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct PropertyFree
{
    void operator()(icalproperty *property) const { icalproperty_free(property); }
};

QByteArray takeBuffer(char *buffer)
{
    QByteArray bytes(buffer);
    icalmemory_free_buffer(buffer);
    return bytes;
}

// The calendar in `ics`: nothing for anything but one VCALENDAR. libical reads up to a NUL; a
// body holding one is malformed, not shorter.
Component parseCalendar(const QByteArray &ics)
{
    if (ics.isEmpty() || ics.contains('\0'))
        return {};
    icalerror_clear_errno();
    Component root(icalparser_parse_string(ics.constData()));
    icalerror_clear_errno();
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        return {};
    return root;
}

// Whether a UID goes back to the server exactly as it came: valid UTF-8 without control
// characters (which no content line carries through a round trip), that libical reads again as it
// writes it (it drops a leading blank, which it also makes of an escape it does not know).
bool carriesBack(const char *uid)
{
    const QByteArray bytes(uid);
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        return false;
    icalproperty *written = icalproperty_new_uid(uid);
    char *line = icalproperty_as_ical_string_r(written);
    icalproperty_free(written);
    icalproperty *read = icalproperty_new_from_string(line);
    icalmemory_free_buffer(line);
    const char *again = read ? icalproperty_get_uid(read) : nullptr;
    const bool same = again && qstrcmp(again, uid) == 0;
    if (read)
        icalproperty_free(read);
    icalerror_clear_errno();
    return same;
}

// The task of a calendar object resource: the VTODO without RECURRENCE-ID (the overrides of single
// occurrences share its UID), else the first; nothing without a VTODO, without a UID, or with
// several UIDs.
icalcomponent *masterTask(icalcomponent *root, QString *uid)
{
    icalcomponent *master = nullptr;
    icalcomponent *firstTask = nullptr;
    QByteArray firstUid;
    for (icalcomponent *task = icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT); task;
         task = icalcomponent_get_next_component(root, ICAL_VTODO_COMPONENT)) {
        const char *taskUid = icalcomponent_get_uid(task);
        if (!taskUid || !*taskUid || !carriesBack(taskUid))
            return nullptr;
        if (!firstTask) {
            firstTask = task;
            firstUid = taskUid;
        } else if (firstUid != taskUid) {
            return nullptr;
        }
        if (!master && !icalcomponent_get_first_property(task, ICAL_RECURRENCEID_PROPERTY))
            master = task;
    }
    if (!firstTask)
        return nullptr;
    *uid = QString::fromUtf8(firstUid);
    return master ? master : firstTask;
}

// A text as iCalendar carries it both ways: line breaks kept (a tab becomes a space), other
// control characters dropped; a raw carriage return could even end the line for some readers.
QString carried(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\t', u' ');
    text.removeIf(
        [](QChar c) { return (c.unicode() < 0x20 && c != u'\n') || c.unicode() == 0x7F; });
    return text;
}

QString textOf(icalproperty *property)
{
    if (!property)
        return {};
    const icalvalue *value = icalproperty_get_value(property);
    if (!value || icalvalue_isa(value) != ICAL_TEXT_VALUE)
        return {};
    return carried(QString::fromUtf8(icalvalue_get_text(value)));
}

bool hasXProperty(icalcomponent *component, const char *name)
{
    for (icalproperty *property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY);
         property; property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char *xName = icalproperty_get_x_name(property);
        if (xName && qstricmp(xName, name) == 0)
            return true;
    }
    return false;
}

void removeXProperty(icalcomponent *component, const char *name)
{
    for (icalproperty *property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY);
         property;) {
        const char *xName = icalproperty_get_x_name(property);
        icalproperty *next = icalcomponent_get_next_property(component, ICAL_X_PROPERTY);
        if (xName && qstricmp(xName, name) == 0) {
            icalcomponent_remove_property(component, property);
            icalproperty_free(property);
        }
        property = next;
    }
}

void removeAll(icalcomponent *component, icalproperty_kind kind)
{
    while (icalproperty *property = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

// libical replaces a line it cannot read by an X-LIC-ERROR note: its own, not the other client's,
// and not to be sent back.
void removeParseNotes(icalcomponent *component)
{
    removeAll(component, ICAL_XLICERROR_PROPERTY);
    for (icalcomponent *child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        removeParseNotes(child);
}

// An instant of a task, and the zone whose wall clock it was given in: an IANA name, `UTC`, or
// empty for a zone only the resource's VTIMEZONE defines.
struct Instant
{
    TimePoint time = 0;
    QByteArray zone;
};

std::optional<icaltimetype> timeValueOf(const icalvalue *value)
{
    if (!value)
        return std::nullopt;
    icaltimetype time;
    switch (icalvalue_isa(value)) {
    case ICAL_DATETIME_VALUE:
        time = icalvalue_get_datetime(value);
        break;
    case ICAL_DATE_VALUE:
        time = icalvalue_get_date(value);
        break;
    case ICAL_DATETIMEDATE_VALUE:
        time = icalvalue_get_datetimedate(value);
        break;
    default:
        return std::nullopt;
    }
    if (icaltime_is_null_time(time))
        return std::nullopt;
    return time;
}

int definitions(icalcomponent *root, const char *tzid)
{
    int count = 0;
    for (icalcomponent *zone = icalcomponent_get_first_component(root, ICAL_VTIMEZONE_COMPONENT);
         zone; zone = icalcomponent_get_next_component(root, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty *id = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
        const char *name = id ? icalproperty_get_tzid(id) : nullptr;
        count += name && qstrcmp(name, tzid) == 0;
    }
    return count;
}

// Where a time of the resource lies. UTC is UTC; a TZID is read as the IANA zone it names (so it
// agrees with the repeats), else through the resource's own VTIMEZONE; a floating time, a TZID
// nobody defines and a date are read in this machine's zone, a date at 09:00.
std::optional<Instant> instantOf(icaltimetype time, const char *tzid, icalcomponent *root)
{
    WallTime wall { time.year, time.month, time.day, time.hour, time.minute, time.second };
    if (time.is_date)
        wall = WallTime { time.year, time.month, time.day, kDateOnlyHour, 0, 0 };
    // libical takes a second of 99 or a 25th hour as they come and rolls them over when it
    // converts; no client writes them, and Tollo could not write them back: unreadable, in every
    // zone alike.
    if (!TaskTimes::isValid(wall))
        return std::nullopt;
    QByteArray zone;
    if (time.is_date) {
        zone = TaskTimes::localZone();
    } else if (icaltime_is_utc(time)) {
        zone = QByteArrayLiteral("UTC");
    } else if (tzid && *tzid) {
        zone = TaskTimes::ianaZone(tzid);
        if (zone.isEmpty()) {
            // A TZID defined twice is no definition: which one libical takes depends on the
            // order, which writing changes.
            icaltimezone *defined
                = definitions(root, tzid) == 1 ? icalcomponent_get_timezone(root, tzid) : nullptr;
            if (defined) {
                time.zone = nullptr;
                const time_t seconds = icaltime_as_timet_with_zone(time, defined);
                icalerror_clear_errno();
                // libical answers -1 for a time it cannot place.
                const TimePoint instant = TimePoints::fromUnixSeconds(double(seconds));
                if (seconds == -1 || !writable(instant))
                    return std::nullopt;
                return Instant { instant, {} };
            }
            zone = TaskTimes::localZone();
        }
    } else {
        zone = TaskTimes::localZone();
    }
    const std::optional<TimePoint> instant = TaskTimes::fromWallTime(wall, zone);
    if (!instant || !writable(*instant))
        return std::nullopt;
    return Instant { *instant, zone };
}

// The TZID of a time as libical reads it again from what it writes: it writes bytes that are no
// UTF-8 as blanks and drops blanks at the end of a value, so the TZID as first read could name
// another zone than the same task once written.
QByteArray tzidOf(icalproperty *property)
{
    icalparameter *parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!parameter || !icalparameter_get_tzid(parameter))
        return {};
    char *line = icalproperty_as_ical_string_r(property);
    icalproperty *again = icalproperty_new_from_string(line);
    icalmemory_free_buffer(line);
    icalparameter *reread
        = again ? icalproperty_get_first_parameter(again, ICAL_TZID_PARAMETER) : nullptr;
    const QByteArray tzid(reread ? icalparameter_get_tzid(reread) : nullptr);
    if (again)
        icalproperty_free(again);
    icalerror_clear_errno();
    return tzid;
}

std::optional<Instant> propertyInstant(
    icalcomponent *component, icalproperty_kind kind, icalcomponent *root)
{
    icalproperty *property = icalcomponent_get_first_property(component, kind);
    if (!property)
        return std::nullopt;
    const std::optional<icaltimetype> time = timeValueOf(icalproperty_get_value(property));
    if (!time)
        return std::nullopt;
    return instantOf(*time, tzidOf(property).constData(), root);
}

double durationSeconds(const icaldurationtype &duration)
{
    const double seconds = double(duration.weeks) * 7 * 86400 + double(duration.days) * 86400
        + double(duration.hours) * 3600 + double(duration.minutes) * 60 + double(duration.seconds);
    return duration.is_neg ? -seconds : seconds;
}

// The times an alarm can be relative to: DTSTART, and DUE (or DTSTART + DURATION).
struct TaskSpan
{
    std::optional<Instant> start;
    std::optional<Instant> due;
    std::optional<TimePoint> end;
};

TaskSpan spanOf(icalcomponent *task, icalcomponent *root)
{
    TaskSpan span;
    span.start = propertyInstant(task, ICAL_DTSTART_PROPERTY, root);
    span.due = propertyInstant(task, ICAL_DUE_PROPERTY, root);
    if (span.due) {
        span.end = span.due->time;
    } else if (icalproperty *duration
               = icalcomponent_get_first_property(task, ICAL_DURATION_PROPERTY);
               duration && span.start) {
        const icalvalue *value = icalproperty_get_value(duration);
        const double end = value && icalvalue_isa(value) == ICAL_DURATION_VALUE
            ? span.start->time + durationSeconds(icalvalue_get_duration(value))
            : std::nan("");
        if (writable(end))
            span.end = end;
    }
    return span;
}

// When an alarm's trigger first fires (REPEAT and snoozes come later). An absolute trigger is its
// instant; a relative one counts from DTSTART, or with RELATED=END from DUE (or DTSTART plus
// DURATION), and where the task has only the other of the two, from that one.
struct Trigger
{
    TimePoint time = 0;
    bool absolute = false;
};

// The first TRIGGER of an alarm that libical reads again as it writes it. One it took for a date
// (from a malformed date-time) it writes with VALUE=DATE, which it then cannot read: it becomes an
// error note, and the next TRIGGER is the alarm's once the task has been written.
icalproperty *firstTrigger(icalcomponent *alarm)
{
    for (icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
         trigger; trigger = icalcomponent_get_next_property(alarm, ICAL_TRIGGER_PROPERTY)) {
        const icalvalue *value = icalproperty_get_value(trigger);
        const bool date = value
            && (icalvalue_isa(value) == ICAL_DATE_VALUE
                || (icalvalue_isa(value) == ICAL_TRIGGER_VALUE
                    && !icaltime_is_null_time(icalvalue_get_trigger(value).time)
                    && icalvalue_get_trigger(value).time.is_date));
        if (!date)
            return trigger;
    }
    return nullptr;
}

std::optional<Trigger> triggerOf(icalcomponent *alarm, const TaskSpan &span, icalcomponent *root)
{
    icalproperty *trigger = firstTrigger(alarm);
    if (!trigger)
        return std::nullopt;
    const icalvalue *value = icalproperty_get_value(trigger);
    if (!value)
        return std::nullopt;
    std::optional<icaltimetype> absolute;
    std::optional<icaldurationtype> relative;
    switch (icalvalue_isa(value)) {
    case ICAL_DATETIME_VALUE:
    case ICAL_DATE_VALUE:
    case ICAL_DATETIMEDATE_VALUE:
        absolute = timeValueOf(value);
        break;
    case ICAL_DURATION_VALUE:
        relative = icalvalue_get_duration(value);
        break;
    case ICAL_TRIGGER_VALUE: {
        const icaltriggertype both = icalvalue_get_trigger(value);
        if (!icaltime_is_null_time(both.time))
            absolute = both.time;
        else
            relative = both.duration;
        break;
    }
    default:
        break;
    }
    if (absolute) {
        // An absolute trigger is a date-time (`firstTrigger` passes over those libical took for a
        // date).
        if (absolute->is_date)
            return std::nullopt;
        const std::optional<Instant> instant
            = instantOf(*absolute, tzidOf(trigger).constData(), root);
        if (!instant)
            return std::nullopt;
        return Trigger { instant->time, true };
    }
    if (!relative || icaldurationtype_is_bad_duration(*relative))
        return std::nullopt;
    icalparameter *related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
    const bool toEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
    const std::optional<TimePoint> start
        = span.start ? std::optional<TimePoint>(span.start->time) : std::nullopt;
    // Task apps that set only a due time write alarms relative to the (absent) start: they count
    // from the one the task has.
    const std::optional<TimePoint> anchor
        = toEnd ? (span.end ? span.end : start) : (start ? start : span.end);
    if (!anchor || !writable(*anchor + durationSeconds(*relative)))
        return std::nullopt;
    return Trigger { *anchor + durationSeconds(*relative), false };
}

icalproperty_action actionOf(icalcomponent *alarm);

// The earliest offset of the relative triggers of the alarms that show or sound, zero where there
// is none.
double earliestOffset(icalcomponent *task)
{
    double earliest = 0;
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        const icalproperty_action action = actionOf(alarm);
        icalproperty *trigger = firstTrigger(alarm);
        const icalvalue *value = trigger ? icalproperty_get_value(trigger) : nullptr;
        if ((action != ICAL_ACTION_DISPLAY && action != ICAL_ACTION_AUDIO) || !value)
            continue;
        std::optional<icaldurationtype> relative;
        if (icalvalue_isa(value) == ICAL_DURATION_VALUE)
            relative = icalvalue_get_duration(value);
        else if (icalvalue_isa(value) == ICAL_TRIGGER_VALUE
            && icaltime_is_null_time(icalvalue_get_trigger(value).time))
            relative = icalvalue_get_trigger(value).duration;
        if (relative && !icaldurationtype_is_bad_duration(*relative))
            earliest = std::min(earliest, durationSeconds(*relative));
    }
    return earliest;
}

icalproperty_action actionOf(icalcomponent *alarm)
{
    icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    const icalvalue *value = action ? icalproperty_get_value(action) : nullptr;
    if (!value || icalvalue_isa(value) != ICAL_ACTION_VALUE)
        return ICAL_ACTION_NONE;
    return icalvalue_get_action(value);
}

// When an alarm that shows or sounds fires; e-mail and procedure alarms remind nobody here.
std::optional<TimePoint> alarmTime(icalcomponent *alarm, const TaskSpan &span, icalcomponent *root)
{
    const icalproperty_action action = actionOf(alarm);
    if (action != ICAL_ACTION_DISPLAY && action != ICAL_ACTION_AUDIO)
        return std::nullopt;
    const std::optional<Trigger> trigger = triggerOf(alarm, span, root);
    if (!trigger)
        return std::nullopt;
    return trigger->time;
}

std::optional<TimePoint> earlier(std::optional<TimePoint> a, std::optional<TimePoint> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

QString firstLine(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return {};
}

// STATUS:COMPLETED or STATUS:CANCELLED, or a COMPLETED date.
bool isFinished(icalcomponent *task)
{
    if (icalcomponent_get_first_property(task, ICAL_COMPLETED_PROPERTY))
        return true;
    icalproperty *status = icalcomponent_get_first_property(task, ICAL_STATUS_PROPERTY);
    const icalvalue *value = status ? icalproperty_get_value(status) : nullptr;
    if (!value || icalvalue_isa(value) != ICAL_STATUS_VALUE)
        return false;
    const icalproperty_status state = icalvalue_get_status(value);
    return state == ICAL_STATUS_COMPLETED || state == ICAL_STATUS_CANCELLED;
}

// How often Tollo's alarm of a reminder that rings until the user responds repeats, and how far
// apart: every 30 s for 10 minutes, as the notification's sound.
constexpr int kRingRepeats = 20;
constexpr int kRingSeconds = 30;

// Whether an alarm repeats (REPEAT) at most five minutes apart (DURATION).
bool repeatsSoon(icalcomponent *alarm)
{
    icalproperty *repeat = icalcomponent_get_first_property(alarm, ICAL_REPEAT_PROPERTY);
    icalproperty *duration = icalcomponent_get_first_property(alarm, ICAL_DURATION_PROPERTY);
    if (!repeat || !duration || icalproperty_get_repeat(repeat) < 1)
        return false;
    const icalvalue *value = icalproperty_get_value(duration);
    if (!value || icalvalue_isa(value) != ICAL_DURATION_VALUE)
        return false;
    const icaldurationtype apart = icalvalue_get_duration(value);
    const double seconds = icaldurationtype_is_bad_duration(apart) ? -1 : durationSeconds(apart);
    return seconds > 0 && seconds <= 300;
}

// Where a task has several alarms, its time is the latest of them at or before DUE (any where
// it has no DUE), and the earlier ones, up to a week ahead of it, are its alerts ahead: "a day
// before" and "at the time" are one reminder with one alert. Where an alarm fires further ahead
// than that, the earliest time stays the reminder's, as with a single alarm.
// Tollo's own alarm, where the task has it, is the reminder's time.
void readAlerts(RemoteTask &remote, std::optional<TimePoint> due, QList<TimePoint> fires,
    std::optional<TimePoint> own)
{
    std::sort(fires.begin(), fires.end());
    std::optional<TimePoint> main = own;
    for (const TimePoint fire : std::as_const(fires)) {
        if (!own && (!due || fire <= *due))
            main = fire;
    }
    if (!main || !remote.when || *main == *remote.when)
        return;
    QList<int> alerts;
    for (const TimePoint fire : std::as_const(fires)) {
        if (!(fire < *main))
            break;
        const double ahead = std::round(*main - fire);
        // Tollo's own alarm says the time whatever fires further ahead.
        if (ahead > Reminder::kMaxAlertSeconds && own)
            continue;
        if (ahead > Reminder::kMaxAlertSeconds)
            return;
        if (ahead >= 1 && !alerts.contains(int(ahead)))
            alerts.append(int(ahead));
    }
    std::sort(alerts.begin(), alerts.end());
    remote.when = main;
    remote.alerts = alerts;
}

// Tollo's own alarm on a task that does not repeat fires at the due time it wrote. Where it fires
// at another time, a client that knows no alarms (a command-line one) moved DUE and left the
// alarm as it was: the task's time is its DUE, and Tollo's next write moves the alarm with it.
// (On a repeating task Tollo's alarm may differ from DUE on purpose: the later of a repeated
// hour.)
bool leftAtOldDue(
    icalcomponent *task, icalcomponent *alarm, const TaskSpan &span, icalcomponent *root)
{
    if (!span.due || !hasXProperty(alarm, kOwnAlarm)
        || icalcomponent_get_first_property(task, ICAL_RRULE_PROPERTY))
        return false;
    const std::optional<Trigger> trigger = triggerOf(alarm, span, root);
    return trigger && trigger->absolute && trigger->time != span.due->time;
}

struct ReadTask
{
    RemoteTask task;
    TaskSpan span;
};

ReadTask taskOf(icalcomponent *root, icalcomponent *task, const QString &uid)
{
    ReadTask read;
    RemoteTask &remote = read.task;
    remote.uid = uid;
    remote.text = textOf(icalcomponent_get_first_property(task, ICAL_SUMMARY_PROPERTY));
    if (remote.text.trimmed().isEmpty()) {
        // A task with an alarm but only a description still reminds of something.
        remote.text
            = firstLine(textOf(icalcomponent_get_first_property(task, ICAL_DESCRIPTION_PROPERTY)));
    }

    read.span = spanOf(task, root);
    const std::optional<TimePoint> due
        = read.span.due ? std::optional<TimePoint>(read.span.due->time) : std::nullopt;
    std::optional<TimePoint> when = due;
    QList<TimePoint> fires;
    std::optional<TimePoint> own;
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        // Tollo's own alarm left at a due time another client moved: the task's time is its DUE.
        if (leftAtOldDue(task, alarm, read.span, root))
            continue;
        const std::optional<TimePoint> fire = alarmTime(alarm, read.span, root);
        when = earlier(when, fire);
        if (fire)
            fires.append(*fire);
        if (fire && !own && hasXProperty(alarm, kOwnAlarm))
            own = fire;
    }
    remote.when = when;
    readAlerts(remote, due, fires, own);
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm && remote.when;
         alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (alarmTime(alarm, read.span, root) != remote.when)
            continue;
        if (repeatsSoon(alarm))
            remote.ringsUntilResponse = true;
        if (const std::optional<Instant> acknowledged
            = propertyInstant(alarm, ICAL_ACKNOWLEDGED_PROPERTY, root))
            if (!remote.acknowledged || *remote.acknowledged < acknowledged->time)
                remote.acknowledged = acknowledged->time;
    }

    if (icalproperty *rule = icalcomponent_get_first_property(task, ICAL_RRULE_PROPERTY)) {
        const icalvalue *value = icalproperty_get_value(rule);
        if (value && icalvalue_isa(value) == ICAL_RECUR_VALUE)
            remote.repeat = QString::fromUtf8(takeBuffer(icalproperty_get_value_as_string_r(rule)));
        // The rule repeats the start's wall time; without a start, the due's.
        const std::optional<Instant> &anchor = read.span.start ? read.span.start : read.span.due;
        if (!remote.repeat.isEmpty() && anchor)
            remote.zone = anchor->zone;
    }

    if (const std::optional<Instant> modified
        = propertyInstant(task, ICAL_LASTMODIFIED_PROPERTY, root))
        remote.lastModified = modified->time;

    remote.finished = isFinished(task);
    return read;
}

// The occurrences of a repeating master that overrides of their own mark finished (how task apps
// complete one occurrence of a series), each at the time it would remind of: its RECURRENCE-ID
// (the occurrence's start) at the master's distance from the time it counts from to `when`.
QList<TimePoint> finishedOccurrences(
    icalcomponent *root, icalcomponent *master, const ReadTask &read)
{
    QList<TimePoint> finished;
    const std::optional<Instant> &anchor = read.span.start ? read.span.start : read.span.due;
    if (read.task.repeat.isEmpty() || !anchor || !read.task.when
        || icalcomponent_get_first_property(master, ICAL_RECURRENCEID_PROPERTY))
        return finished;
    const double offset = *read.task.when - anchor->time;
    for (icalcomponent *task = icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT); task;
         task = icalcomponent_get_next_component(root, ICAL_VTODO_COMPONENT)) {
        if (task == master || !isFinished(task))
            continue;
        const std::optional<Instant> occurrence
            = propertyInstant(task, ICAL_RECURRENCEID_PROPERTY, root);
        if (occurrence && writable(occurrence->time + offset))
            finished.append(occurrence->time + offset);
    }
    return finished;
}

icaltimetype floatingTime(const WallTime &wall)
{
    icaltimetype time = icaltime_null_time();
    time.year = wall.year;
    time.month = wall.month;
    time.day = wall.day;
    time.hour = wall.hour;
    time.minute = wall.minute;
    time.second = wall.second;
    time.is_date = 0;
    return time;
}

// `t` in UTC, to the second, moved into the years libical writes (its own conversion from time_t
// stops in 2038).
icaltimetype utcTime(TimePoint t)
{
    const double seconds = std::isnan(t) ? 0.0
                                         : std::clamp(TimePoints::toUnixSeconds(t),
                                             CalendarWindow::kFirstUnixSecond, kLastUnixSecond);
    const std::optional<WallTime> wall
        = TaskTimes::toWallTime(TimePoints::fromUnixSeconds(seconds), QByteArrayLiteral("UTC"));
    icaltimetype time = floatingTime(wall.value_or(WallTime { 1970, 1, 1, 0, 0, 0 }));
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// The wall time of `t` in `zone` where that wall time names `t` again: nothing for the later
// instant of an hour that a daylight-saving change repeats (its wall time names the earlier one).
std::optional<WallTime> exactWall(TimePoint t, const QByteArray &zone)
{
    const std::optional<WallTime> wall = TaskTimes::toWallTime(t, zone);
    if (!wall || TaskTimes::fromWallTime(*wall, zone) != t)
        return std::nullopt;
    return wall;
}

// `t` in the form of the time in `old`: UTC, floating, or a wall time under the same TZID (put in
// `tzid`), so that the rule of a task Tollo leaves as it is keeps repeating in the zone it
// repeated in. A date becomes a floating time, read in the same zone. UTC where there is no old
// time or its form cannot name `t` exactly.
icaltimetype timeLike(TimePoint t, icalproperty *old, icalcomponent *root, QByteArray *tzid)
{
    tzid->clear();
    const std::optional<icaltimetype> value
        = old ? timeValueOf(icalproperty_get_value(old)) : std::nullopt;
    if (!value || icaltime_is_utc(*value) || !writable(t))
        return utcTime(t);
    const QByteArray name = value->is_date ? QByteArray() : tzidOf(old);
    QByteArray zone = name.isEmpty() ? QByteArray() : TaskTimes::ianaZone(name);
    if (!name.isEmpty() && zone.isEmpty() && definitions(root, name.constData()) == 1) {
        // A zone only the resource defines: through its VTIMEZONE, both ways, as it is read.
        icaltimezone *defined = icalcomponent_get_timezone(root, name.constData());
        const time_t seconds = time_t(TimePoints::toUnixSeconds(t));
        icaltimetype wall = defined ? icaltime_from_timet_with_zone(seconds, 0, defined)
                                    : icaltime_null_time();
        wall.zone = nullptr;
        const bool exact = defined && !icaltime_is_null_time(wall)
            && icaltime_as_timet_with_zone(wall, defined) == seconds;
        icalerror_clear_errno();
        if (!exact)
            return utcTime(t);
        *tzid = name;
        return floatingTime(
            WallTime { wall.year, wall.month, wall.day, wall.hour, wall.minute, wall.second });
    }
    if (zone.isEmpty())
        zone = TaskTimes::localZone();
    const std::optional<WallTime> wall = exactWall(t, zone);
    if (!wall)
        return utcTime(t);
    *tzid = name;
    return floatingTime(*wall);
}

icalproperty *withZone(icalproperty *property, const QByteArray &tzid)
{
    if (!tzid.isEmpty())
        icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.constData()));
    return property;
}

bool hasTimezone(icalcomponent *root, const QByteArray &tzid)
{
    for (icalcomponent *zone = icalcomponent_get_first_component(root, ICAL_VTIMEZONE_COMPONENT);
         zone; zone = icalcomponent_get_next_component(root, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty *id = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
        if (id && icalproperty_get_tzid(id) && tzid == icalproperty_get_tzid(id))
            return true;
    }
    return false;
}

// libical's own definition of `zone`, named as the times name it (libical puts a path before the
// IANA name); nothing where libical lacks the zone.
Component timezoneComponent(const QByteArray &zone)
{
    icaltimezone *builtin = icaltimezone_get_builtin_timezone(zone.constData());
    icalerror_clear_errno();
    if (!builtin)
        return {};
    icalcomponent *definition = icaltimezone_get_component(builtin);
    if (!definition)
        return {};
    Component copy(icalcomponent_new_clone(definition));
    removeAll(copy.get(), ICAL_TZID_PROPERTY);
    icalcomponent_add_property(copy.get(), icalproperty_new_tzid(zone.constData()));
    return copy;
}

// The alarm Tollo owns in `task`: the one it marked, else the first display alarm that fires at
// the due time or at the time the reminder was read from (a task made elsewhere, whose alarm
// became the reminder); nothing where none does.
icalcomponent *ownAlarm(icalcomponent *task, const ReadTask &before, icalcomponent *root)
{
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (hasXProperty(alarm, kOwnAlarm))
            return alarm;
    }
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (actionOf(alarm) != ICAL_ACTION_DISPLAY)
            continue;
        const std::optional<TimePoint> fires = alarmTime(alarm, before.span, root);
        if (fires
            && ((before.span.due && *fires == before.span.due->time) || fires == before.task.when))
            return alarm;
    }
    return nullptr;
}

// A repeat is Tollo's to replace or remove only where Tollo could hold it; any other rule stays
// as the other client wrote it.
bool holdsRepeat(const RemoteTask &task)
{
    return !task.repeat.isEmpty() && !Recurrence::check(task.repeat, task.zone).has_value();
}

icalproperty *ruleProperty(const QString &rule)
{
    // A line break would start another property.
    for (QChar c : rule) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return nullptr;
    }
    icalerror_clear_errno();
    icalproperty *property
        = icalproperty_new_from_string(QByteArray("RRULE:" + rule.toUtf8()).constData());
    const bool failed = icalerrno != ICAL_NO_ERROR;
    icalerror_clear_errno();
    const icalvalue *value = property ? icalproperty_get_value(property) : nullptr;
    if (failed || !value || icalvalue_isa(value) != ICAL_RECUR_VALUE
        || icalvalue_get_recur(value).freq == ICAL_NO_RECURRENCE) {
        if (property)
            icalproperty_free(property);
        return nullptr;
    }
    return property;
}

// Takes out the alerts ahead Tollo wrote; they are written anew from the reminder.
void removeOwnAlerts(icalcomponent *task)
{
    QList<icalcomponent *> own;
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (hasXProperty(alarm, kOwnAlert))
            own.append(alarm);
    }
    for (icalcomponent *alarm : std::as_const(own)) {
        icalcomponent_remove_component(task, alarm);
        icalcomponent_free(alarm);
    }
}

// The reminder's alerts ahead, each a display alarm relative to DUE (TRIGGER;RELATED=END:-PT15M
// where DUE is the reminder's time). Another client's alarm that already fires at an alert's
// time stands for it, and stays as that client wrote it like every other alarm of theirs.
void writeAlerts(icalcomponent *task, icalcomponent *root, const Reminder &reminder, TimePoint date,
    const QByteArray &text)
{
    const TaskSpan span = spanOf(task, root);
    QList<int> wanted = reminder.alerts();
    for (icalcomponent *alarm = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        const std::optional<TimePoint> fires = alarmTime(alarm, span, root);
        if (fires && *fires < date)
            wanted.removeAll(int(std::round(date - *fires)));
    }
    for (const int ahead : std::as_const(wanted)) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
        icaltriggertype trigger;
        icalproperty *property = nullptr;
        const double offset = span.end ? date - ahead - *span.end : 0.0;
        if (span.end && std::abs(offset) < 1e9) {
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(int(offset));
            property = icalproperty_new_trigger(trigger);
            icalproperty_add_parameter(property, icalparameter_new_related(ICAL_RELATED_END));
        } else {
            // A task whose rule counts from no time has no DUE to count from.
            trigger.time = utcTime(date - ahead);
            trigger.duration = icaldurationtype_null_duration();
            property = icalproperty_new_trigger(trigger);
            icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATETIME));
        }
        icalcomponent_add_property(alarm, property);
        icalproperty *mark = icalproperty_new_x("TRUE");
        icalproperty_set_x_name(mark, kOwnAlert);
        icalcomponent_add_property(alarm, mark);
        icalcomponent_add_component(task, alarm);
    }
}

} // namespace

namespace TaskMapping {

std::optional<RemoteTask> read(const QByteArray &ics)
{
    const Component root = parseCalendar(ics);
    if (!root)
        return std::nullopt;
    QString uid;
    icalcomponent *task = masterTask(root.get(), &uid);
    if (!task)
        return std::nullopt;
    ReadTask read = taskOf(root.get(), task, uid);
    read.task.finishedOccurrences = finishedOccurrences(root.get(), task, read);
    return std::move(read.task);
}

namespace {

// `write`, where `ownAlarmAlways` makes Tollo's own alarm say the reminder's time even where another
// client's alarm fires then.
QByteArray writeTask(const Reminder &reminder, const QString &uid, TimePoint modified,
    const QByteArray &previous, bool ownAlarmAlways)
{
    Component root = parseCalendar(previous);
    icalcomponent *task = nullptr;
    if (root) {
        QString previousUid;
        task = masterTask(root.get(), &previousUid);
        // Another task's resource is no base for this one.
        if (!task || previousUid != uid) {
            root.reset();
            task = nullptr;
        }
    }
    ReadTask before;
    if (root) {
        before = taskOf(root.get(), task, uid);
        removeParseNotes(root.get());
        removeOwnAlerts(task);
    } else {
        root.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(root.get(), icalproperty_new_prodid(kProductId));
        task = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_property(task, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(task, icalproperty_new_created(utcTime(modified)));
        icalcomponent_add_component(root.get(), task);
    }
    if (!icalcomponent_get_first_property(root.get(), ICAL_VERSION_PROPERTY))
        icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));

    const QByteArray text = carried(reminder.text()).toUtf8();
    if (icalproperty *summary = icalcomponent_get_first_property(task, ICAL_SUMMARY_PROPERTY))
        icalproperty_set_summary(summary, text.constData());
    else
        icalcomponent_add_property(task, icalproperty_new_summary(text.constData()));
    removeAll(task, ICAL_DTSTAMP_PROPERTY);
    removeAll(task, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(task, icalproperty_new_dtstamp(utcTime(modified)));
    icalcomponent_add_property(task, icalproperty_new_lastmodified(utcTime(modified)));

    // The task's times keep their distance from the reminder's time (the earliest of them): a
    // snooze moves the due time, the start and the absolute alarms with it, and the alarms
    // relative to the start or the due time follow, so that the task reads back at the
    // reminder's time and every alarm keeps its distance from it.
    const TimePoint date
        = TimePoints::fromUnixSeconds(double(TimePoints::wholeUnixSecond(reminder.date())));
    const std::optional<TimePoint> oldWhen = before.task.when;
    const auto moved = [&](TimePoint old) { return oldWhen ? date + (old - *oldWhen) : date; };
    // Only an alarm Tollo marked is Tollo's to rewrite. One of another client that fires at the
    // reminder's time (a phone's, fifteen minutes before the due time) stays theirs: its trigger
    // form, RELATED and DESCRIPTION as they were, the times it counts from moved under it.
    icalcomponent *ownable = ownAlarm(task, before, root.get());
    if (ownAlarmAlways && ownable && !hasXProperty(ownable, kOwnAlarm))
        ownable = nullptr;
    icalcomponent *alarm = ownable && hasXProperty(ownable, kOwnAlarm) ? ownable : nullptr;
    const std::optional<TimePoint> ownBefore
        = alarm ? alarmTime(alarm, before.span, root.get()) : std::nullopt;
    // The anchor relative alarms count from where the task has only a start.
    const std::optional<TimePoint> oldEnd = before.span.end
        ? before.span.end
        : (before.span.start ? std::optional<TimePoint>(before.span.start->time) : std::nullopt);
    // DUE counts among the reminder's times, so it never comes before it; nor do the alarms that
    // count from a DUE added to a task without times (they fired at no time until now).
    const TimePoint due = oldEnd && oldWhen ? std::max(date, moved(*oldEnd))
                                            : date - std::min(0.0, earliestOffset(task));
    // A DUE added after the reminder's time makes the relative alarms that count from it fire
    // between the two, and the latest alarm before DUE reads back as the reminder's time: another
    // client's alarm cannot stand for the reminder there, Tollo's own says its time.
    if (!alarm && ownable && !(oldEnd && oldWhen) && due != date)
        ownable = nullptr;

    icalproperty *rule = reminder.repeats() ? ruleProperty(reminder.repeat()) : nullptr;
    TimePoint start = due;
    // Whether DTSTART, as written, names the start the alarms kept their distance from: not so
    // where it had to leave the later of two hours a daylight-saving change repeats.
    bool startExact = true;
    if (rule) {
        // A start added where there was none goes to the due time, which the alarms relative to
        // it counted from until now.
        start = before.span.start && oldWhen ? moved(before.span.start->time) : due;
        // A repeat is written in its zone's wall time with the zone's definition, so that other
        // clients expand it as Tollo does across daylight-saving changes.
        const QByteArray zone = TaskTimes::ianaZone(reminder.zone());
        // The later of two hours a daylight-saving change repeats has no wall time of its own (it
        // names the earlier, where the alarms relative to the start would fire before the
        // reminder): the start goes as much later, past the repeated hour.
        if (!zone.isEmpty() && !exactWall(start, zone)) {
            const std::optional<WallTime> wall = TaskTimes::toWallTime(start, zone);
            const std::optional<TimePoint> earlier
                = wall ? TaskTimes::fromWallTime(*wall, zone) : std::nullopt;
            if (earlier && *earlier < start && exactWall(start + (start - *earlier), zone)) {
                start += start - *earlier;
                startExact = false;
            }
        }
        // Nor does the due time stay before a start that went past the repeated hour.
        const TimePoint dueAt = startExact ? due : std::max(due, start);
        const std::optional<WallTime> startWall
            = zone.isEmpty() ? std::nullopt : TaskTimes::toWallTime(start, zone);
        const std::optional<WallTime> dueWall
            = zone.isEmpty() ? std::nullopt : TaskTimes::toWallTime(dueAt, zone);
        const bool utc = zone == "UTC" || zone == "Etc/UTC";
        bool defined = startWall && dueWall && !utc && hasTimezone(root.get(), zone);
        if (startWall && dueWall && !utc && !defined) {
            if (Component definition = timezoneComponent(zone)) {
                icalcomponent_add_component(root.get(), definition.release());
                defined = true;
            }
        }
        removeAll(task, ICAL_DTSTART_PROPERTY);
        removeAll(task, ICAL_DUE_PROPERTY);
        removeAll(task, ICAL_DURATION_PROPERTY);
        removeAll(task, ICAL_RRULE_PROPERTY);
        if (defined) {
            // The due time, which the task is read at, goes in UTC where its wall time would name
            // another instant.
            icalcomponent_add_property(
                task, withZone(icalproperty_new_dtstart(floatingTime(*startWall)), zone));
            startExact = startExact && exactWall(start, zone).has_value();
            icalcomponent_add_property(task,
                exactWall(dueAt, zone)
                    ? withZone(icalproperty_new_due(floatingTime(*dueWall)), zone)
                    : icalproperty_new_due(utcTime(dueAt)));
        } else {
            // UTC, or a zone libical cannot define: the rule repeats in UTC.
            icalcomponent_add_property(task, icalproperty_new_dtstart(utcTime(start)));
            icalcomponent_add_property(task, icalproperty_new_due(utcTime(dueAt)));
        }
        icalcomponent_add_property(task, rule);
    } else {
        // A rule Tollo does not hold stays in the task as the other client meant it: the times it
        // counts from keep their zone (rewritten in UTC, a rule in an unknown zone would repeat in
        // UTC, which Tollo could hold), and a rule that counts from no time gets none.
        const bool keptRule = !before.task.repeat.isEmpty() && !holdsRepeat(before.task);
        const bool anchored = before.span.start || before.span.due;
        icalproperty *oldStart = icalcomponent_get_first_property(task, ICAL_DTSTART_PROPERTY);
        const auto timeProperty = [&](icalproperty *(*make)(icaltimetype), TimePoint t,
                                      icalproperty *form) {
            if (!keptRule)
                return make(utcTime(t));
            QByteArray tzid;
            const icaltimetype value = timeLike(t, form, root.get(), &tzid);
            return withZone(make(value), tzid);
        };
        // A time is written only where it changes, so a task that only got a new text keeps its
        // times as the other client wrote them.
        const bool dueChanges
            = (!keptRule || anchored) && (!before.span.due || before.span.due->time != due);
        if (dueChanges) {
            icalproperty *form = before.span.due
                ? icalcomponent_get_first_property(task, ICAL_DUE_PROPERTY)
                : oldStart;
            icalproperty *property = timeProperty(icalproperty_new_due, due, form);
            // DUE and DURATION exclude each other.
            removeAll(task, ICAL_DUE_PROPERTY);
            removeAll(task, ICAL_DURATION_PROPERTY);
            icalcomponent_add_property(task, property);
        }
        if (holdsRepeat(before.task))
            removeAll(task, ICAL_RRULE_PROPERTY);
        if (before.span.start) {
            const TimePoint newStart
                = oldWhen ? moved(before.span.start->time) : std::min(before.span.start->time, due);
            const std::optional<icaltimetype> oldValue
                = oldStart ? timeValueOf(icalproperty_get_value(oldStart)) : std::nullopt;
            // A date start beside a date-time due would mix the value types.
            if (newStart != before.span.start->time
                || (dueChanges && oldValue && oldValue->is_date)) {
                icalproperty *property = timeProperty(icalproperty_new_dtstart, newStart, oldStart);
                removeAll(task, ICAL_DTSTART_PROPERTY);
                icalcomponent_add_property(task, property);
            }
        }
    }
    const TaskSpan after = spanOf(task, root.get());
    // Where the start had to move past a repeated hour, the other client's alarm relative to it
    // would fire late: that once, Tollo's alarm stands in for it.
    if (!startExact && ownable && !alarm)
        alarm = ownable;

    // The other alarms keep their distance too: absolute ones move, relative ones followed the
    // times they count from. An acknowledgement of an old firing would silence a moved alarm.
    for (icalcomponent *other = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT);
         other; other = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        if (other == alarm || !oldWhen)
            continue;
        const std::optional<Trigger> trigger = triggerOf(other, before.span, root.get());
        if (!trigger)
            continue;
        if (!trigger->absolute) {
            const std::optional<Trigger> now = triggerOf(other, after, root.get());
            if (!now || now->time != trigger->time)
                removeAll(other, ICAL_ACKNOWLEDGED_PROPERTY);
            continue;
        }
        if (moved(trigger->time) == trigger->time)
            continue;
        removeAll(other, ICAL_TRIGGER_PROPERTY);
        removeAll(other, ICAL_ACKNOWLEDGED_PROPERTY);
        icaltriggertype shifted;
        shifted.time = utcTime(moved(trigger->time));
        shifted.duration = icaldurationtype_null_duration();
        icalproperty *property = icalproperty_new_trigger(shifted);
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATETIME));
        icalcomponent_add_property(other, property);
    }

    // Only where the task has no alarm Tollo could own does it get Tollo's. The other client's
    // alarm at the reminder's time learns that the user acted on it here.
    if (ownable && !alarm) {
        const std::optional<Instant> acknowledged
            = propertyInstant(ownable, ICAL_ACKNOWLEDGED_PROPERTY, root.get());
        if (reminder.acknowledged()
            && (!acknowledged || acknowledged->time < wholeSecond(*reminder.acknowledged()))) {
            removeAll(ownable, ICAL_ACKNOWLEDGED_PROPERTY);
            icalcomponent_add_property(
                ownable, icalproperty_new_acknowledged(utcTime(*reminder.acknowledged())));
        }
        writeAlerts(task, root.get(), reminder, date, text);
        return takeBuffer(icalcomponent_as_ical_string_r(root.get()));
    }
    if (!alarm) {
        alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_component(task, alarm);
    }
    removeAll(alarm, ICAL_ACTION_PROPERTY);
    removeAll(alarm, ICAL_TRIGGER_PROPERTY);
    removeAll(alarm, ICAL_DESCRIPTION_PROPERTY);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
    icaltriggertype trigger;
    icalproperty *triggerProperty = nullptr;
    // An absolute trigger fires once; relative to each occurrence's start it fires at every one,
    // at the reminder's second (libical counts durations in an int of seconds). A start moved past
    // a repeated hour would put the shift on every later occurrence: that alarm fires once, and
    // becomes relative again when the reminder moves on.
    const double offset = after.start ? date - after.start->time : 0.0;
    if (rule && after.start && startExact && std::abs(offset) < 1e9) {
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(int(offset));
        triggerProperty = icalproperty_new_trigger(trigger);
        icalproperty_add_parameter(triggerProperty, icalparameter_new_related(ICAL_RELATED_START));
    } else if (const double ahead = after.due ? date - after.due->time : 0.0;
               !rule && after.due && ahead != 0 && std::abs(ahead) < 1e9) {
        // Before a DUE that is not the reminder's time: counted from DUE, so that a client that
        // moves DUE moves this alarm with it (one that knows no alarms would leave an absolute
        // one behind, and the due time would then be read as the reminder's).
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(int(ahead));
        triggerProperty = icalproperty_new_trigger(trigger);
        icalproperty_add_parameter(triggerProperty, icalparameter_new_related(ICAL_RELATED_END));
    } else {
        trigger.time = utcTime(date);
        trigger.duration = icaldurationtype_null_duration();
        triggerProperty = icalproperty_new_trigger(trigger);
        icalproperty_add_parameter(triggerProperty, icalparameter_new_value(ICAL_VALUE_DATETIME));
    }
    icalcomponent_add_property(alarm, triggerProperty);
    // Ringing until the user responds: the alarm repeats as the notification's sound does.
    removeAll(alarm, ICAL_REPEAT_PROPERTY);
    removeAll(alarm, ICAL_DURATION_PROPERTY);
    if (reminder.ringsUntilResponse()) {
        icalcomponent_add_property(alarm, icalproperty_new_repeat(kRingRepeats));
        icalcomponent_add_property(
            alarm, icalproperty_new_duration(icaldurationtype_from_int(kRingSeconds)));
    }
    // An acknowledgement of the old time would silence the moved alarm; the user's latest
    // acknowledgement (RFC 9074) comes before any later firing, and never silences one.
    const std::optional<Instant> acknowledgedBefore = ownBefore == date
        ? propertyInstant(alarm, ICAL_ACKNOWLEDGED_PROPERTY, root.get())
        : std::nullopt;
    std::optional<TimePoint> acknowledged
        = acknowledgedBefore ? std::optional<TimePoint>(acknowledgedBefore->time) : std::nullopt;
    if (reminder.acknowledged()
        && (!acknowledged || *acknowledged < wholeSecond(*reminder.acknowledged())))
        acknowledged = wholeSecond(*reminder.acknowledged());
    // Removed and added again, so that writing twice gives the same bytes.
    removeAll(alarm, ICAL_ACKNOWLEDGED_PROPERTY);
    if (acknowledged)
        icalcomponent_add_property(alarm, icalproperty_new_acknowledged(utcTime(*acknowledged)));
    // The mark goes last, where a fresh alarm has it, so that writing twice gives the same bytes.
    removeXProperty(alarm, kOwnAlarm);
    icalproperty *mark = icalproperty_new_x("TRUE");
    icalproperty_set_x_name(mark, kOwnAlarm);
    icalcomponent_add_property(alarm, mark);

    writeAlerts(task, root.get(), reminder, date, text);
    return takeBuffer(icalcomponent_as_ical_string_r(root.get()));
}

} // namespace

QByteArray write(
    const Reminder &reminder, const QString &uid, TimePoint modified, const QByteArray &previous)
{
    const QByteArray written = writeTask(reminder, uid, modified, previous, false);
    // Another client's alarm stands for the reminder where it fires at its time; where the other
    // alarms around it would make another one read as the reminder's time (several alarms of a
    // task that had no due time), Tollo's own alarm says it.
    const std::optional<RemoteTask> back = read(written);
    if (back && back->when
        && TimePoints::wholeUnixSecond(*back->when) == TimePoints::wholeUnixSecond(reminder.date()))
        return written;
    return writeTask(reminder, uid, modified, previous, true);
}

QUuid reminderIdFor(const QString &uid)
{
    // QUuid reads past 38 characters by cutting them off: only an exact UUID text is the id.
    QStringView bare(uid);
    if (bare.size() == 38 && bare.front() == u'{' && bare.back() == u'}')
        bare = bare.mid(1, 36);
    if (bare.size() == 36) {
        const QUuid parsed = QUuid::fromString(bare);
        if (!parsed.isNull())
            return parsed;
    }
    return QUuid::createUuidV5(kUidNamespace, uid.toUtf8());
}

std::optional<Reminder> reminderFor(const RemoteTask &task)
{
    if (!task.becomesReminder())
        return std::nullopt;
    // A rule Tollo cannot repeat (COUNT, minutely, no zone) leaves a one-shot reminder.
    Reminder reminder = holdsRepeat(task)
        ? Reminder(reminderIdFor(task.uid), task.text.trimmed(), *task.when, task.repeat, task.zone)
        : Reminder(reminderIdFor(task.uid), task.text.trimmed(), *task.when);
    reminder = reminder.withAlerts(task.alerts).withRingingUntilResponse(task.ringsUntilResponse);
    if (task.acknowledged)
        reminder = reminder.acknowledgedAt(*task.acknowledged);
    return reminder;
}

QString canonicalRepeat(const QString &rule)
{
    const std::unique_ptr<icalproperty, PropertyFree> property(ruleProperty(rule));
    if (!property)
        return {};
    return QString::fromUtf8(takeBuffer(icalproperty_get_value_as_string_r(property.get())));
}

} // namespace TaskMapping
