/*
 * Integration tests that run the tollo executable against a private session and check what each
 * command leaves behind: exit code, standard output and error, the bytes of the store file, and
 * the active timer units. init creates a fresh PrivateSession before every test function. tollo()
 * runs a command to completion, and start() launches a background process that cleanup stops and
 * deletes. Results are read back through stored(), timers() and windowRuns(), which share one
 * named bus connection per test. The cases cover adding, listing and cancelling without the
 * window, refusals that change nothing, concurrent writers racing the window, the served interface
 * against the installed XML, ICS import counting and all-or-nothing refusal, and an export/import
 * round trip.
 */
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "sync/TaskMapping.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <QUuid>
#include <QXmlStreamReader>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

namespace {

// The exit codes `tollo --help` documents.
constexpr int kUsage = 2;
// Expected from `cancel` when no reminder matches the given id or prefix.
constexpr int kNoSuchReminder = 3;
// Expected from `import` when any named file cannot be read as a whole, in which case nothing from
// any file is kept.
constexpr int kFileRefused = 4;

// Sorted, so comparisons do not depend on the order the store or the bus returns reminders in.
QStringList texts(const ReminderList &reminders)
{
    QStringList list;
    for (const Reminder &reminder : reminders)
        list.append(reminder.text());
    list.sort();
    return list;
}

// Each method of `interface` in an introspection document as "name(in types)(out types)".
QStringList methodsOf(const QByteArray &xml, const QString &interface)
{
    // Walks the XML once, collecting each arg's type into the in or out string; an arg without
    // direction="out" counts as input. For example, a method Add with args of types s, x, s, s
    // yields "Add(sxss)()". The result is sorted so two documents compare equal regardless of
    // method order.
    QStringList methods;
    QXmlStreamReader reader(xml);
    bool inside = false;
    QString current;
    QString in;
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        // Each interface start element decides whether the following elements are collected, so
        // only methods of the named interface are listed.
        if (reader.isStartElement() && reader.name() == u"interface")
            inside = reader.attributes().value(u"name"_s) == interface;
        if (!inside)
            continue;
        // A new method starts with empty signatures, so args of the previous method do not leak
        // into it.
        if (reader.isStartElement() && reader.name() == u"method") {
            current = reader.attributes().value(u"name"_s).toString();
            in.clear();
            out.clear();
        } else if (reader.isStartElement() && reader.name() == u"arg") {
            (reader.attributes().value(u"direction"_s) == u"out" ? out : in)
                += reader.attributes().value(u"type"_s);
        } else if (reader.isEndElement() && reader.name() == u"method") {
            // The signature is complete only at the method's end element, after all its args have
            // been seen.
            methods.append(current + u"("_s + in + u")("_s + out + u")"_s);
        }
    }
    methods.sort();
    return methods;
}

} // namespace

// Each test function gets its own session, bus connection name and child processes, set up in init
// and torn down in cleanup.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutWindowChangesTheFileAndTheTimers();
    void refusesWithoutChangingAnything_data();
    void refusesWithoutChangingAnything();
    void oneWriterWhileTheWindowRunsOrStarts_data();
    void oneWriterWhileTheWindowRunsOrStarts();
    void servesTheInstalledInterface();
    void importsOnceAndNothingOfABadSet_data();
    void importsOnceAndNothingOfABadSet();
    void exportThenImportIntoAnEmptyStore();

private:
    // Runs tollo to completion in the session's environment.
    TolloRun tollo(const QStringList &arguments) const;
    // Launches tollo in the background; the process is owned by m_processes and freed in cleanup.
    QProcess *start(const QStringList &arguments);
    ReminderList stored() const;
    QStringList timers();
    QDBusConnection bus();
    bool windowRuns();

    // Owns the private bus, store and environment; reset last in cleanup so child processes stop
    // before their session goes away.
    std::unique_ptr<PrivateSession> m_session;
    // Raw pointers owned by the test; cleanup terminates any still running and deletes each one.
    QList<QProcess *> m_processes;
    // Unique per test, so connectToBus reuses one connection within a test and cleanup can drop
    // exactly that one.
    QString m_connectionName;
    // Holds the ICS files the import and export tests write.
    QTemporaryDir m_files;
};

