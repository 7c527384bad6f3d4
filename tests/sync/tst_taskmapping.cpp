// The task mapping both ways: tasks as phones, desktop clients and RFC 5545's examples write them
// read into what Tollo sees; what Tollo writes read back, kept intact for the other clients, and
// read by an independent iCalendar implementation (python3-icalendar) as a phone would.

#include "sync/TaskMapping.h"
#include "time/IsoTime.h"
#include "time/Recurrence.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <cmath>
#include <ctime>
#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/tests/sync/data/tasks/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Pins the machine's zone (floating times, dates) for one case.
class ZoneScope
{
public:
    explicit ZoneScope(const QByteArray &zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

// An instant as ISO 8601 in UTC, milliseconds only where it has them.
QString when(const std::optional<TimePoint> &t)
{
    if (!t)
        return u"none"_s;
    const double millis = std::round(TimePoints::toUnixSeconds(*t) * 1000.0);
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(qint64(millis), Qt::UTC);
    return utc.toString(std::fmod(millis, 1000.0) == 0 ? Qt::ISODate : Qt::ISODateWithMs);
}

struct Alarm
{
    QByteArray action;
    QByteArray trigger;
    bool marked = false;
    /// Every property line but the marker, unfolded, as libical writes it.
    QList<QByteArray> lines;
};

QByteArray unfolded(QByteArray line)
{
    return line.replace("\r\n ", "").trimmed();
}

QByteArray propertyLine(icalproperty *property)
{
    char *text = icalproperty_as_ical_string_r(property);
    QByteArray line(text);
    icalmemory_free_buffer(text);
    return unfolded(line);
}

icalcomponent *firstTask(icalcomponent *root)
{
    for (icalcomponent *task = icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT); task;
         task = icalcomponent_get_next_component(root, ICAL_VTODO_COMPONENT)) {
        if (!icalcomponent_get_first_property(task, ICAL_RECURRENCEID_PROPERTY))
            return task;
    }
    return icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT);
}

QList<Alarm> alarmsOf(const QByteArray &ics)
{
    QList<Alarm> alarms;
    icalcomponent *root = icalparser_parse_string(ics.constData());
    icalcomponent *task = firstTask(root);
    for (icalcomponent *c = icalcomponent_get_first_component(task, ICAL_VALARM_COMPONENT); c;
         c = icalcomponent_get_next_component(task, ICAL_VALARM_COMPONENT)) {
        Alarm alarm;
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
            const QByteArray line = propertyLine(p);
            if (line.startsWith("X-TOLLO-ALARM")) {
                alarm.marked = true;
                continue;
            }
            if (line.startsWith("ACTION:"))
                alarm.action = line.mid(7);
            if (line.startsWith("TRIGGER"))
                alarm.trigger = line;
            alarm.lines.append(line);
        }
        alarms.append(alarm);
    }
    icalcomponent_free(root);
    return alarms;
}

// Each property of the resource as "<component path> <line>", leaving out the properties Tollo
// owns in the task (and the start, where the task moved); alarms are compared on their own.
QList<QByteArray> foreignLines(const QByteArray &ics, bool moved)
{
    QList<QByteArray> lines;
    icalcomponent *root = icalparser_parse_string(ics.constData());
    icalcomponent *master = firstTask(root);
    const auto walk = [&](auto &self, icalcomponent *c, const QByteArray &path) -> void {
        const QByteArray here = path + '/' + icalcomponent_kind_to_string(icalcomponent_isa(c));
        if (icalcomponent_isa(c) == ICAL_VALARM_COMPONENT)
            return;
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
            const icalproperty_kind kind = icalproperty_isa(p);
            if (c == master
                && (kind == ICAL_SUMMARY_PROPERTY || kind == ICAL_DUE_PROPERTY
                    || kind == ICAL_DURATION_PROPERTY || kind == ICAL_DTSTAMP_PROPERTY
                    || kind == ICAL_LASTMODIFIED_PROPERTY
                    || (moved && kind == ICAL_DTSTART_PROPERTY)))
                continue;
            lines.append(here + ' ' + propertyLine(p));
        }
        // The children's order is libical's; the lines are compared as sets.
        for (icalcomponent *child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
            self(self, child, here);
    };
    walk(walk, root, {});
    icalcomponent_free(root);
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool hasLine(const QByteArray &ics, const QByteArray &line)
{
    const QList<QByteArray> lines = QByteArray(ics).replace("\r\n ", "").split('\n');
    for (const QByteArray &candidate : lines) {
        if (candidate.trimmed() == line)
            return true;
    }
    return false;
}

const QUuid kTollo = QUuid::fromString(u"6F1C2B7E-0D4A-4E5B-9C3D-2A1B0C9D8E7F");

// Another client's task with these times and one alarm per trigger line.
QByteArray taskWithAlarms(const QByteArray &times, const QList<QByteArray> &alarms)
{
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Phone//EN\r\n"
                     "BEGIN:VTODO\r\nUID:alerts-1@phone\r\nSUMMARY:Call the plumber\r\n"
        + times;
    for (const QByteArray &alarm : alarms)
        ics += "BEGIN:VALARM\r\n" + alarm + "\r\nEND:VALARM\r\n";
    return ics + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

QByteArray display(const QByteArray &trigger)
{
    return "ACTION:DISPLAY\r\nDESCRIPTION:Call the plumber\r\n" + trigger;
}

} // namespace

class TaskMappingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void refusesWhatIsNoTask_data();
    void refusesWhatIsNoTask();
    void reminderFor_data();
    void reminderFor();
    void finishedOccurrences_data();
    void finishedOccurrences();
    void reminderIdFor_data();
    void reminderIdFor();
    void writesTheTask();
    void writesARepeat();
    void keepsWhatOthersWrote_data();
    void keepsWhatOthersWrote();
    void replacesOnlyItsOwnAlarm_data();
    void replacesOnlyItsOwnAlarm();
    void movesUnderOthersAlarms_data();
    void movesUnderOthersAlarms();
    void readsTheAcknowledgement_data();
    void readsTheAcknowledgement();
    void writesTheAcknowledgement_data();
    void writesTheAcknowledgement();
    void roundTrips_data();
    void roundTrips();
    void otherClientsReadIt_data();
    void otherClientsReadIt();
    void readsAlertsAhead_data();
    void readsAlertsAhead();
    void writesAlertsAhead();
    void ringsUntilResponseAsARepeatingAlarm();
};

