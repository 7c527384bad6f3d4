/*
 * Turns the bytes of an iCalendar file into reminders, or refuses the whole file. `read` checks
 * the size and control characters first, then parses with libical. It takes a VCALENDAR root, or
 * the VCALENDAR children of an XROOT, and refuses the file on the first X-LIC-ERROR found anywhere
 * in the tree. `readCalendar` then walks each calendar's top-level entries, skipping
 * single-occurrence overrides. It rebuilds each remaining entry as a standalone VCALENDAR resource
 * (`resourceOf`, with events turned into tasks by `taskOfEvent`) and passes its text through
 * `TaskMapping`. Every entry ends as one reminder or one `LeftOut` with the first reason that
 * applied. `readFile` adds file-system checks before handing the bytes to `read`.
 */
#include "cli/CalendarImport.h"

#include "sync/TaskMapping.h"

#include <QFile>
#include <QFileInfo>
#include <libical/ical.h>
#include <memory>

namespace {

// Deleter for `Component`, so a parsed or built libical tree is freed with `icalcomponent_free`
// when its owner goes out of scope, on every early return included.
struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The `_r` serialiser returns a buffer the caller owns, so the text is copied into the QByteArray
// before the buffer is freed.
QByteArray asText(icalcomponent *component)
{
    char *text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

QByteArray asText(icalproperty *property)
{
    char *text = icalproperty_as_ical_string_r(property);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// The components of `parent` of `kind`, collected first: libical keeps one iterator per
// component, which a nested walk of the same parent would move.
QList<icalcomponent *> childrenOf(icalcomponent *parent, icalcomponent_kind kind)
{
    QList<icalcomponent *> children;
    for (icalcomponent *child = icalcomponent_get_first_component(parent, kind); child;
         child = icalcomponent_get_next_component(parent, kind))
        children.append(child);
    return children;
}

// The 1-based line of the first control character other than the tab and the line breaks.
std::optional<qsizetype> controlCharacterLine(const QByteArray &bytes)
{
    qsizetype line = 1;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n')
            ++line;
        else if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7f)
            return line;
    }
    return std::nullopt;
}

// libical notes what it could not read as X-LIC-ERROR properties where it met it.
std::optional<QString> firstError(icalcomponent *component)
{
    // Depth first: the component's own first error wins over any in its children, and children are
    // searched in order. The returned text is trimmed.
    if (icalproperty *error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return QString::fromUtf8(icalproperty_get_xlicerror(error)).trimmed();
    for (icalcomponent *inner : childrenOf(component, ICAL_ANY_COMPONENT))
        if (auto error = firstError(inner))
            return error;
    return std::nullopt;
}

QString uidOf(icalcomponent *component)
{
    icalproperty *uid = icalcomponent_get_first_property(component, ICAL_UID_PROPERTY);
    // An entry without UID gives a null string, which `resourceOf` treats as matching no override.
    return uid ? QString::fromUtf8(icalproperty_get_uid(uid)) : QString();
}

// An event as a task: its start stands for the due time where it has none, so that it is read
// at its start and its alarms (relative to the start) keep their distance; its end goes.
icalcomponent *taskOfEvent(icalcomponent *event)
{
    // The caller owns the new VTODO. Every property is cloned except DTEND and DURATION, so the
    // event's DTSTART stays on the task as well.
    icalcomponent *task = icalcomponent_new(ICAL_VTODO_COMPONENT);
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY);
         property; property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
        const icalproperty_kind kind = icalproperty_isa(property);
        if (kind == ICAL_DTEND_PROPERTY || kind == ICAL_DURATION_PROPERTY)
            continue;
        icalcomponent_add_property(task, icalproperty_new_clone(property));
    }
    icalproperty *start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    // DUE is made by rewriting the serialised DTSTART line, so its parameters and value type carry
    // over. Example: "DTSTART;TZID=Europe/Berlin:20270105T083000\r\n" becomes
    // "DUE;TZID=Europe/Berlin:20270105T083000" once trimmed. If libical cannot parse the result,
    // the task is left without DUE.
    if (start && !icalcomponent_get_first_property(event, ICAL_DUE_PROPERTY)) {
        const QByteArray line = asText(start);
        const QByteArray due = "DUE" + line.mid(int(qstrlen("DTSTART")));
        if (icalproperty *property = icalproperty_new_from_string(due.trimmed().constData()))
            icalcomponent_add_property(task, property);
    }
    // Only VALARM children are carried over; any other subcomponent of the event is dropped.
    for (icalcomponent *alarm : childrenOf(event, ICAL_VALARM_COMPONENT))
        icalcomponent_add_component(task, icalcomponent_new_clone(alarm));
    return task;
}

bool isEntry(icalcomponent *component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VTODO_COMPONENT || kind == ICAL_VEVENT_COMPONENT;
}

