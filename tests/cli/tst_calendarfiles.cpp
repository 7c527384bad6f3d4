#include "cli/CalendarExport.h"
#include "cli/CalendarImport.h"
#include "cli/ReminderCommands.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "sync/TaskMapping.h"

using namespace Qt::StringLiterals;

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <sys/stat.h>

namespace {

// Fixed clock for both fixtures and the export, so the round trip's dates and its upcoming count
// never depend on when the test runs.
const TimePoint kNow = utc(2026, 12, 16, 8, 0, 0);

// What a reminder is, for comparing: the rule in libical's form, the time to the second (what
// iCalendar keeps).
struct Seen
{
    QUuid id;
    QString text;
    // Whole Unix seconds, so the half second in kNow + 3600.5 compares equal to the exported and
    // re-read time.
    qint64 at;
    // Canonical form, so two spellings of the same rule compare equal.
    QString repeat;
    QByteArray zone;
    // Member-wise equality lets QCOMPARE compare whole QList<Seen> values.
    friend bool operator==(const Seen &, const Seen &) = default;
};

// Sorting by id makes the comparison independent of the order in which the store or the reader
// lists reminders.
QList<Seen> seen(const ReminderList &reminders)
{
    QList<Seen> list;
    for (const Reminder &r : reminders)
        list.append({ r.id(), r.text(), TimePoints::wholeUnixSecond(r.date()),
            TaskMapping::canonicalRepeat(r.repeat()), r.zone() });
    std::sort(list.begin(), list.end(), [](const Seen &a, const Seen &b) { return a.id < b.id; });
    return list;
}

// On a refusal this logs the error code and detail, then returns empty Entries, so the caller's
// later size checks fail with the reason visible in the log.
CalendarImport::Entries entriesOf(const QByteArray &bytes)
{
    const auto read = CalendarImport::read(bytes);
    if (const auto *refusal = std::get_if<CalendarImport::Refusal>(&read))
        qWarning() << "refused:" << int(refusal->error) << refusal->detail;
    return std::holds_alternative<CalendarImport::Entries>(read)
        ? std::get<CalendarImport::Entries>(read)
        : CalendarImport::Entries {};
}

// Returns a pointer into the list for the first exact text match, valid only while that list lives
// unchanged; nullptr when no reminder matches, which the callers catch with QVERIFY.
const Reminder *withText(const ReminderList &reminders, const QString &text)
{
    for (const Reminder &reminder : reminders)
        if (reminder.text() == text)
            return &reminder;
    return nullptr;
}

// Every LF becomes CRLF, as iCalendar lines require; input that already holds CRLF would gain an
// extra CR.
QByteArray crlf(const QByteArray &lines)
{
    QByteArray out = lines;
    out.replace("\n", "\r\n");
    return out;
}

// Wraps property lines in a minimal calendar with one VTODO whose UID is t1; inner must end in a
// newline because END:VTODO follows it directly.
QByteArray oneTask(const QByteArray &inner)
{
    return crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VTODO\nUID:t1\n"
                "DTSTAMP:20261201T000000Z\n"
        + inner + "END:VTODO\nEND:VCALENDAR\n");
}

// QTest prints values with a toString overload when QCOMPARE fails, and frees the qstrdup buffer
// with delete[]; output reads as id "text" seconds rule zone.
char *toString(const Seen &s)
{
    return qstrdup(QStringLiteral("%1 \"%2\" %3 %4 %5")
                       .arg(s.id.toString(), s.text)
                       .arg(s.at)
                       .arg(s.repeat, QString::fromUtf8(s.zone))
                       .toUtf8()
                       .constData());
}

} // namespace

class TestCalendarFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheRfcExamples();
    void readsWhatPythonIcalendarWrites();
    void readsWhatTodomanWrites();
    // Each _data function fills a row table that QFETCH in the test of the same name reads once
    // per row.
    void refusesBadFilesWhole_data();
    void refusesBadFilesWhole();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void exportThenImportGivesTheSameReminders();
    void readsTheTaskFuzzerCorpusSafely();
};