void TaskMappingTest::read_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("localZone");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("lastModified");

    const auto row
        = [](const char *name, const char *file, const char *local = "UTC") -> QTestData & {
        return QTest::newRow(name) << QString::fromUtf8(file) << QByteArray(local);
    };
    // Due 09:30 in Berlin (08:30 UTC), alarm 15 minutes before the due time.
    row("relative alarm to the due time, TZID", "phone-relative-alarm.ics")
        << true << u"20261217T101500Z-1234@phone"_s << u"Call the plumber"_s
        << u"2026-12-18T08:15:00Z"_s << QString() << QByteArray() << false
        << u"2026-12-17T10:15:12Z"_s;
    // Due 17:00 in São Paulo (20:00 UTC), an absolute alarm at 15:00 UTC comes first.
    row("absolute alarm before the due time", "desktop-absolute-alarm.ics")
        << true << u"b4e5f7a2-3c1d-4e8f-9a6b-2d7c8e9f0a1b"_s << u"Submit the expense report"_s
        << u"2026-12-22T15:00:00Z"_s << QString() << QByteArray() << false
        << u"2026-12-16T20:00:00Z"_s;
    row("date-only due: 09:00 in the machine's zone", "rfc5545-date-only.ics", "Europe/Berlin")
        << true << u"20070313T123432Z-456553@example.com"_s
        << u"Submit Quebec Income Tax Return for 2006"_s << u"2007-05-01T07:00:00Z"_s << QString()
        << QByteArray() << false << u"none"_s;
    row("a COMPLETED date finishes it", "rfc5545-completed-date.ics")
        << true << u"20070514T103211Z-123404@example.com"_s << u"Submit Revised Internet-Draft"_s
        << u"2007-07-09T13:00:00Z"_s << QString() << QByteArray() << true << u"none"_s;
    row("an audio alarm alone", "rfc5545-audio-alarm.ics")
        << true << u"19970317T133000Z-1@example.com"_s << u"Ring the bell"_s
        << u"1997-03-17T13:30:00Z"_s << QString() << QByteArray() << false << u"none"_s;
    row("completed", "phone-completed.ics")
        << true << u"done-5678@phone"_s << u"Renew the passport"_s << u"2026-12-20T09:00:00Z"_s
        << QString() << QByteArray() << true << u"none"_s;
    row("cancelled", "phone-cancelled.ics")
        << true << u"cancelled-9@phone"_s << u"Book the table"_s << u"2026-12-20T09:00:00Z"_s
        << QString() << QByteArray() << true << u"none"_s;
    // Made by Tollo for 08:00 on 2026-12-18; a client without alarms moved DUE and left Tollo's
    // alarm where it was.
    row("due moved under Tollo's own alarm", "cli-moved-due.ics")
        << true << u"6C1A6E0D-5B3C-4E2A-9F11-3D2B7A8C9E01"_s << u"Renew the lease"_s
        << u"2027-07-01T10:00:00Z"_s << QString() << QByteArray() << false
        << u"2026-12-18T01:30:00Z"_s;
    // A zone only the resource defines, its offsets written without a sign: +03:00.
    row("unsigned UTC offsets", "unsigned-offsets.ics")
        << true << u"unsigned-offsets@peer"_s << u"Water the garden"_s
        << u"2027-06-15T07:00:00Z"_s << QString() << QByteArray() << false << u"none"_s;
    row("no due, no alarm", "no-due.ics")
        << true << u"nodue-1@phone"_s << u"Buy milk"_s << u"none"_s << QString() << QByteArray()
        << false << u"none"_s;
    row("folded, escaped, folded inside a character", "folded-escaped.ics")
        << true << u"folded-1@phone"_s
        << u"Einkaufen: Äpfel, Birnen; Käse \\ Brot\nund Blumen für Oma — nicht vergessen!"_s
        << u"2026-12-18T17:00:00Z"_s << QString() << QByteArray() << false << u"none"_s;
    row("overrides first, the master counts", "overrides.ics")
        << true << u"weekly-7@phone"_s << u"Bins out"_s << u"2026-12-16T07:00:00Z"_s
        << u"FREQ=WEEKLY;BYDAY=WE"_s << QByteArray("Europe/Berlin") << false << u"none"_s;
    row("floating due in the machine's zone", "floating.ics", "America/Sao_Paulo")
        << true << u"floating-1@phone"_s << u"Feed the cat"_s << u"2026-12-17T18:00:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    row("a Windows zone name", "windows-zone.ics")
        << true << u"040000008200E00074C5B7101A82E008000000001234"_s << u"Quarterly review"_s
        << u"2027-01-05T13:00:00Z"_s << QString() << QByteArray() << false << u"none"_s;
    row("a zone only its VTIMEZONE defines", "custom-zone.ics", "America/Sao_Paulo")
        << true << u"custom-zone-1@desktop"_s << u"Call the Bangalore office"_s
        << u"2026-12-17T06:30:00Z"_s << QString() << QByteArray() << false << u"none"_s;
    row("blank summary: the description's first line", "description-only.ics")
        << true << u"desc-1@phone"_s << u"Pick up the parcel"_s << u"2026-12-19T10:00:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    row("blank summary, no description", "blank-summary.ics")
        << true << u"blank-1@phone"_s << QString() << u"2026-12-19T10:00:00Z"_s << QString()
        << QByteArray() << false << u"none"_s;
    row("an alarm relative to a start the task lacks", "start-alarm-without-start.ics")
        << true << u"nostart-1@phone"_s << u"Relative to nothing"_s << u"none"_s << QString()
        << QByteArray() << false << u"none"_s;
    // Task apps that set only a due time write alarms relative to the start.
    row("an alarm relative to the start, the task has only a due time", "start-alarm-due-only.ics")
        << true << u"dueonly-1@phone"_s << u"Take out the recycling"_s << u"2026-12-19T09:50:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    row("an e-mail alarm reminds nobody here", "email-alarm.ics")
        << true << u"email-1@desktop"_s << u"Only a mail"_s << u"none"_s << QString()
        << QByteArray() << false << u"none"_s;
    // 02:30 does not exist on 28 March 2027 in Berlin: it moves forward by the gap, to 03:30 CEST.
    row("skipped hour, Berlin", "dst-gap-berlin.ics")
        << true << u"gap-1@phone"_s << u"In the skipped hour"_s << u"2027-03-28T01:30:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    // 02:30 happens twice on 31 October 2027: the first, in summer time.
    row("repeated hour, Berlin", "dst-repeated-berlin.ics")
        << true << u"repeated-1@phone"_s << u"In the repeated hour"_s << u"2027-10-31T00:30:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    // São Paulo's clocks went from 00:00 to 01:00 on 4 November 2018 (no VTIMEZONE given).
    row("skipped midnight, São Paulo", "dst-gap-sao-paulo.ics")
        << true << u"gap-2@phone"_s << u"Midnight that never was"_s << u"2018-11-04T03:30:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    row("a repeat in a path-like TZID, alarm at the start", "repeat-prefixed-zone.ics")
        << true << u"daily-3@desktop"_s << u"Stand-up"_s << u"2026-12-18T08:15:00Z"_s
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"_s << QByteArray("Europe/Berlin") << false
        << u"none"_s;
    row("a repeat with COUNT in UTC", "repeat-count.ics")
        << true << u"count-1@phone"_s << u"Take the pills"_s << u"2026-12-18T08:00:00Z"_s
        << u"FREQ=DAILY;COUNT=10"_s << QByteArray("UTC") << false << u"none"_s;
    // libical writes no year after 3000: such a time is unreadable, the alarm counts.
    row("a due time after the year 3000", "far-future.ics")
        << true << u"far-1@phone"_s << u"Time capsule"_s << u"2026-12-19T10:00:00Z"_s << QString()
        << QByteArray() << false << u"none"_s;
    row("control characters: a tab is a space, others go", "control-characters.ics")
        << true << u"control-1@phone"_s << u"Feed the cat"_s << u"2026-12-19T10:00:00Z"_s
        << QString() << QByteArray() << false << u"none"_s;
    for (const char *file : { "event.ics", "two-uids.ics", "no-uid.ics", "junk.ics" }) {
        row(file, file) << false << QString() << QString() << QString() << QString() << QByteArray()
                        << false << QString();
    }
}

void TaskMappingTest::read()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, localZone);
    QFETCH(bool, valid);
    const ZoneScope zone(localZone);

    const std::optional<RemoteTask> task = TaskMapping::read(fixture(file));
    QCOMPARE(task.has_value(), valid);
    if (!valid)
        return;
    QTEST(task->uid, "uid");
    QTEST(task->text, "text");
    QTEST(when(task->when), "when");
    QTEST(task->repeat, "repeat");
    QTEST(task->zone, "zone");
    QTEST(task->finished, "finished");
    QTEST(when(task->lastModified), "lastModified");
}

void TaskMappingTest::refusesWhatIsNoTask_data()
{
    QTest::addColumn<QByteArray>("ics");

    const QByteArray task = fixture(u"no-due.ics"_s);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a NUL inside") << QByteArray(task).insert(task.indexOf("SUMMARY"), '\0');
    QTest::newRow("two calendars") << task + task;
    QTest::newRow("a bare task") << task.mid(
        task.indexOf("BEGIN:VTODO"), task.indexOf("END:VCALENDAR") - task.indexOf("BEGIN:VTODO"));
    QTest::newRow("an empty calendar") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    // A UID that could not go back to the server as it came.
    QTest::newRow("a control character in the UID")
        << QByteArray(task).replace("UID:nodue-1@phone", "UID:nodue-1\x01@phone");
    QTest::newRow("a UID that is no UTF-8")
        << QByteArray(task).replace("UID:nodue-1@phone", "UID:nodue-1\xff@phone");
    // libical reads an escape it does not know as a blank, and drops a leading one.
    QTest::newRow("a UID with an unknown escape")
        << QByteArray(task).replace("UID:nodue-1@phone", "UID:\\4nodue-1@phone");
}

void TaskMappingTest::refusesWhatIsNoTask()
{
    QFETCH(QByteArray, ics);
    QVERIFY(!TaskMapping::read(ics));
}