// One entry of `calendar` as a resource of its own, as sync reads one: the entry (an event as
// a task), the overrides of its single occurrences and every zone the calendar defines.
QByteArray resourceOf(icalcomponent *calendar, icalcomponent *entry)
{
    // The trailing null pointer ends `icalcomponent_vanew`'s variadic list. The resource is freed
    // by `Component` after it is serialised.
    Component resource(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
            icalproperty_new_prodid("-//Tollo//Tollo//EN"), static_cast<void *>(nullptr)));
    const QString uid = uidOf(entry);
    for (icalcomponent *inner : childrenOf(calendar, ICAL_ANY_COMPONENT)) {
        const bool zone = icalcomponent_isa(inner) == ICAL_VTIMEZONE_COMPONENT;
        // An override is another VTODO or VEVENT with the same non-empty UID and a RECURRENCE-ID.
        // The emptiness test keeps entries without UID from pulling each other in.
        const bool override = inner != entry && isEntry(inner) && !uid.isEmpty()
            && uidOf(inner) == uid
            && icalcomponent_get_first_property(inner, ICAL_RECURRENCEID_PROPERTY);
        if (!zone && !override && inner != entry)
            continue;
        // Overrides that are events are converted too, so the resource holds only tasks.
        // Components keep their order in the calendar.
        if (icalcomponent_isa(inner) == ICAL_VEVENT_COMPONENT)
            icalcomponent_add_component(resource.get(), taskOfEvent(inner));
        else
            icalcomponent_add_component(resource.get(), icalcomponent_new_clone(inner));
    }
    return asText(resource.get());
}

QString summaryOf(icalcomponent *entry)
{
    icalproperty *summary = icalcomponent_get_first_property(entry, ICAL_SUMMARY_PROPERTY);
    const QString text
        = summary ? QString::fromUtf8(icalproperty_get_summary(summary)).trimmed() : QString();
    // Falls back to the UID when SUMMARY is missing or blank; this is empty if both are.
    return text.isEmpty() ? uidOf(entry) : text;
}

void readCalendar(icalcomponent *calendar, CalendarImport::Entries &entries)
{
    using CalendarImport::Reason;
    // The order of the checks below decides which single reason an entry gets. For example, a
    // finished task with no time is reported as Finished.
    for (icalcomponent *entry : childrenOf(calendar, ICAL_ANY_COMPONENT)) {
        // Overrides of single occurrences go with their series.
        if (!isEntry(entry) || icalcomponent_get_first_property(entry, ICAL_RECURRENCEID_PROPERTY))
            continue;
        const QString what = summaryOf(entry);
        const auto task = TaskMapping::read(resourceOf(calendar, entry));
        if (!task) {
            entries.leftOut.append({ what, Reason::NoUid });
            continue;
        }
        if (task->finished) {
            entries.leftOut.append({ what, Reason::Finished });
            continue;
        }
        if (!task->when) {
            entries.leftOut.append({ what, Reason::NoTime });
            continue;
        }
        const auto reminder = TaskMapping::reminderFor(*task);
        if (!reminder) {
            entries.leftOut.append({ what, Reason::NoText });
            continue;
        }
        // Kept once, it would lose its later occurrences unnoticed.
        if (!task->repeat.isEmpty() && !reminder->repeats()) {
            entries.leftOut.append({ what, Reason::RuleNotFollowed });
            continue;
        }
        entries.reminders.append(*reminder);
    }
}

} // namespace

std::variant<CalendarImport::Entries, CalendarImport::Refusal> CalendarImport::read(
    const QByteArray &bytes)
{
    // Checked before any scan, so an oversized input is refused without being read through.
    if (bytes.size() > kMaxBytes)
        return Refusal { FileError::TooLarge, {} };
    if (const auto line = controlCharacterLine(bytes))
        return Refusal { FileError::ControlCharacter, QString::number(*line) };
    // `constData` is NUL-terminated for the parser. An embedded NUL byte was already refused above
    // as a control character, so the parser sees the whole text.
    Component root(icalparser_parse_string(bytes.constData()));
    if (!root)
        return Refusal { FileError::NotCalendar, {} };
    QList<icalcomponent *> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root.get());
    } else if (icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
        calendars = childrenOf(root.get(), ICAL_VCALENDAR_COMPONENT);
    }
    if (calendars.isEmpty())
        return Refusal { FileError::NotCalendar, {} };
    // Errors are searched over the whole root, so an unreadable line anywhere, also outside a
    // calendar under XROOT, refuses the file before any entry is read.
    if (const auto error = firstError(root.get()))
        return Refusal { FileError::Malformed, *error };
    Entries entries;
    for (icalcomponent *calendar : std::as_const(calendars))
        readCalendar(calendar, entries);
    return entries;
}

std::variant<CalendarImport::Entries, CalendarImport::Refusal> CalendarImport::readFile(
    const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal { FileError::Unreadable, QStringLiteral("no such file") };
    // A pipe or a device could be endless.
    if (!info.isFile())
        return Refusal { FileError::Unreadable, QStringLiteral("not a regular file") };
    // Checked from metadata before opening. The read below takes one byte more than the limit, so
    // a file that grew since this check is still refused by `read`.
    if (info.size() > kMaxBytes)
        return Refusal { FileError::TooLarge, {} };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refusal { FileError::Unreadable, file.errorString() };
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refusal { FileError::Unreadable, file.errorString() };
    return read(bytes);
}