void TestCommandLine::init()
{
    // Fails early with the path as the message when the binary under test is missing or not
    // executable.
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    m_connectionName = u"cli-"_s + QUuid::createUuid().toString(QUuid::Id128);
    // Needed so qdbus_cast can turn the List reply into a QList<QVariantMap>.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

void TestCommandLine::cleanup()
{
    // Gives each process a graceful terminate first and kills it only after ten seconds, so a
    // window gets the chance to save.
    for (QProcess *process : std::as_const(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        delete process;
    }
    m_processes.clear();
    // Dropped before the session is reset, while its bus address is still valid.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_session.reset();
}

TolloRun TestCommandLine::tollo(const QStringList &arguments) const
{
    return runTollo(arguments, m_session->environment());
}

QProcess *TestCommandLine::start(const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes.append(process);
    QProcessEnvironment env = m_session->environment();
    // Lets the window start with no display available.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->start(tolloPath(), arguments);
    return process;
}

ReminderList TestCommandLine::stored() const
{
    const auto loaded = ReminderFile::load(m_session->storePath());
    // A missing or unreadable store reads as an empty list, which the round-trip test relies on
    // after deleting the file.
    return std::holds_alternative<ReminderList>(loaded) ? std::get<ReminderList>(loaded)
                                                        : ReminderList();
}

QDBusConnection TestCommandLine::bus()
{
    // After the first call of a test, this returns the already open connection of that name.
    return QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
}

QStringList TestCommandLine::timers()
{
    // Only active units whose names match the tollo timer pattern are counted.
    return listUnits(bus(), { u"active"_s }, { u"tollo-*.timer"_s });
}

bool TestCommandLine::windowRuns()
{
    // The window counts as running exactly when it owns its well-known service name.
    const auto reply = bus().interface()->isServiceRegistered(u"app.tollo.Tollo"_s);
    return reply.isValid() && reply.value();
}

void TestCommandLine::withoutWindowChangesTheFileAndTheTimers()
{
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});

    // The text is split over two arguments; tollo joins them and takes "in 2 hours" as the time,
    // leaving "Water the ferns" as the text.
    const TolloRun added = tollo({ u"add"_s, u"Water"_s, u"the ferns in 2 hours"_s });
    QCOMPARE(added.exitCode, 0);
    QVERIFY2(added.out.startsWith("Kept “Water the ferns” for "), added.out.constData());
    QCOMPARE(added.out.count('\n'), 1);
    const ReminderList list = stored();
    QCOMPARE(texts(list), QStringList { u"Water the ferns"_s });
    const Reminder reminder = list.constFirst();
    // 7200 seconds is two hours; the 60-second tolerance covers process start-up and rounding.
    const qint64 inTwoHours = QDateTime::currentSecsSinceEpoch() + 7200;
    QVERIFY(qAbs(TimePoints::wholeUnixSecond(reminder.date()) - inTwoHours) < 60);
    // Registered with the user manager before the command ended.
    QCOMPARE(timers(), QStringList { u"tollo-%1.timer"_s.arg(reminder.idText()) });

    const TolloRun listed = tollo({ u"list"_s, u"--json"_s });
    QCOMPARE(listed.exitCode, 0);
    const QJsonArray array = QJsonDocument::fromJson(listed.out).array();
    QCOMPARE(array.size(), 1);
    const QJsonObject object = array.at(0).toObject();
    QCOMPARE(object.value(u"id"_s).toString(), reminder.idText());
    QCOMPARE(object.value(u"text"_s).toString(), u"Water the ferns"_s);
    // Defaulting to true makes a missing "sent" key fail the check.
    QCOMPARE(object.value(u"sent"_s).toBool(true), false);
    QCOMPARE(
        QDateTime::fromString(object.value(u"at"_s).toString(), Qt::ISODate).toSecsSinceEpoch(),
        TimePoints::wholeUnixSecond(reminder.date()));
    // A one-off reminder must not carry a repeat key at all.
    QVERIFY(!object.contains(u"repeat"_s));

    // Cancels by a six-character lowercased prefix of the id, exercising prefix and
    // case-insensitive matching.
    const TolloRun cancelled = tollo({ u"cancel"_s, reminder.idText().left(6).toLower() });
    QCOMPARE(cancelled.exitCode, 0);
    QVERIFY(stored().isEmpty());
    QCOMPARE(timers(), QStringList());
}