void TaskMappingTest::reminderFor_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("becomes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QByteArray>("zone");

    QTest::newRow("one-shot") << u"phone-relative-alarm.ics"_s << true << u"Call the plumber"_s
                              << QString() << QByteArray();
    QTest::newRow("repeat in its zone") << u"overrides.ics"_s << true << u"Bins out"_s
                                        << u"FREQ=WEEKLY;BYDAY=WE"_s << QByteArray("Europe/Berlin");
    QTest::newRow("COUNT cannot be held: once")
        << u"repeat-count.ics"_s << true << u"Take the pills"_s << QString() << QByteArray();
    QTest::newRow("from the description") << u"description-only.ics"_s << true
                                          << u"Pick up the parcel"_s << QString() << QByteArray();
    QTest::newRow("completed") << u"phone-completed.ics"_s << false << QString() << QString()
                               << QByteArray();
    QTest::newRow("cancelled") << u"phone-cancelled.ics"_s << false << QString() << QString()
                               << QByteArray();
    QTest::newRow("no time") << u"no-due.ics"_s << false << QString() << QString() << QByteArray();
    QTest::newRow("no text") << u"blank-summary.ics"_s << false << QString() << QString()
                             << QByteArray();
}

void TaskMappingTest::reminderFor()
{
    QFETCH(QString, file);
    QFETCH(bool, becomes);

    const std::optional<RemoteTask> task = TaskMapping::read(fixture(file));
    QVERIFY(task);
    QCOMPARE(task->becomesReminder(), becomes);
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    QCOMPARE(reminder.has_value(), becomes);
    if (!becomes)
        return;
    QCOMPARE(reminder->id(), TaskMapping::reminderIdFor(task->uid));
    QTEST(reminder->text(), "text");
    QCOMPARE(reminder->date(), *task->when);
    QTEST(reminder->repeat(), "repeat");
    QTEST(reminder->zone(), "zone");
}

void TaskMappingTest::finishedOccurrences_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // Weekly on Wednesday 08:00 in Berlin, the alarm 15 minutes before: the occurrences of the
    // 23rd (STATUS:COMPLETED) and the 6th (a COMPLETED date alone) are finished, that of the
    // 30th only moved. Each at its alarm, in UTC.
    QTest::newRow("a series with finished and moved overrides")
        << u"repeat-finished-occurrences.ics"_s
        << QStringList { u"2026-12-23T06:45:00Z"_s, u"2027-01-06T06:45:00Z"_s };
    QTest::newRow("moved, none finished") << u"overrides.ics"_s << QStringList();
}

void TaskMappingTest::finishedOccurrences()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    const std::optional<RemoteTask> task = TaskMapping::read(fixture(file));
    QVERIFY(task);
    QStringList finished;
    for (const TimePoint occurrence : task->finishedOccurrences)
        finished.append(when(occurrence));
    finished.sort();
    QCOMPARE(finished, expected);
    // The master is the task: it still repeats, from its first occurrence.
    QVERIFY(!task->finished);
    QVERIFY(!task->repeat.isEmpty());
}

void TaskMappingTest::reminderIdFor_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("id");

    // Name-based ids as Python's uuid.uuid5 computes them in Tollo's namespace.
    QTest::newRow("phone UID") << u"20261217T101500Z-1234@phone"_s
                               << u"8526B7A3-0AA8-516D-936C-78BC37C07F58"_s;
    QTest::newRow("long hexadecimal UID") << u"040000008200E00074C5B7101A82E008000000001234"_s
                                          << u"FD12A13D-A8C6-51DE-994E-6CA5C42E8515"_s;
    QTest::newRow("UUID with a suffix") << u"b4e5f7a2-3c1d-4e8f-9a6b-2d7c8e9f0a1b-extra"_s
                                        << u"8B3A9B60-A0D8-5525-A591-1B34E6C214F4"_s;
    QTest::newRow("nil UUID") << u"00000000-0000-0000-0000-000000000000"_s
                              << u"AD30D1B3-A6A3-5435-89DC-702D09BA1DBE"_s;
    QTest::newRow("UTF-8") << u"Käse@phone"_s << u"A7656F56-29E4-5489-AC5A-406079AFC6AD"_s;
    QTest::newRow("empty") << QString() << u"46F7AC41-2D82-5E90-99F2-9D2C855D5AA3"_s;
    QTest::newRow("UUID, lower case")
        << u"b4e5f7a2-3c1d-4e8f-9a6b-2d7c8e9f0a1b"_s << u"B4E5F7A2-3C1D-4E8F-9A6B-2D7C8E9F0A1B"_s;
    QTest::newRow("UUID, upper case")
        << u"B4E5F7A2-3C1D-4E8F-9A6B-2D7C8E9F0A1B"_s << u"B4E5F7A2-3C1D-4E8F-9A6B-2D7C8E9F0A1B"_s;
    QTest::newRow("UUID in braces")
        << u"{b4e5f7a2-3c1d-4e8f-9a6b-2d7c8e9f0a1b}"_s << u"B4E5F7A2-3C1D-4E8F-9A6B-2D7C8E9F0A1B"_s;
}

void TaskMappingTest::reminderIdFor()
{
    QFETCH(QString, uid);
    QFETCH(QString, id);
    QCOMPARE(uuidText(TaskMapping::reminderIdFor(uid)), id);
}

void TaskMappingTest::writesTheTask()
{
    const Reminder reminder(
        kTollo, u"Call mum, then dad; ok"_s, IsoTime::at(u"2026-12-18T08:30:00.75Z"_s));
    const TimePoint modified = IsoTime::at(u"2026-12-17T12:00:00Z"_s);
    const QByteArray ics = TaskMapping::write(reminder, uuidText(kTollo), modified);

    for (const QByteArray &line : { QByteArray("PRODID:-//Tollo//Tollo//EN"),
             QByteArray("VERSION:2.0"), QByteArray("UID:6F1C2B7E-0D4A-4E5B-9C3D-2A1B0C9D8E7F"),
             QByteArray("SUMMARY:Call mum\\, then dad\\; ok"), QByteArray("DUE:20261218T083000Z"),
             QByteArray("DTSTAMP:20261217T120000Z"), QByteArray("LAST-MODIFIED:20261217T120000Z"),
             QByteArray("TRIGGER;VALUE=DATE-TIME:20261218T083000Z"), QByteArray("ACTION:DISPLAY"),
             QByteArray("DESCRIPTION:Call mum\\, then dad\\; ok") })
        QVERIFY2(hasLine(ics, line), line + " missing in\n" + ics);
    QVERIFY2(!ics.contains("RRULE") && !ics.contains("DTSTART"), ics);
    QCOMPARE(alarmsOf(ics).size(), 1);

    const std::optional<RemoteTask> back = TaskMapping::read(ics);
    QVERIFY(back);
    QCOMPARE(back->uid, uuidText(kTollo));
    QCOMPARE(back->text, reminder.text());
    QCOMPARE(when(back->when), u"2026-12-18T08:30:00Z"_s);
    QCOMPARE(when(back->lastModified), u"2026-12-17T12:00:00Z"_s);
    QVERIFY(back->repeat.isEmpty());
    QCOMPARE(TaskMapping::reminderFor(*back)->id(), kTollo);

    // Control characters iCalendar cannot carry are not written: a raw carriage return would end
    // the line for some readers and start a property of the text's choosing.
    const Reminder controlled(
        kTollo, u"One\r\nTwo\rDTSTART:20000101T000000Z\u0001"_s, reminder.date());
    const QByteArray cleaned = TaskMapping::write(controlled, uuidText(kTollo), modified);
    QVERIFY2(!cleaned.contains('\x01') && !cleaned.contains("\rDTSTART"), cleaned);
    QCOMPARE(TaskMapping::read(cleaned)->text, u"One\nTwoDTSTART:20000101T000000Z"_s);

    // A resource of another task is no base: nothing of it is carried over.
    const QByteArray other
        = TaskMapping::write(reminder, uuidText(kTollo), modified, fixture(u"no-due.ics"_s));
    QVERIFY2(!other.contains("nodue-1@phone") && !other.contains("Example Phone"), other);
    QCOMPARE(TaskMapping::read(other)->uid, uuidText(kTollo));
}