void TestCalendarFiles::readsTheRfcExamples()
{
    // With the variable unset the path becomes /rfc5545-examples.ics, which cannot be read, so the
    // check that follows fails.
    const auto read = CalendarImport::readFile(
        qEnvironmentVariable("TOLLO_CLI_SAMPLES") + u"/rfc5545-examples.ics"_qs);
    QVERIFY(std::holds_alternative<CalendarImport::Entries>(read));
    const auto &entries = std::get<CalendarImport::Entries>(read);

    // A date without time is 09:00 here (TZ=UTC); an event is read at its start, or at an
    // earlier alarm (an audio alarm counts).
    const ReminderList &got = entries.reminders;
    QCOMPARE(got.size(), 4);
    const Reminder *tax = withText(got, u"Submit Quebec Income Tax Return for 2006"_qs);
    QVERIFY(tax);
    QCOMPARE(tax->date(), utc(2007, 5, 1, 9, 0, 0));
    // The id is derived from the event's UID, so importing the same file twice yields the same
    // reminder id.
    QCOMPARE(tax->id(), TaskMapping::reminderIdFor(u"20070313T123432Z-456553@example.com"_qs));
    const Reminder *review = withText(got, u"Annual Employee Review"_qs);
    QVERIFY(review);
    QCOMPARE(review->date(), utc(1997, 9, 3, 16, 30, 0));
    const Reminder *party = withText(got, u"Bastille Day Party"_qs);
    QVERIFY(party);
    QCOMPARE(party->date(), utc(1997, 7, 14, 16, 30, 0));
    const Reminder *anniversary = withText(got, u"Our Blissful Anniversary"_qs);
    QVERIFY(anniversary);
    QCOMPARE(anniversary->repeat(), u"FREQ=YEARLY"_qs);
    QCOMPARE(anniversary->date(), utc(1997, 11, 2, 9, 0, 0));

    // The order of leftOut is checked as well, not just its contents.
    QCOMPARE(entries.leftOut.size(), 2);
    QCOMPARE(entries.leftOut.at(0).what, u"Submit Revised Internet-Draft"_qs);
    QCOMPARE(entries.leftOut.at(0).reason, CalendarImport::Reason::Finished);
    // Kept once, a counted series would lose its other occurrences unnoticed.
    QCOMPARE(entries.leftOut.at(1).what, u"Daily for 10 occurrences"_qs);
    QCOMPARE(entries.leftOut.at(1).reason, CalendarImport::Reason::RuleNotFollowed);
}