void TestCommandLine::refusesWithoutChangingAnything_data()
{
    // Each row is a command that must fail with the given exit code and an error containing the
    // given bytes.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("says");

    QTest::newRow("no time") << QStringList { u"add"_s, u"Call mum"_s } << kUsage
                             << QByteArray("--at");
    QTest::newRow("a time passed")
        << QStringList { u"add"_s, u"x"_s, u"--at"_s, u"2001-01-01 10:00"_s } << kUsage
        << QByteArray("passed");
    // The text embeds an escape sequence ending in a bell; the run must refuse it and report
    // control characters.
    QTest::newRow("an escape sequence") << QStringList { u"add"_s, u"\x1b]0;owned\x07 in 20 min"_s }
                                        << kUsage << QByteArray("control characters");
    QTest::newRow("a rule Tollo cannot follow") << QStringList { u"add"_s, u"x"_s, u"--at"_s,
        u"in 1 hour"_s, u"--repeat"_s, u"FREQ=SECONDLY"_s }
                                                << kUsage << QByteArray("FREQ=SECONDLY");
    QTest::newRow("an unknown id")
        << QStringList { u"cancel"_s, u"0000"_s } << kNoSuchReminder << QByteArray("0000");
    QTest::newRow("an unknown option")
        << QStringList { u"list"_s, u"--yaml"_s } << kUsage << QByteArray("usage: tollo list");
}