void TaskMappingTest::writesARepeat()
{
    // Every day at 09:00 in Berlin, from the Friday before summer time begins.
    const QString rule = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    const Reminder reminder(
        kTollo, u"Stretch"_s, IsoTime::at(u"2027-03-26T09:00:00+01:00"_s), rule, "Europe/Berlin");
    const QByteArray ics
        = TaskMapping::write(reminder, uuidText(kTollo), IsoTime::at(u"2027-03-20T12:00:00Z"_s));

    for (const QByteArray &line : { QByteArray("DTSTART;TZID=Europe/Berlin:20270326T090000"),
             QByteArray("DUE;TZID=Europe/Berlin:20270326T090000"),
             QByteArray("RRULE:" + TaskMapping::canonicalRepeat(rule).toUtf8()),
             QByteArray("TZID:Europe/Berlin"), QByteArray("TRIGGER;RELATED=START:PT0S") })
        QVERIFY2(hasLine(ics, line), line + " missing in\n" + ics);
    QVERIFY(ics.contains("BEGIN:VTIMEZONE"));

    const std::optional<RemoteTask> back = TaskMapping::read(ics);
    QVERIFY(back);
    QCOMPARE(when(back->when), u"2027-03-26T08:00:00Z"_s);
    QCOMPARE(back->repeat, TaskMapping::canonicalRepeat(rule));
    QCOMPARE(back->zone, QByteArray("Europe/Berlin"));
    const std::optional<Reminder> again = TaskMapping::reminderFor(*back);
    QVERIFY(again);
    QCOMPARE(again->repeat(), TaskMapping::canonicalRepeat(rule));

    // The same rule twice gives the same resource: no change seen where there is none.
    QCOMPARE(
        TaskMapping::write(*again, uuidText(kTollo), IsoTime::at(u"2027-03-20T12:00:00Z"_s), ics),
        ics);
}

void TaskMappingTest::keepsWhatOthersWrote_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("moveBy");
    QTest::addColumn<int>("alarmsAdded");
    QTest::addColumn<QStringList>("lines");

    // A new text only: every time stays as it was written, and every alarm of another client,
    // also the one that became the reminder. A task without one gets Tollo's.
    QTest::newRow("text only: phone, relative alarm")
        << u"phone-relative-alarm.ics"_s << 0 << 0
        << QStringList { u"DUE;TZID=Europe/Berlin:20261218T093000"_s,
               u"TRIGGER;RELATED=END:-PT15M"_s };
    QTest::newRow("text only: date-only due")
        << u"rfc5545-date-only.ics"_s << 0 << 1 << QStringList { u"DUE;VALUE=DATE:20070501"_s };
    // libical drops the quotation marks the TZID does not need.
    QTest::newRow("text only: Windows zone")
        << u"windows-zone.ics"_s << 0 << 1
        << QStringList { u"DUE;TZID=W. Europe Standard Time:20270105T140000"_s };
    QTest::newRow("text only: custom zone")
        << u"custom-zone.ics"_s << 0 << 1
        << QStringList { u"DUE;TZID=Custom Time Zone 1:20261217T120000"_s };
    QTest::newRow("text only: folded text")
        << u"folded-escaped.ics"_s << 0 << 1 << QStringList { u"DUE:20261218T170000Z"_s };
    // Snoozed by a day: the due time, the start and the absolute alarms move along, so that they
    // keep their distance from the reminder; the relative alarms follow.
    QTest::newRow("moved: relative alarm before the due time")
        << u"phone-relative-alarm.ics"_s << 86400 << 0
        << QStringList { u"DUE:20261219T083000Z"_s, u"TRIGGER;RELATED=END:-PT15M"_s };
    QTest::newRow("moved: absolute alarm, start and due")
        << u"desktop-absolute-alarm.ics"_s << 86400 << 0
        << QStringList { u"DUE:20261223T200000Z"_s, u"DTSTART:20261222T120000Z"_s,
               u"TRIGGER;VALUE=DATE-TIME:20261223T150000Z"_s };
    QTest::newRow("moved: an audio alarm is not Tollo's")
        << u"rfc5545-audio-alarm.ics"_s << 86400 << 1
        << QStringList { u"DUE:19970318T133000Z"_s, u"TRIGGER;VALUE=DATE-TIME:19970318T133000Z"_s,
               u"REPEAT:4"_s,
               u"ATTACH;FMTTYPE=audio/basic:ftp://example.com/pub/sounds/bell-01.aud"_s };
    QTest::newRow("moved: a repeat with an override")
        << u"overrides.ics"_s << 7 * 86400 << 1
        << QStringList { u"DTSTART;TZID=Europe/Berlin:20261223T080000"_s,
               u"DUE;TZID=Europe/Berlin:20261223T080000"_s, u"RRULE:FREQ=WEEKLY;BYDAY=WE"_s,
               u"RECURRENCE-ID;TZID=Europe/Berlin:20261223T080000"_s,
               u"TRIGGER;RELATED=START:PT0S"_s };
}

void TaskMappingTest::keepsWhatOthersWrote()
{
    QFETCH(QString, file);
    QFETCH(int, moveBy);
    QFETCH(int, alarmsAdded);
    QFETCH(QStringList, lines);

    const QByteArray previous = fixture(file);
    const std::optional<RemoteTask> task = TaskMapping::read(previous);
    QVERIFY(task);
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    QVERIFY(reminder);
    const Reminder changed(reminder->id(), reminder->text() + u" (again)"_s,
        reminder->date() + moveBy, reminder->repeat(), reminder->zone());
    const QByteArray written
        = TaskMapping::write(changed, task->uid, IsoTime::at(u"2027-12-01T00:00:00Z"_s), previous);

    for (const QString &line : lines)
        QVERIFY2(hasLine(written, line.toUtf8()),
            qPrintable(line + u" missing in\n"_s + QString::fromUtf8(written)));

    // Times move; nothing else of the other client's changes.
    const bool moved = moveBy != 0;
    const QList<QByteArray> before = foreignLines(previous, moved);
    const QList<QByteArray> after = foreignLines(written, moved);
    for (const QByteArray &line : before)
        QVERIFY2(after.contains(line), line + " lost in\n" + written);

    const auto withoutTrigger = [moved](QList<QByteArray> alarmLines) {
        if (moved)
            alarmLines.removeIf([](const QByteArray &line) { return line.startsWith("TRIGGER"); });
        return alarmLines;
    };
    const QList<Alarm> alarmsBefore = alarmsOf(previous);
    const QList<Alarm> alarmsAfter = alarmsOf(written);
    QCOMPARE(alarmsAfter.size(), alarmsBefore.size() + alarmsAdded);
    int own = 0;
    for (const Alarm &alarm : alarmsAfter) {
        if (alarm.marked) {
            ++own;
            continue;
        }
        bool kept = false;
        for (const Alarm &old : alarmsBefore)
            kept = kept || withoutTrigger(old.lines) == withoutTrigger(alarm.lines);
        QVERIFY2(kept, alarm.trigger + " changed in\n" + written);
    }
    // The alarms added are Tollo's.
    QCOMPARE(own, alarmsAdded);

    const std::optional<RemoteTask> back = TaskMapping::read(written);
    QVERIFY(back);
    QCOMPARE(back->uid, task->uid);
    QCOMPARE(back->text, changed.text());
    QCOMPARE(when(back->when), when(changed.date()));
    QCOMPARE(back->repeat, changed.repeat());
}

void TaskMappingTest::replacesOnlyItsOwnAlarm_data()
{
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<QStringList>("triggersAfter");
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("own");

    const Reminder reminder(kTollo, u"Pay rent"_s, IsoTime::at(u"2026-12-18T08:00:00Z"_s));
    const QByteArray ours
        = TaskMapping::write(reminder, uuidText(kTollo), IsoTime::at(u"2026-12-17T08:00:00Z"_s));

    // Another client moved the due time but left Tollo's alarm where it was.
    QByteArray moved = ours;
    moved.replace("DUE:20261218T080000Z", "DUE:20261219T080000Z");
    QTest::newRow("due moved elsewhere")
        << moved << QStringList { u"TRIGGER;VALUE=DATE-TIME:20261220T080000Z"_s }
        << u"2026-12-20T08:00:00Z"_s << 1;
    // Another client dropped the mark: the alarm is that client's now, and moves along with the
    // reminder; Tollo adds none beside it.
    QByteArray unmarked = ours;
    unmarked.replace("X-TOLLO-ALARM:TRUE\r\n", "");
    QTest::newRow("mark dropped")
        << unmarked << QStringList { u"TRIGGER;VALUE=DATE-TIME:20261220T080000Z"_s }
        << u"2026-12-20T08:00:00Z"_s << 0;
    // A phone added an alarm of its own an hour before the due time, which made the reminder
    // 07:00; snoozed to 08:00 two days later, the due time keeps its distance (09:00) and the
    // phone's alarm fires with Tollo's.
    QByteArray second = ours;
    second.replace("END:VTODO",
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER;RELATED=END:-PT1H\r\n"
        "END:VALARM\r\nEND:VTODO");
    QTest::newRow("the phone's own alarm stays")
        << second
        << QStringList { u"TRIGGER;VALUE=DATE-TIME:20261220T080000Z"_s,
               u"TRIGGER;RELATED=END:-PT1H"_s }
        << u"2026-12-20T08:00:00Z"_s << 1;
}