void TestCalendarFiles::readsWhatPythonIcalendarWrites()
{
    // python3 is looked for only in /usr/bin; importing icalendar and pytz proves the library is
    // there before the real script runs.
    const QString python = QStandardPaths::findExecutable(u"python3"_qs, { u"/usr/bin"_qs });
    QProcess check;
    check.start(python, { u"-c"_qs, u"import icalendar, pytz"_qs });
    if (python.isEmpty() || !check.waitForFinished(30000) || check.exitCode() != 0)
        QSKIP("python3-icalendar is not installed (scripts/setup installs it)");
    const char *script = R"(
import sys, datetime, pytz
from icalendar import Calendar, Todo, Event, Alarm
berlin = pytz.timezone('Europe/Berlin')
stamp = datetime.datetime(2026, 12, 1, tzinfo=pytz.utc)
cal = Calendar()
cal.add('prodid', '-//python icalendar//test//EN')
cal.add('version', '2.0')
todo = Todo()
todo.add('uid', 'py-todo-1@example.org')
todo.add('dtstamp', stamp)
todo.add('summary', 'Renew passport, bring photo; form \\ B')
todo.add('due', berlin.localize(datetime.datetime(2030, 3, 4, 10, 0)))
alarm = Alarm()
alarm.add('action', 'DISPLAY')
alarm.add('description', 'passport')
alarm.add('trigger', datetime.timedelta(minutes=-15), parameters={'RELATED': 'END'})
todo.add_component(alarm)
cal.add_component(todo)
event = Event()
event.add('uid', 'py-event-1@example.org')
event.add('dtstamp', stamp)
event.add('summary', 'Dentist')
event.add('dtstart', berlin.localize(datetime.datetime(2030, 3, 5, 8, 30)))
event.add('dtend', berlin.localize(datetime.datetime(2030, 3, 5, 9, 30)))
event.add('rrule', {'freq': 'weekly', 'byday': 'TU'})
alarm = Alarm()
alarm.add('action', 'DISPLAY')
alarm.add('description', 'Dentist')
alarm.add('trigger', datetime.timedelta(minutes=-30))
event.add_component(alarm)
cal.add_component(event)
sys.stdout.buffer.write(cal.to_ical())
)";
    QProcess writer;
    writer.start(python, { u"-c"_qs, QString::fromUtf8(script) });
    QVERIFY(writer.waitForFinished(30000));
    QCOMPARE(writer.exitCode(), 0);
    const auto entries = entriesOf(writer.readAllStandardOutput());
    QVERIFY(entries.leftOut.isEmpty());
    QCOMPARE(entries.reminders.size(), 2);
    const Reminder *passport
        = withText(entries.reminders, u"Renew passport, bring photo; form \\ B"_qs);
    QVERIFY(passport);
    // 10:00 in Berlin, 15 minutes before its due time.
    QCOMPARE(passport->date(), utc(2030, 3, 4, 8, 45, 0));
    QVERIFY(!passport->repeats());
    const Reminder *dentist = withText(entries.reminders, u"Dentist"_qs);
    QVERIFY(dentist);
    // 08:30 in Berlin is 07:30 UTC in early March (standard time, UTC+1), and the 30-minute alarm
    // moves it to 07:00.
    QCOMPARE(dentist->date(), utc(2030, 3, 5, 7, 0, 0));
    QCOMPARE(dentist->repeat(), u"FREQ=WEEKLY;BYDAY=TU"_qs);
    // The zone is kept so the weekly repeat stays at Berlin local time across daylight-saving
    // changes.
    QCOMPARE(dentist->zone(), QByteArrayLiteral("Europe/Berlin"));
}

void TestCalendarFiles::readsWhatTodomanWrites()
{
    const QString todoman = QStandardPaths::findExecutable(u"todoman"_s);
    if (todoman.isEmpty())
        QSKIP("todoman is not installed (scripts/setup installs it)");
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(u"lists/tasks"_s)));
    QVERIFY(QDir().mkpath(dir.filePath(u"config/todoman"_s)));
    QFile config(dir.filePath(u"config/todoman/config.py"_s));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("path = \"" + dir.filePath(u"lists/*"_s).toUtf8()
        + "\"\ndate_format = \"%Y-%m-%d\"\ntime_format = \"%H:%M\"\ndefault_list = \"tasks\"\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
    // With Berlin time, the 10:00 due date is 09:00 UTC, the value checked at the end.
    env.insert(u"TZ"_s, u"Europe/Berlin"_s);
    // Python refuses a locale the machine has not generated.
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(todoman, arguments);
        const bool ok = process.waitForFinished(60000) && process.exitCode() == 0;
        if (!ok)
            qWarning() << process.readAllStandardError();
        return ok;
    };
    QVERIFY(run({ u"new"_s, u"--due"_s, u"2030-03-04 10:00"_s, u"Renew passport"_s }));
    QVERIFY(run({ u"new"_s, u"--due"_s, u"2030-03-05 10:00"_s, u"Done already"_s }));
    // Finishing the second task should make it appear in leftOut as Finished rather than as a
    // reminder.
    QVERIFY(run({ u"done"_s, u"2"_s }));

    ReminderList reminders;
    QList<CalendarImport::LeftOut> leftOut;
    const QStringList files = QDir(dir.filePath(u"lists/tasks"_s)).entryList({ u"*.ics"_s });
    QCOMPARE(files.size(), 2);
    for (const QString &name : files) {
        const auto read = CalendarImport::readFile(dir.filePath(u"lists/tasks/"_s + name));
        QVERIFY(std::holds_alternative<CalendarImport::Entries>(read));
        reminders += std::get<CalendarImport::Entries>(read).reminders;
        leftOut += std::get<CalendarImport::Entries>(read).leftOut;
    }
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(reminders.constFirst().text(), u"Renew passport"_s);
    QCOMPARE(reminders.constFirst().date(), utc(2030, 3, 4, 9, 0, 0));
    QCOMPARE(leftOut.size(), 1);
    QCOMPARE(leftOut.constFirst().reason, CalendarImport::Reason::Finished);
}