void TestCommandLine::refusesWithoutChangingAnything()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, says);
    // Seeds one reminder an hour ahead and snapshots the store's raw bytes to compare after the
    // refused command.
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    const Reminder kept(
        u"kept"_s, TimePoints::fromUnixSeconds(QDateTime::currentSecsSinceEpoch() + 3600.0));
    QVERIFY(m_session->writeStore({ kept }));
    QFile file(m_session->storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const TolloRun run = tollo(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // A refused command writes nothing to standard output.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.contains(says), run.err.constData());
    // Nothing of the text reaches the terminal as it was: no escape, no bell.
    QVERIFY(!run.err.contains('\x1b'));
    QVERIFY(!run.err.contains('\x07'));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte-for-byte identical, so a refusal must not rewrite the store even with unchanged
    // content.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(timers(), QStringList());
}

void TestCommandLine::oneWriterWhileTheWindowRunsOrStarts_data()
{
    QTest::addColumn<bool>("windowFirst");
    QTest::newRow("window running") << true;
    QTest::newRow("window starting at the same moment") << false;
}

void TestCommandLine::oneWriterWhileTheWindowRunsOrStarts()
{
    QFETCH(bool, windowFirst);
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    const Reminder before(
        u"made before"_s, TimePoints::fromUnixSeconds(QDateTime::currentSecsSinceEpoch() + 5000.0));
    QVERIFY(m_session->writeStore({ before }));

    // In the first row the window is fully up before any command starts; in the second it starts
    // right after them.
    if (windowFirst) {
        start({});
        QTRY_VERIFY_WITH_TIMEOUT(windowRuns(), 30000);
    }
    // Several commands and a keep through the window's own store at the same moment.
    QList<QProcess *> adds;
    QStringList expected { before.text() };
    for (int i = 0; i < 4; ++i) {
        const QString text = u"command %1"_s.arg(i);
        // Four commands, due in one to four hours, all launched without waiting so they write at
        // the same time.
        adds.append(start({ u"add"_s, text, u"--at"_s, u"in %1 hours"_s.arg(i + 1) }));
        expected.append(text);
    }
    if (!windowFirst)
        start({});
    QTRY_VERIFY_WITH_TIMEOUT(windowRuns(), 30000);
    QDBusMessage keep = QDBusMessage::createMethodCall(
        u"app.tollo.Tollo"_s, u"/app/tollo/Tollo"_s, u"app.tollo.Tollo1"_s, u"Add"_s);
    // Arguments in order: text, due time in Unix seconds, then two empty strings.
    keep << u"kept in the window"_s << QDateTime::currentSecsSinceEpoch() + 9000 << QString()
         << QString();
    const QDBusMessage kept = bus().call(keep, QDBus::Block, 30000);
    QCOMPARE(kept.errorMessage(), QString());
    expected.append(u"kept in the window"_s);
    expected.sort();
    // Every command must still succeed even though the window or other commands were writing at
    // the same moment.
    for (QProcess *add : std::as_const(adds)) {
        // One that ended while the event loop turned above is done already: waiting for it
        // again would answer false.
        QVERIFY(add->state() == QProcess::NotRunning || add->waitForFinished(60000));
        QCOMPARE(add->exitStatus(), QProcess::NormalExit);
        QCOMPARE(add->exitCode(), 0);
    }

    // The window holds every one (its list is what it shows) and has saved them.
    const QDBusMessage listed
        = bus().call(QDBusMessage::createMethodCall(u"app.tollo.Tollo"_s, u"/app/tollo/Tollo"_s,
                         u"app.tollo.Tollo1"_s, u"List"_s),
            QDBus::Block, 30000);
    QCOMPARE(listed.type(), QDBusMessage::ReplyMessage);
    QStringList shown;
    // Relies on the metatype registered in init.
    for (const QVariantMap &map : qdbus_cast<QList<QVariantMap>>(listed.arguments().value(0)))
        shown.append(map.value(u"text"_s).toString());
    shown.sort();
    QCOMPARE(shown, expected);
    // Six reminders in all: one seeded, four from commands, one from the window; the store and
    // timers may catch up later, hence the retrying checks.
    QTRY_COMPARE_WITH_TIMEOUT(texts(stored()), expected, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(timers().size(), expected.size(), 30000);
}

void TestCommandLine::servesTheInstalledInterface()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    start({});
    QTRY_VERIFY_WITH_TIMEOUT(windowRuns(), 30000);
    const QDBusMessage reply
        = bus().call(QDBusMessage::createMethodCall(u"app.tollo.Tollo"_s, u"/app/tollo/Tollo"_s,
                         u"org.freedesktop.DBus.Introspectable"_s, u"Introspect"_s),
            QDBus::Block, 30000);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The XML is read from the source tree named by TOLLO_SOURCE_DIR, so that variable must be set
    // when running this test.
    QFile installed(
        qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/resources/app.tollo.Tollo1.xml"_s);
    QVERIFY(installed.open(QIODevice::ReadOnly));
    const QStringList documented = methodsOf(installed.readAll(), u"app.tollo.Tollo1"_s);
    // Guards against an empty or misread document making the comparison below pass trivially.
    QCOMPARE(documented.size(), 4);
    // The running window must serve exactly the documented method names and signatures.
    QCOMPARE(methodsOf(reply.arguments().value(0).toString().toUtf8(), u"app.tollo.Tollo1"_s),
        documented);
}

void TestCommandLine::importsOnceAndNothingOfABadSet_data()
{
    QTest::addColumn<bool>("windowRunning");
    QTest::newRow("no window") << false;
    QTest::newRow("window running") << true;
}

void TestCommandLine::importsOnceAndNothingOfABadSet()
{
    QFETCH(bool, windowRunning);
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    if (windowRunning) {
        start({});
        QTRY_VERIFY_WITH_TIMEOUT(windowRuns(), 30000);
    }
    // Converts line endings to CRLF as ICS files use them; returns an empty string if the file
    // cannot be fully written.
    const auto write = [this](const QString &name, const QByteArray &lines) {
        QFile file(m_files.filePath(name));
        const QByteArray bytes = QByteArray(lines).replace("\n", "\r\n");
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
            ? file.fileName()
            : QString();
    };
    // Two reminders to add, a task with a due date and an event with a display alarm, plus one
    // completed task that import must leave out.
    const QString good = write(u"good.ics"_s,
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//other//EN\n"
        "BEGIN:VTODO\nUID:good-1@example.org\nDTSTAMP:20261201T000000Z\nSUMMARY:Renew the "
        "passport\n"
        "DUE:20400101T090000Z\nEND:VTODO\n"
        "BEGIN:VEVENT\nUID:good-2@example.org\nDTSTAMP:20261201T000000Z\nSUMMARY:Dentist\n"
        "DTSTART:20400102T083000Z\nDTEND:20400102T093000Z\nBEGIN:VALARM\nACTION:DISPLAY\n"
        "DESCRIPTION:Dentist\nTRIGGER:-PT30M\nEND:VALARM\nEND:VEVENT\n"
        "BEGIN:VTODO\nUID:done@example.org\nDTSTAMP:20261201T000000Z\nSUMMARY:Done already\n"
        "DUE:20400101T090000Z\nSTATUS:COMPLETED\nEND:VTODO\nEND:VCALENDAR\n");
    // Otherwise valid, but its repeat rule has a frequency no parser accepts.
    const QString broken = write(u"broken.ics"_s,
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//other//EN\nBEGIN:VTODO\nUID:b@example.org\n"
        "SUMMARY:fine\nDUE:20400101T090000Z\nRRULE:FREQ=SOMETIMES\nEND:VTODO\nEND:VCALENDAR\n");
    QVERIFY(!good.isEmpty() && !broken.isEmpty());

    // One bad file must refuse the whole import, including the good file named before it.
    const TolloRun refused = tollo({ u"import"_s, good, broken });
    QCOMPARE(refused.exitCode, kFileRefused);
    QVERIFY2(refused.err.contains("broken.ics"), refused.err.constData());
    QVERIFY2(refused.err.contains("Nothing was imported"), refused.err.constData());
    QCOMPARE(refused.out, QByteArray());

    const TolloRun first = tollo({ u"import"_s, good });
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(
        first.out.startsWith("Added: 2. Already there: 0. Left out: 1.\n"), first.out.constData());
    QVERIFY2(first.out.contains("Left out “Done already”: completed or cancelled."),
        first.out.constData());
    // Importing the same file again adds nothing and reports both earlier reminders as already
    // there.
    const TolloRun second = tollo({ u"import"_s, good });
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.out.startsWith("Added: 0. Already there: 2. Left out: 1.\n"),
        second.out.constData());

    // Retries because with the window running, the saved file may lag behind the command's report.
    QTRY_COMPARE_WITH_TIMEOUT(
        texts(stored()), (QStringList { u"Dentist"_s, u"Renew the passport"_s }), 30000);
    for (const Reminder &reminder : stored()) {
        // The alarm fires 30 minutes before the 08:30 UTC start, so the reminder must be due at
        // 08:00 UTC.
        if (reminder.text() == u"Dentist")
            QCOMPARE(TimePoints::wholeUnixSecond(reminder.date()),
                QDateTime(QDate(2040, 1, 2), QTime(8, 0), QTimeZone::utc()).toSecsSinceEpoch());
    }
}

void TestCommandLine::exportThenImportIntoAnEmptyStore()
{
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    // Natural-language text with a repeat and a time, giving a repeating reminder.
    QCOMPARE(tollo({ u"add"_s, u"Standup every weekday at 8"_s }).exitCode, 0);
    // A fixed time with a UTC offset and text containing commas, a semicolon and an emoji,
    // characters ICS must escape or encode.
    QCOMPARE(
        tollo({ u"add"_s, u"Buy milk, eggs; bread 🎉"_s, u"--at"_s, u"2040-05-06T07:08:09+02:00"_s })
            .exitCode,
        0);
    const QString file = m_files.filePath(u"all.ics"_s);
    const TolloRun exported = tollo({ u"export"_s, file });
    QCOMPARE(exported.exitCode, 0);
    // The exported file must not be readable by group or others.
    QCOMPARE(QFile(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const ReminderList before = stored();
    QCOMPARE(before.size(), 2);

    // Starting from no store file at all, so every exported reminder must come back through
    // import.
    QVERIFY(QFile::remove(m_session->storePath()));
    const TolloRun imported = tollo({ u"import"_s, file });
    QCOMPARE(imported.exitCode, 0);
    QVERIFY2(imported.out.startsWith("Added: 2. Already there: 0. Left out: 0."),
        imported.out.constData());
    const ReminderList after = stored();
    QCOMPARE(after.size(), 2);
    for (const Reminder &reminder : before) {
        // Matched by id, so ids must survive the export/import round trip.
        const auto match = std::find_if(after.begin(), after.end(),
            [&reminder](const Reminder &other) { return other.id() == reminder.id(); });
        QVERIFY(match != after.end());
        QCOMPARE(match->text(), reminder.text());
        QCOMPARE(TimePoints::wholeUnixSecond(match->date()),
            TimePoints::wholeUnixSecond(reminder.date()));
        // The rule in libical's order of its parts, as sync reads one.
        QCOMPARE(match->repeat(), TaskMapping::canonicalRepeat(reminder.repeat()));
        QCOMPARE(match->zone(), reminder.zone());
    }
    // Import must also register a timer for each reminder it adds.
    QCOMPARE(timers().size(), 2);
    // Standard output, without a file.
    const TolloRun toStdout = tollo({ u"export"_s });
    QCOMPARE(toStdout.exitCode, 0);
    // With no file argument, the calendar goes to standard output with CRLF line endings.
    QVERIFY(toStdout.out.startsWith("BEGIN:VCALENDAR\r\n"));
    QCOMPARE(toStdout.out.count("BEGIN:VTODO"), 2);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