void TaskMappingTest::replacesOnlyItsOwnAlarm()
{
    QFETCH(QByteArray, previous);
    QFETCH(QStringList, triggersAfter);

    const Reminder snoozed(kTollo, u"Pay rent"_s, IsoTime::at(u"2026-12-20T08:00:00Z"_s));
    const QByteArray written = TaskMapping::write(
        snoozed, uuidText(kTollo), IsoTime::at(u"2026-12-18T08:00:00Z"_s), previous);
    QStringList triggers;
    int own = 0;
    for (const Alarm &alarm : alarmsOf(written)) {
        triggers.append(QString::fromUtf8(alarm.trigger));
        own += alarm.marked;
    }
    triggers.sort();
    triggersAfter.sort();
    QCOMPARE(triggers, triggersAfter);
    QTEST(own, "own");
    QTEST(when(TaskMapping::read(written)->when), "when");
}

void TaskMappingTest::movesUnderOthersAlarms_data()
{
    QTest::addColumn<QByteArray>("times");
    QTest::addColumn<QByteArray>("alarm");
    QTest::addColumn<QString>("triggerAfter");
    QTest::addColumn<QString>("descriptionAfter");
    QTest::addColumn<bool>("markedAfter");
    QTest::addColumn<int>("alarmsAfter");

    // Each task reminds at 08:55 on 18 December; it is snoozed to 10:00 the next day. Another
    // client's alarm keeps its form and text, the times it counts from move under it.
    QTest::newRow("relative to the start")
        << QByteArray("DTSTART:20261218T090000Z\r\nDUE:20261218T100000Z\r\n")
        << QByteArray("TRIGGER;RELATED=START:-PT5M\r\nDESCRIPTION:Plants!\r\n")
        << u"TRIGGER;RELATED=START:-PT5M"_s << u"Plants!"_s << false << 1;
    QTest::newRow("relative to the due time")
        << QByteArray("DUE:20261218T090000Z\r\n")
        << QByteArray("TRIGGER;RELATED=END:-PT5M\r\nDESCRIPTION:Plants!\r\n")
        << u"TRIGGER;RELATED=END:-PT5M"_s << u"Plants!"_s << false << 1;
    QTest::newRow("relative to the due time, with a start")
        << QByteArray("DTSTART:20261217T090000Z\r\nDUE:20261218T090000Z\r\n")
        << QByteArray("TRIGGER;RELATED=END:-PT5M\r\nDESCRIPTION:Plants!\r\n")
        << u"TRIGGER;RELATED=END:-PT5M"_s << u"Plants!"_s << false << 1;
    QTest::newRow("relative to the start the task lacks")
        << QByteArray("DUE:20261218T090000Z\r\n")
        << QByteArray("TRIGGER:-PT5M\r\nDESCRIPTION:Plants!\r\n") << u"TRIGGER:-PT5M"_s
        << u"Plants!"_s << false << 1;
    QTest::newRow("in a repeat, relative to the due time")
        << QByteArray("DTSTART;TZID=Europe/Berlin:20261218T100000\r\n"
                      "DUE;TZID=Europe/Berlin:20261218T100000\r\nRRULE:FREQ=WEEKLY\r\n")
        << QByteArray("TRIGGER;RELATED=END:-PT5M\r\nDESCRIPTION:Plants!\r\n")
        << u"TRIGGER;RELATED=END:-PT5M"_s << u"Plants!"_s << false << 1;
    QTest::newRow("absolute, another client's")
        << QByteArray("DUE:20261218T090000Z\r\n")
        << QByteArray("TRIGGER;VALUE=DATE-TIME:20261218T085500Z\r\nDESCRIPTION:Plants!\r\n")
        << u"TRIGGER;VALUE=DATE-TIME:20261219T100000Z"_s << u"Plants!"_s << false << 1;
    QTest::newRow("Tollo's own")
        << QByteArray("DUE:20261218T085500Z\r\n")
        << QByteArray("TRIGGER;VALUE=DATE-TIME:20261218T085500Z\r\nDESCRIPTION:Old text\r\n"
                      "X-TOLLO-ALARM:TRUE\r\n")
        << u"TRIGGER;VALUE=DATE-TIME:20261219T100000Z"_s << u"Water the plants"_s << true << 1;
    // An e-mail reminds nobody here: Tollo adds its own.
    QTest::newRow("none Tollo could own")
        << QByteArray("DUE:20261218T085500Z\r\n")
        << QByteArray("ACTION:EMAIL\r\nTRIGGER;RELATED=END:-PT5M\r\nDESCRIPTION:Plants!\r\n"
                      "SUMMARY:Plants\r\nATTENDEE:mailto:anna@example.com\r\n")
        << u"TRIGGER;VALUE=DATE-TIME:20261219T100000Z"_s << u"Water the plants"_s << true << 2;
}

void TaskMappingTest::movesUnderOthersAlarms()
{
    QFETCH(QByteArray, times);
    QFETCH(QByteArray, alarm);
    QFETCH(QString, triggerAfter);
    QFETCH(QString, descriptionAfter);
    QFETCH(bool, markedAfter);
    QFETCH(int, alarmsAfter);

    const QByteArray action = alarm.contains("ACTION:") ? QByteArray() : "ACTION:DISPLAY\r\n";
    const QByteArray previous = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                "PRODID:-//Example Phone Sync//Tasks 4.3//EN\r\nBEGIN:VTODO\r\n"
                                "UID:plants-1@phone\r\nDTSTAMP:20261217T101512Z\r\n"
                                "SUMMARY:Water the plants\r\n"
        + times + "BEGIN:VALARM\r\n" + action + alarm + "END:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const std::optional<RemoteTask> task = TaskMapping::read(previous);
    QVERIFY(task);
    QCOMPARE(when(task->when), u"2026-12-18T08:55:00Z"_s);
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    QVERIFY(reminder);

    const TimePoint snoozed = IsoTime::at(u"2026-12-19T10:00:00Z"_s);
    const Reminder moved(
        reminder->id(), reminder->text(), snoozed, reminder->repeat(), reminder->zone());
    const QByteArray written = TaskMapping::write(
        moved, task->uid, IsoTime::at(u"2026-12-19T09:00:00Z"_s), previous);

    const QList<Alarm> alarms = alarmsOf(written);
    QCOMPARE(alarms.size(), alarmsAfter);
    bool found = false;
    for (const Alarm &candidate : alarms) {
        if (candidate.action != "DISPLAY")
            continue;
        found = true;
        QCOMPARE(QString::fromUtf8(candidate.trigger), triggerAfter);
        QVERIFY2(candidate.lines.contains("DESCRIPTION:" + descriptionAfter.toUtf8()), written);
        QCOMPARE(candidate.marked, markedAfter);
    }
    QVERIFY2(found, written);

    const std::optional<RemoteTask> back = TaskMapping::read(written);
    QVERIFY(back);
    QCOMPARE(when(back->when), when(snoozed));
    QCOMPARE(back->repeat, task->repeat);
}

void TaskMappingTest::readsTheAcknowledgement_data()
{
    QTest::addColumn<QByteArray>("alarms");
    QTest::addColumn<QString>("acknowledged");

    // The phone's alarm fires at 08:15 UTC (15 minutes before the due time), which the reminder
    // is read at. RFC 9074: ACKNOWLEDGED is when the user acted on it.
    QTest::newRow("none") << QByteArray() << u"none"_s;
    QTest::newRow("on the alarm at the reminder's time")
        << QByteArray("ACKNOWLEDGED:20261218T081600Z\r\n") << u"2026-12-18T08:16:00Z"_s;
    QTest::newRow("the later of two alarms at that time") << QByteArray(
        "ACKNOWLEDGED:20261218T081600Z\r\nEND:VALARM\r\nBEGIN:VALARM\r\n"
        "TRIGGER;RELATED=END:-PT15M\r\nACTION:AUDIO\r\n"
        "ACKNOWLEDGED:20261218T082000Z\r\n") << u"2026-12-18T08:20:00Z"_s;
    // Another alarm's acknowledgement says nothing of the one that reminds here (one after the
    // due time is neither the reminder's time nor an alert ahead of it).
    QTest::newRow("only on a later alarm")
        << QByteArray("END:VALARM\r\nBEGIN:VALARM\r\nTRIGGER;RELATED=END:PT15M\r\n"
                      "ACTION:DISPLAY\r\nDESCRIPTION:Late\r\nACKNOWLEDGED:20261218T084600Z\r\n")
        << u"none"_s;
}