void TestCalendarFiles::refusesBadFilesWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CalendarImport::FileError>("error");
    QTest::addColumn<QString>("detail");

    using Error = CalendarImport::FileError;
    const QByteArray good = "SUMMARY:fine\nDUE:20300101T090000Z\n";
    // refusesBadFilesWhole recognizes this row by its tag and only checks that it reads as one
    // reminder; its error column is not used.
    QTest::newRow("the good one is read") << oneTask(good) << Error::Unreadable << QString();
    QTest::newRow("a line without a colon")
        << oneTask(good + "THIS LINE IS BROKEN\n") << Error::Malformed << QString();
    QTest::newRow("a rule libical refuses")
        << oneTask(good + "RRULE:FREQ=SOMETIMES\n") << Error::Malformed << QString();
    QTest::newRow("an escape in the text")
        << oneTask("SUMMARY:red \x1b[31mtext\nDUE:20300101T090000Z\n") << Error::ControlCharacter
        << u"7"_qs;
    QTest::newRow("a NUL byte") << oneTask(good + QByteArray("X-A:b\0c\n", 8))
                                << Error::ControlCharacter << u"9"_qs;
    QTest::newRow("not iCalendar")
        << QByteArray("hello, world\n") << Error::NotCalendar << QString();
    QTest::newRow("an empty file") << QByteArray() << Error::NotCalendar << QString();
    QTest::newRow("a card") << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n")
                            << Error::NotCalendar << QString();
    QByteArray huge = oneTask(good);
    // Trailing spaces after END:VCALENDAR push the total past kMaxBytes by the size of the task
    // itself.
    huge.append(QByteArray(CalendarImport::kMaxBytes, ' '));
    QTest::newRow("larger than the bound") << huge << Error::TooLarge << QString();
}

void TestCalendarFiles::refusesBadFilesWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CalendarImport::FileError, error);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in.ics"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const auto read = CalendarImport::readFile(path);
    // This string must match the newRow tag exactly, or the good row would be checked as a
    // refusal.
    if (QByteArray(QTest::currentDataTag()) == "the good one is read") {
        QVERIFY(std::holds_alternative<CalendarImport::Entries>(read));
        QCOMPARE(std::get<CalendarImport::Entries>(read).reminders.size(), 1);
        return;
    }
    QVERIFY(std::holds_alternative<CalendarImport::Refusal>(read));
    const auto &refusal = std::get<CalendarImport::Refusal>(read);
    QCOMPARE(refusal.error, error);
    // An empty detail column means the detail is not compared, but a Malformed refusal must still
    // carry libical's message.
    if (!detail.isEmpty())
        QCOMPARE(refusal.detail, detail);
    if (error == CalendarImport::FileError::Malformed)
        QVERIFY2(!refusal.detail.isEmpty(), "libical's words say what it could not read");
}

void TestCalendarFiles::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << u"missing"_qs;
    QTest::newRow("a folder") << u"folder"_qs;
    // A reader that waited for a pipe's writer would hang.
    QTest::newRow("a named pipe") << u"fifo"_qs;
    QTest::newRow("an endless device") << u"device"_qs;
}