void TaskMappingTest::readsTheAcknowledgement()
{
    QFETCH(QByteArray, alarms);
    QFETCH(QString, acknowledged);
    QByteArray ics = fixture(u"phone-relative-alarm.ics"_s);
    ics.replace("END:VALARM", alarms + "END:VALARM");
    const std::optional<RemoteTask> task = TaskMapping::read(ics);
    QVERIFY(task);
    QCOMPARE(when(task->when), u"2026-12-18T08:15:00Z"_s);
    QCOMPARE(when(task->acknowledged), acknowledged);
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    QVERIFY(reminder);
    QCOMPARE(reminder->isAcknowledged(), acknowledged != u"none"_s);
}

void TaskMappingTest::writesTheAcknowledgement_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<double>("movedBy");
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<QByteArray>("acknowledged");

    // Acknowledged 30 s after its time; a snooze then moves it 10 minutes on, and the
    // acknowledgement stays (RFC 9074: it silences no firing after it).
    QTest::newRow("made here") << QString() << 0.0
                               << QByteArray("TRIGGER;VALUE=DATE-TIME:20261218T081500Z")
                               << QByteArray("ACKNOWLEDGED:20261218T081530Z");
    QTest::newRow("made here, snoozed")
        << QString() << 600.0 << QByteArray("TRIGGER;VALUE=DATE-TIME:20261218T082500Z")
        << QByteArray("ACKNOWLEDGED:20261218T081530Z");
    // The phone's alarm stays relative to the due time, which moves under it.
    QTest::newRow("the phone's alarm")
        << u"phone-relative-alarm.ics"_s << 0.0 << QByteArray("TRIGGER;RELATED=END:-PT15M")
        << QByteArray("ACKNOWLEDGED:20261218T081530Z");
    QTest::newRow("the phone's alarm, snoozed")
        << u"phone-relative-alarm.ics"_s << 600.0 << QByteArray("TRIGGER;RELATED=END:-PT15M")
        << QByteArray("ACKNOWLEDGED:20261218T081530Z");
}

void TaskMappingTest::writesTheAcknowledgement()
{
    QFETCH(QString, previous);
    QFETCH(double, movedBy);
    QFETCH(QByteArray, trigger);
    QFETCH(QByteArray, acknowledged);
    const QByteArray before = previous.isEmpty() ? QByteArray() : fixture(previous);
    const TimePoint at = IsoTime::at(u"2026-12-18T08:15:00Z"_s);
    const QString uid = previous.isEmpty() ? uuidText(kTollo) : u"20261217T101500Z-1234@phone"_s;
    const Reminder reminder = Reminder(TaskMapping::reminderIdFor(uid), u"Call the plumber"_s, at)
                                  .acknowledgedAt(at + 30)
                                  .movedTo(at + movedBy);
    const QByteArray written = TaskMapping::write(reminder, uid, at + 40, before);

    // One alarm carries it: the one at the reminder's time, in its own form.
    const QList<Alarm> alarms = alarmsOf(written);
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.constFirst().trigger, trigger);
    QVERIFY2(alarms.constFirst().lines.contains(acknowledged), written.constData());
    const std::optional<RemoteTask> back = TaskMapping::read(written);
    QVERIFY(back);
    QCOMPARE(when(back->when), when(at + movedBy));
    QCOMPARE(when(back->acknowledged), when(at + 30));
    QCOMPARE(TaskMapping::reminderFor(*back)->isAcknowledged(), movedBy == 0);
    // Written again over itself: the same alarm.
    const QList<Alarm> again = alarmsOf(TaskMapping::write(reminder, uid, at + 40, written));
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.constFirst().lines, alarms.constFirst().lines);
}

void TaskMappingTest::roundTrips_data()
{
    QTest::addColumn<QByteArray>("ics");
    QTest::addColumn<int>("moveBy");
    QTest::addColumn<QStringList>("lines");

    // A rule that counts from no readable time is not Tollo's to hold, and gets none from Tollo:
    // with a due time in UTC it would repeat there, and come back as a repeat.
    QTest::newRow("a rule without start or due time, an ordinal of 0")
        << fixture(u"repeat-without-times.ics"_s) << 0
        << QStringList { u"RRULE:FREQ=YEARLY;BYDAY=SU;BYMONTH=3"_s };
    QTest::newRow("a rule whose start has a second of 99")
        << fixture(u"repeat-unreadable-start.ics"_s) << 3600
        << QStringList { u"DTSTART:20261222T140099Z"_s, u"RRULE:FREQ=WEEKLY"_s };
    // An alarm relative to times the task lacks fires at none; from the due time Tollo adds, it
    // would fire 15 minutes before the reminder.
    QTest::newRow("a relative alarm in a task without times")
        << fixture(u"relative-alarm-without-times.ics"_s) << 0
        << QStringList { u"DUE:20261222T151500Z"_s, u"TRIGGER;RELATED=END:-PT15M"_s };
    // libical reads a date-time trigger holding a date as a date, which it writes with VALUE=DATE
    // and cannot read again: unreadable from the start, it leaves the due time.
    QTest::newRow("an alarm triggered at a date")
        << fixture(u"date-trigger.ics"_s) << 0 << QStringList { u"DUE:20261218T170000Z"_s };
    // ... an error note on the next reading: a second TRIGGER is then the alarm's, and moves.
    QTest::newRow("moved: an alarm triggered at a date, then at a date-time")
        << fixture(u"date-trigger-before-date-time.ics"_s) << 86400
        << QStringList { u"TRIGGER;VALUE=DATE-TIME:20261223T150000Z"_s };
    // libical writes the bytes that are no UTF-8 as blanks, and drops blanks at the end when it
    // reads: the zone is read as it will be once written, São Paulo's.
    QTest::newRow("a TZID with bytes that are no UTF-8")
        << fixture(u"zone-name-not-utf8.ics"_s) << 0 << QStringList {};
    // A phone's weekly task, reminding 15 minutes before 03:00 on the night summer time ends:
    // at the second 02:45, whose wall time names the first. The due time, with a second of 99,
    // is unreadable: the alarm counts from the start.
    QTest::newRow("a repeat reminding in the later of a repeated hour")
        << fixture(u"repeat-alarm-in-repeated-hour.ics"_s) << 0 << QStringList {};
    // Snoozed from the first 02:30 to the second: the start goes past the repeated hour, Tollo's
    // alarm is absolute.
    QTest::newRow("a repeat snoozed into the later of a repeated hour")
        << fixture(u"repeat-in-repeated-hour.ics"_s) << 3600
        << QStringList { u"DTSTART;TZID=Europe/Berlin:20271031T033000"_s,
               u"TRIGGER;VALUE=DATE-TIME:20271031T013000Z"_s, u"RRULE:FREQ=WEEKLY"_s };
    // Snoozed by 25 hours, the start moves into the later 02:30, whose wall time names the
    // earlier: it goes past the repeated hour, where the phone's alarm relative to it would fire
    // an hour late, so Tollo's stands in.
    QTest::newRow("a repeat whose start is snoozed into the later of a repeated hour")
        << fixture(u"repeat-start-alarm.ics"_s) << 90000
        << QStringList { u"TRIGGER;VALUE=DATE-TIME:20271031T011500Z"_s };
    // Another alarm relative to the start, ten minutes after the first: it is the reminder's time
    // (the first is its alert ahead), and Tollo's alarm stands in for it.
    QTest::newRow("... and a second alarm relative to that start")
        << fixture(u"repeat-start-alarm.ics"_s)
               .replace("END:VTODO",
                   "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT5M\nDESCRIPTION:Heating\n"
                   "END:VALARM\nEND:VTODO")
        << 90000
        << QStringList { u"TRIGGER;VALUE=DATE-TIME:20271031T012500Z"_s, u"TRIGGER:-PT15M"_s };
    // A due time before the start stays there, and so does the alarm relative to it.
    QTest::newRow("a repeat due before its start")
        << fixture(u"repeat-due-before-start.ics"_s) << 0
        << QStringList { u"TRIGGER;RELATED=END:-PT17M"_s };
    // Rewritten in UTC, the rule would repeat there, which Tollo could hold.
    QTest::newRow("moved: a rule in a zone only its VTIMEZONE defines")
        << fixture(u"repeat-custom-zone.ics"_s) << 86400
        << QStringList { u"DTSTART;TZID=Custom Time Zone 1:20261218T113000"_s,
               u"DUE;TZID=Custom Time Zone 1:20261218T120000"_s };
    QTest::newRow("moved: a rule with COUNT keeps its zone")
        << fixture(u"repeat-count.ics"_s)
               .replace("DTSTART:20261218T080000Z", "DTSTART;TZID=Europe/Berlin:20261218T090000")
               .replace("DUE:20261218T080000Z", "DUE;TZID=Europe/Berlin:20261218T090000")
        << 86400
        << QStringList { u"DTSTART;TZID=Europe/Berlin:20261219T090000"_s,
               u"DUE;TZID=Europe/Berlin:20261219T090000"_s };
}

void TaskMappingTest::roundTrips()
{
    QFETCH(QByteArray, ics);
    QFETCH(int, moveBy);
    QFETCH(QStringList, lines);
    const ZoneScope zone("Europe/Berlin");

    const std::optional<RemoteTask> task = TaskMapping::read(ics);
    QVERIFY(task);
    const std::optional<Reminder> read = TaskMapping::reminderFor(*task);
    QVERIFY(read);
    const Reminder reminder(
        read->id(), read->text(), read->date() + moveBy, read->repeat(), read->zone());
    const TimePoint modified = IsoTime::at(u"2026-12-17T12:00:00Z"_s);

    const QByteArray written = TaskMapping::write(reminder, task->uid, modified, ics);
    for (const QString &line : lines)
        QVERIFY2(hasLine(written, line.toUtf8()),
            qPrintable(line + u" missing in\n"_s + QString::fromUtf8(written)));
    const std::optional<RemoteTask> back = TaskMapping::read(written);
    QVERIFY(back);
    QCOMPARE(back->uid, task->uid);
    QCOMPARE(when(back->when), when(reminder.date()));
    const std::optional<Reminder> again = TaskMapping::reminderFor(*back);
    QVERIFY(again);
    QCOMPARE(again->repeat(), reminder.repeat());
    QCOMPARE(again->zone(), reminder.zone());

    // Written afresh, the same reminder.
    const QByteArray fresh = TaskMapping::write(reminder, task->uid, modified);
    const std::optional<RemoteTask> freshTask = TaskMapping::read(fresh);
    QVERIFY(freshTask);
    const std::optional<Reminder> freshReminder = TaskMapping::reminderFor(*freshTask);
    QVERIFY(freshReminder);
    QCOMPARE(when(freshReminder->date()), when(reminder.date()));
    QVERIFY2(*freshReminder == reminder, fresh);
}

void TaskMappingTest::otherClientsReadIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("due");
    // The alarm that shows the text: RELATED and offset for a relative one, empty for an absolute
    // one at the reminder's time.
    QTest::addColumn<QString>("related");
    QTest::addColumn<int>("offset");

    QTest::newRow("one-shot, text libical escapes and folds")
        << u"Ring Anna, then \"Bob\"; bring cake\\cream,\nand ünïcödé 🎉 — a long line that the writer folds"_s
        << u"2026-12-18T08:30:00Z"_s << QString() << QByteArray() << QString()
        << u"2026-12-18T08:30:00Z"_s << QString() << 0;
    QTest::newRow("daily 09:00 in Berlin across summer time")
        << u"Stretch"_s << u"2027-03-26T09:00:00+01:00"_s
        << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << QByteArray("Europe/Berlin")
        << QString() << u"2027-03-26T08:00:00Z"_s << u"START"_s << 0;
    QTest::newRow("weekdays 07:30 in São Paulo")
        << u"Gym"_s << u"2026-12-21T07:30:00-03:00"_s
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=7;BYMINUTE=30;BYSECOND=0"_s
        << QByteArray("America/Sao_Paulo") << QString() << u"2026-12-21T10:30:00Z"_s << u"START"_s
        << 0;
    QTest::newRow("month ends in New York across summer time")
        << u"Invoices"_s << u"2027-01-31T18:00:00-05:00"_s
        << u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1;BYHOUR=18;BYMINUTE=0;BYSECOND=0"_s
        << QByteArray("America/New_York") << QString() << u"2027-01-31T23:00:00Z"_s << u"START"_s
        << 0;
    // Moved a day: the due time keeps its 15 minutes after the reminder, and the phone's alarm,
    // 15 minutes before the due time, fires at the reminder's time.
    QTest::newRow("over a phone's task")
        << u"Call the plumber"_s << u"2026-12-19T08:15:00Z"_s << QString() << QByteArray()
        << u"phone-relative-alarm.ics"_s << u"2026-12-19T08:30:00Z"_s << u"END"_s << -900;
}