void TestCalendarFiles::refusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // For the missing kind nothing is created, so the path does not exist.
    QString path = dir.filePath(u"in.ics"_qs);
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"device")
        path = u"/dev/zero"_qs;
    const auto read = CalendarImport::readFile(path);
    QVERIFY(std::holds_alternative<CalendarImport::Refusal>(read));
    // All four kinds must give the same Unreadable error.
    QCOMPARE(std::get<CalendarImport::Refusal>(read).error, CalendarImport::FileError::Unreadable);
}

void TestCalendarFiles::exportThenImportGivesTheSameReminders()
{
    StoreFixture source(kNow);
    // The set covers escaped separators and non-ASCII text, a fractional second, a date in the
    // past, and repeat rules in two zones, one of them using BYMONTHDAY 31,-1 with BYSETPOS.
    const ReminderList reminders {
        Reminder(u"Buy milk, eggs; bread \\ jam 🎉 «ü»"_qs, kNow + 3600.5),
        Reminder(u"Already sent"_qs, kNow - 86400),
        Reminder(QUuid::createUuid(), u"Standup"_qs, utc(2026, 12, 17, 7, 0, 0),
            u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=8;BYMINUTE=0;BYSECOND=0"_qs, "Europe/Berlin"),
        Reminder(QUuid::createUuid(), u"Rent"_qs, utc(2026, 12, 31, 8, 0, 0),
            u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1"_qs, "Europe/Berlin"),
        Reminder(QUuid::createUuid(), u"Tokyo call"_qs, utc(2026, 12, 17, 0, 0, 0),
            u"FREQ=DAILY"_qs, "Asia/Tokyo"),
    };
    source.store->applyRemote(reminders, {});
    QCOMPARE(source.store->reminders().size(), reminders.size());
    const QByteArray file = CalendarExport::write(source.store->reminders(), kNow);
    // Only Europe/Berlin and Asia/Tokyo are used, Berlin twice, so each zone is defined once in
    // the file.
    QCOMPARE(file.count("BEGIN:VTIMEZONE"), 2);

    const auto entries = entriesOf(file);
    QVERIFY(entries.leftOut.isEmpty());
    QCOMPARE(seen(entries.reminders), seen(source.store->reminders()));

    StoreFixture empty(kNow);
    const auto imported = ReminderCommands::import(*empty.store, entries.reminders);
    // All five reminders must be counted as added to the empty store.
    QCOMPARE(imported.added, reminders.size());
    QCOMPARE(seen(empty.store->reminders()), seen(source.store->reminders()));
    // Four of the five are dated after kNow; only Already sent, one day before it, is not expected
    // among the upcoming.
    QCOMPARE(empty.store->upcoming().size(), 4);
}

void TestCalendarFiles::readsTheTaskFuzzerCorpusSafely()
{
    // The inputs that once broke the task reader, also as the tail of a calendar with one good
    // task before them: whatever is read must be a whole reminder, and a refusal says why.
    const QDir corpus(qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/fuzz/corpus/task_fuzzer"_s);
    const QStringList names = corpus.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &input :
            { bytes, oneTask("SUMMARY:good\nDUE:20300101T090000Z\n") + bytes }) {
            const auto read = CalendarImport::read(input);
            if (const auto *refusal = std::get_if<CalendarImport::Refusal>(&read)) {
                // A Malformed refusal must explain itself; other refusal kinds may come with an
                // empty detail.
                QVERIFY2(refusal->error != CalendarImport::FileError::Malformed
                        || !refusal->detail.isEmpty(),
                    qPrintable(name));
                continue;
            }
            for (const Reminder &reminder : std::get<CalendarImport::Entries>(read).reminders) {
                // Any reminder that is returned must have non-blank text, a finite time and a
                // non-null id.
                QVERIFY2(!reminder.text().trimmed().isEmpty(), qPrintable(name));
                QVERIFY2(std::isfinite(reminder.date()), qPrintable(name));
                QVERIFY2(!reminder.id().isNull(), qPrintable(name));
            }
        }
    }
}

// A Qt application object without a GUI runs the slots; the moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCalendarFiles)
#include "tst_calendarfiles.moc"