void TaskMappingTest::otherClientsReadIt()
{
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, repeat);
    QFETCH(QByteArray, zone);
    QFETCH(QString, previous);
    QFETCH(QString, related);

    // Debian's interpreter, which has Debian's python3-icalendar, before any other on the PATH.
    QString python = QStandardPaths::findExecutable(u"python3"_s, { u"/usr/bin"_s });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        QSKIP("python3 is missing: the independent reader cannot run");

    const QString uid = previous.isEmpty() ? uuidText(kTollo) : u"20261217T101500Z-1234@phone"_s;
    const Reminder reminder(TaskMapping::reminderIdFor(uid), text, IsoTime::at(date), repeat, zone);
    const QByteArray ics = TaskMapping::write(reminder, uid, IsoTime::at(u"2026-12-17T12:00:00Z"_s),
        previous.isEmpty() ? QByteArray() : fixture(previous));

    QProcess oracle;
    oracle.start(
        python, { qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/tests/sync/ical_oracle.py"_s });
    QVERIFY(oracle.waitForStarted());
    oracle.write(ics);
    oracle.closeWriteChannel();
    QVERIFY(oracle.waitForFinished(60000));
    if (oracle.exitCode() == 3)
        QSKIP(qPrintable(u"python3-icalendar (the independent reader) is missing: "_s
            + QString::fromUtf8(oracle.readAllStandardError())));
    QVERIFY2(oracle.exitCode() == 0, oracle.readAllStandardError().constData());
    const QJsonObject seen = QJsonDocument::fromJson(oracle.readAllStandardOutput()).object();

    QCOMPARE(seen[u"uid"].toString(), uid);
    QCOMPARE(seen[u"summary"].toString(), text);
    QTEST(seen[u"due"].toString(), "due");
    const QJsonArray alarms = seen[u"alarms"].toArray();
    QJsonObject own;
    for (const QJsonValue &alarm : alarms) {
        if (alarm[u"description"].toString() == text)
            own = alarm.toObject();
    }
    QCOMPARE(own[u"action"].toString(), u"DISPLAY"_s);
    if (related.isEmpty()) {
        QCOMPARE(own[u"absolute"].toString(), when(reminder.date()));
    } else {
        QCOMPARE(own[u"related"].toString(), related);
        QTEST(own[u"relative_seconds"].toInt(1), "offset");
    }
    if (repeat.isEmpty()) {
        QVERIFY(seen[u"rrule"].isNull());
        return;
    }
    QCOMPARE(seen[u"tzid"].toString(), QString::fromUtf8(zone));
    QVERIFY(seen[u"timezones"].toArray().contains(QString::fromUtf8(zone)));
    QCOMPARE(seen[u"dtstart"].toString(), when(reminder.date()));

    // Parts in any order, the same parts.
    QStringList theirs = seen[u"rrule"].toString().split(u';');
    QStringList ours = repeat.split(u';');
    theirs.sort();
    ours.sort();
    QCOMPARE(theirs, ours);

    // A phone expands the series to the instants Tollo's own repeats give.
    const std::optional<Recurrence> recurrence = Recurrence::parse(repeat, zone);
    QVERIFY(recurrence);
    QStringList expected;
    TimePoint occurrence = reminder.date();
    for (int i = 0; i < 6; ++i) {
        expected.append(when(occurrence));
        occurrence = *recurrence->nextAfter(reminder.date(), occurrence);
    }
    QStringList expanded;
    for (const QJsonValue &instant : seen[u"occurrences"].toArray())
        expanded.append(instant.toString());
    QCOMPARE(expanded, expected);
}

void TaskMappingTest::readsAlertsAhead_data()
{
    QTest::addColumn<QByteArray>("ics");
    QTest::addColumn<QString>("when");
    QTest::addColumn<QList<int>>("alerts");

    const QByteArray due = "DUE;TZID=Europe/Berlin:20261218T093000\r\n";
    const auto row = [&](const char *name, const QByteArray &times, const QList<QByteArray> &alarms,
                         const QString &when, const QList<int> &alerts) {
        QTest::newRow(name) << taskWithAlarms(times, alarms) << when << alerts;
    };
    row("a day before and at the due time: one reminder, one alert", due,
        { display("TRIGGER;RELATED=END:-P1D"), display("TRIGGER;RELATED=END:PT0S") },
        u"2026-12-18T08:30:00Z"_s, { 86400 });
    row("in any order, audio too", due,
        { display("TRIGGER;RELATED=END:PT0S"), "ACTION:AUDIO\r\nTRIGGER;RELATED=END:-PT1H",
            display("TRIGGER;RELATED=END:-PT15M") },
        u"2026-12-18T08:30:00Z"_s, { 900, 3600 });
    row("one alarm before the due time is the reminder's time", due,
        { display("TRIGGER;RELATED=END:-PT15M") }, u"2026-12-18T08:15:00Z"_s, {});
    row("two before: the later one is the time", due,
        { display("TRIGGER;RELATED=END:-PT15M"), display("TRIGGER;RELATED=END:-PT1H") },
        u"2026-12-18T08:15:00Z"_s, { 2700 });
    row("an alarm after the due time is no alert", due,
        { display("TRIGGER;RELATED=END:PT1H"), display("TRIGGER;RELATED=END:-PT5M") },
        u"2026-12-18T08:25:00Z"_s, {});
    row("an e-mail alarm is no alert", due,
        { "ACTION:EMAIL\r\nTRIGGER;RELATED=END:-PT1H", display("TRIGGER;RELATED=END:PT0S") },
        u"2026-12-18T08:30:00Z"_s, {});
    row("more than a week ahead: the earliest stays the time", due,
        { display("TRIGGER;RELATED=END:-P8D"), display("TRIGGER;RELATED=END:PT0S") },
        u"2026-12-10T08:30:00Z"_s, {});
    row("exactly a week ahead is an alert", due,
        { display("TRIGGER;RELATED=END:-P7D"), display("TRIGGER;RELATED=END:PT0S") },
        u"2026-12-18T08:30:00Z"_s, { 604800 });
    row("no due time: absolute alarms, the latest is the time", QByteArray(),
        { display("TRIGGER;VALUE=DATE-TIME:20261218T083000Z"),
            display("TRIGGER;VALUE=DATE-TIME:20261218T080000Z") },
        u"2026-12-18T08:30:00Z"_s, { 1800 });
    row("relative to the start", "DTSTART:20261218T083000Z\r\nDUE:20261218T093000Z\r\n",
        { display("TRIGGER:-PT5M"), display("TRIGGER:PT0S") }, u"2026-12-18T08:30:00Z"_s, { 300 });
}

void TaskMappingTest::readsAlertsAhead()
{
    QFETCH(QByteArray, ics);
    const std::optional<RemoteTask> task = TaskMapping::read(ics);
    QVERIFY(task);
    QTEST(when(task->when), "when");
    QTEST(task->alerts, "alerts");
    const std::optional<Reminder> reminder = TaskMapping::reminderFor(*task);
    QVERIFY(reminder);
    QTEST(reminder->alerts(), "alerts");

    // Written back unchanged, nothing is added: the other client's alarms stand for the alerts.
    const QByteArray written
        = TaskMapping::write(*reminder, task->uid, IsoTime::at(u"2026-12-17T12:00:00Z"_s), ics);
    QVERIFY2(!written.contains("X-TOLLO-ALERT"), written);
    const std::optional<RemoteTask> back = TaskMapping::read(written);
    QVERIFY(back);
    QTEST(when(back->when), "when");
    QTEST(back->alerts, "alerts");
}

void TaskMappingTest::writesAlertsAhead()
{
    const TimePoint modified = IsoTime::at(u"2026-12-17T12:00:00Z"_s);
    const Reminder reminder
        = Reminder(kTollo, u"Call the plumber"_s, IsoTime::at(u"2026-12-18T08:30:00Z"_s))
              .withAlerts({ 86400, 900 });
    const QByteArray ics = TaskMapping::write(reminder, uuidText(kTollo), modified);
    QVERIFY2(hasLine(ics, "TRIGGER;RELATED=END:-PT15M"), ics);
    QVERIFY2(hasLine(ics, "TRIGGER;RELATED=END:-P1D"), ics);
    QCOMPARE(ics.count("X-TOLLO-ALERT:TRUE"), 2);
    QCOMPARE(alarmsOf(ics).size(), 3);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(ics)), reminder);
    // Written again over itself: no alarm doubled.
    const QByteArray again = TaskMapping::write(reminder, uuidText(kTollo), modified, ics);
    QCOMPARE(again.count("X-TOLLO-ALERT:TRUE"), 2);
    QCOMPARE(alarmsOf(again).size(), 3);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(again)), reminder);

    // Snoozed: the alerts keep their distance from the reminder's new time.
    const Reminder snoozed = reminder.movedTo(reminder.date() + 600);
    const QByteArray moved = TaskMapping::write(snoozed, uuidText(kTollo), modified, ics);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(moved)), snoozed);
    QCOMPARE(alarmsOf(moved).size(), 3);

    // Taken out, Tollo's own alerts go.
    const Reminder without = reminder.withAlerts({});
    const QByteArray plain = TaskMapping::write(without, uuidText(kTollo), modified, ics);
    QVERIFY2(!plain.contains("X-TOLLO-ALERT") && !plain.contains("RELATED=END"), plain);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(plain)), without);

    // Over a phone's task that alerts a day before: only the alert it lacks is added, relative to
    // its due time, which is the reminder's.
    const QByteArray phone = taskWithAlarms("DUE:20261218T083000Z\r\n",
        { display("TRIGGER;RELATED=END:-P1D"), display("TRIGGER;RELATED=END:PT0S") });
    const std::optional<Reminder> read = TaskMapping::reminderFor(*TaskMapping::read(phone));
    QVERIFY(read);
    const Reminder more = read->withAlerts({ 86400, 900 });
    const QByteArray both = TaskMapping::write(more, u"alerts-1@phone"_s, modified, phone);
    QCOMPARE(both.count("X-TOLLO-ALERT:TRUE"), 1);
    QCOMPARE(alarmsOf(both).size(), 3);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(both)), more);
}

void TaskMappingTest::ringsUntilResponseAsARepeatingAlarm()
{
    const TimePoint modified = IsoTime::at(u"2026-12-17T12:00:00Z"_s);
    const Reminder plain(kTollo, u"Train"_s, IsoTime::at(u"2026-12-18T08:30:00Z"_s));
    const Reminder ringing = plain.withRingingUntilResponse(true);
    const QByteArray ics = TaskMapping::write(ringing, uuidText(kTollo), modified);
    QVERIFY2(hasLine(ics, "REPEAT:20") && hasLine(ics, "DURATION:PT30S"), ics);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(ics)), ringing);
    // Taken off again: the alarm no longer repeats.
    const QByteArray off = TaskMapping::write(plain, uuidText(kTollo), modified, ics);
    QVERIFY2(!off.contains("REPEAT") && !hasLine(off, "DURATION:PT30S"), off);
    QCOMPARE(TaskMapping::reminderFor(*TaskMapping::read(off)), plain);

    // Another client's alarm at the reminder's time that repeats soon rings too; one that
    // repeats an hour apart, or an alert ahead that repeats, does not.
    const QByteArray due = "DUE:20261218T083000Z\r\n";
    const auto rings = [&](const QList<QByteArray> &alarms) {
        return TaskMapping::read(taskWithAlarms(due, alarms))->ringsUntilResponse;
    };
    QVERIFY(rings({ display("TRIGGER;RELATED=END:PT0S\r\nREPEAT:3\r\nDURATION:PT1M") }));
    QVERIFY(!rings({ display("TRIGGER;RELATED=END:PT0S\r\nREPEAT:3\r\nDURATION:PT1H") }));
    QVERIFY(!rings({ display("TRIGGER;RELATED=END:-PT1H\r\nREPEAT:3\r\nDURATION:PT1M"),
        display("TRIGGER;RELATED=END:PT0S") }));
}

QTEST_GUILESS_MAIN(TaskMappingTest)
#include "tst_taskmapping.moc"
