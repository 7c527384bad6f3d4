/*
 * Drives BackgroundSyncTimer against a private session bus, with or without a systemd user
 * manager, and reads the results back from the manager and the file system. Each test starts its
 * session, points XDG_CONFIG_HOME into the session's runtime folder so the units land in a
 * throwaway systemd/user folder, and opens a named bus connection that cleanup drops before the
 * session ends. The timer's asynchronous install and remove answers become plain return values
 * through await, which spins the event loop. The checks cover what install writes and starts,
 * which program paths are refused, what stays when no manager answers, and that the last of
 * several quick requests wins.
 */
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/SessionTestMacros.h"
#include "sync/BackgroundSyncTimer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

// The background sync's timer and service in a real systemd user manager: installed, enabled,
// started, run, and gone again.
class TestBackgroundSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void installedServiceRunsTheProgram_data();
    void installedServiceRunsTheProgram();
    void refusedPathWritesNothing_data();
    void refusedPathWritesNothing();
    void withoutManagerNothingStays();
    void lastAskedStateWins_data();
    void lastAskedStateWins();

private:
    // Looks the connection up by name on each call, so it only works once a test has connected
    // under m_busName.
    QDBusConnection bus() const { return QDBusConnection(m_busName); }
    std::optional<QString> install(BackgroundSyncTimer &timer);
    std::optional<QString> remove(BackgroundSyncTimer &timer);
    // Gives the manager's answer, or "error" when the call fails; the tests read "error" as no
    // such unit file.
    QString unitFileState(const QString &unit);
    // Resolves the timer's object path with GetUnit, then reads the property from its Timer
    // interface; an invalid QVariant means the unit is not loaded or a call failed.
    QVariant timerProperty(const QString &name);

    std::unique_ptr<PrivateSession> m_session;
    // Empty until a test connects; cleanup only disconnects when it is set.
    QString m_busName;
};

namespace {

// Answers of the timer's asynchronous calls, waited for on the event loop.
std::optional<QString> await(const std::function<void(BackgroundSyncTimer::Done)> &start)
{
    // Tells a success, whose error is nullopt, apart from no answer having come yet.
    bool answered = false;
    std::optional<QString> failure;
    start([&](std::optional<QString> error) {
        failure = std::move(error);
        answered = true;
    });
    QDeadlineTimer deadline(60000);
    while (!answered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A missing answer is turned into an error text, so callers see a failure rather than a
    // success.
    if (!answered)
        return u"no answer within a minute"_s;
    return failure;
}

// rw-r--r--, the exact mode both unit files must end up with.
QFileDevice::Permissions unitMode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

} // namespace

void TestBackgroundSync::init()
{
    m_session = std::make_unique<PrivateSession>();
}

void TestBackgroundSync::cleanup()
{
    // The name is emptied as it is dropped, and the connection goes before the session's bus does.
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(std::exchange(m_busName, QString()));
    m_session.reset();
    // Set by each test for the unit folder, and unset so it does not leak into the next one.
    qunsetenv("XDG_CONFIG_HOME");
}

std::optional<QString> TestBackgroundSync::install(BackgroundSyncTimer &timer)
{
    return await([&timer](BackgroundSyncTimer::Done done) { timer.install(std::move(done)); });
}

std::optional<QString> TestBackgroundSync::remove(BackgroundSyncTimer &timer)
{
    return await([&timer](BackgroundSyncTimer::Done done) { timer.remove(std::move(done)); });
}

QString TestBackgroundSync::unitFileState(const QString &unit)
{
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s,
        u"GetUnitFileState"_s);
    call << unit;
    const QDBusMessage reply = bus().call(call);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                      : u"error"_s;
}

QVariant TestBackgroundSync::timerProperty(const QString &name)
{
    QDBusMessage unit = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"GetUnit"_s);
    unit << u"tollo-sync.timer"_s;
    // GetUnit fails when the timer is not loaded, which yields an empty result.
    const QDBusMessage path = bus().call(unit);
    if (path.type() != QDBusMessage::ReplyMessage)
        return {};
    QDBusMessage get = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        path.arguments().value(0).value<QDBusObjectPath>().path(),
        u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.freedesktop.systemd1.Timer"_s << name;
    const QDBusMessage reply = bus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // Properties.Get wraps the value in a variant, which is unwrapped here.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

void TestBackgroundSync::installedServiceRunsTheProgram_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << u"bin"_s;
    // The rows after plain put characters into the path that have a meaning of their own in a
    // unit's command line: spaces, percent specifiers, dollar variables, a semicolon and non-ASCII
    // text; the service must still run the program as given.
    QTest::newRow("spaces") << u"my programs/bin"_s;
    QTest::newRow("specifier") << u"100% %n"_s;
    QTest::newRow("variable") << u"$HOME ${X}"_s;
    QTest::newRow("semicolon") << u"a ; b"_s;
    QTest::newRow("non-ASCII") << u"Programme für Tollo"_s;
}

void TestBackgroundSync::installedServiceRunsTheProgram()
{
    QFETCH(QString, folder);
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    // Makes unitFolder resolve under the session, as checked below.
    qputenv("XDG_CONFIG_HOME", (m_session->runtimeDir() + u"/config"_s).toUtf8());
    m_busName = u"background-sync-test"_s;
    QVERIFY(QDBusConnection::connectToBus(m_session->busAddress(), m_busName).isConnected());

    // The "program": a script that records how it was started, beside itself.
    const QString dir = m_session->runtimeDir() + u'/' + folder;
    QVERIFY(QDir().mkpath(dir));
    const QString program = dir + u"/tollo-deliver"_s;
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writes $0 and each argument on lines of their own into "ran" beside the script, so a run
        // as "program --sync" leaves "program\n--sync\n".
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/ran\"\n");
    }
    // Only the owner may execute; otherwise the script has the units' mode.
    QVERIFY(QFile::setPermissions(program, unitMode() | QFileDevice::ExeOwner));

    BackgroundSyncTimer timer(bus(), program);
    QCOMPARE(install(timer), std::nullopt);
    QVERIFY(BackgroundSyncTimer::isInstalled());
    const QString units = BackgroundSyncTimer::unitFolder();
    QCOMPARE(units, m_session->runtimeDir() + u"/config/systemd/user"_s);
    for (const QString &name : { u"tollo-sync.timer"_s, u"tollo-sync.service"_s })
        QCOMPARE(QFileInfo(units + u'/' + name).permissions(), unitMode());
    QCOMPARE(unitFileState(u"tollo-sync.timer"_s), u"enabled"_s);
    QCOMPARE(listUnits(bus(), { u"active"_s }, { u"tollo-sync.timer"_s }),
        QStringList { u"tollo-sync.timer"_s });
    // As the manager read it: every quarter hour, caught up after a shutdown, slightly spread.
    QCOMPARE(timerProperty(u"Persistent"_s), QVariant(true));
    // A positive delay spreads the runs of many machines.
    QVERIFY(timerProperty(u"RandomizedDelayUSec"_s).toULongLong() > 0);
    QStringList calendars;
    {
        // a(sst): timer base, calendar expression, next elapse.
        const auto entries = timerProperty(u"TimersCalendar"_s).value<QDBusArgument>();
        // Each entry is a structure of base, expression and next elapse; only the first two are
        // kept, joined by a space.
        entries.beginArray();
        while (!entries.atEnd()) {
            QString base, expression;
            quint64 next = 0;
            entries.beginStructure();
            entries >> base >> expression >> next;
            entries.endStructure();
            calendars.append(base + u' ' + expression);
        }
        entries.endArray();
    }
    // Every 15 minutes, at second 0.
    QCOMPARE(calendars, QStringList { u"OnCalendar *-*-* *:00/15:00"_s });

    // What the timer will start, started now: the manager runs the program with --sync.
    QDBusMessage start = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"StartUnit"_s);
    // With job mode "replace", a pending job for the unit gives way to this start.
    start << u"tollo-sync.service"_s << u"replace"_s;
    const QDBusMessage started = bus().call(start);
    QVERIFY2(started.type() == QDBusMessage::ReplyMessage, qPrintable(started.errorMessage()));
    // StartUnit returns once the job is queued, so the file is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir + u"/ran"_s).size() > 0, 30000);
    QFile ran(dir + u"/ran"_s);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(ran.readAll()), program + u"\n--sync\n"_s);

    QCOMPARE(remove(timer), std::nullopt);
    QVERIFY(!BackgroundSyncTimer::isInstalled());
    // After removal nothing of the two units is left: no file, no enabling link, no unit file
    // known to the manager, no active timer.
    QCOMPARE(QDir(units).entryList({ u"tollo-sync.*"_s }), QStringList());
    QVERIFY(!QFileInfo(units + u"/timers.target.wants/tollo-sync.timer"_s).isSymLink());
    QCOMPARE(unitFileState(u"tollo-sync.timer"_s), u"error"_s);
    QCOMPARE(listUnits(bus(), { u"active"_s }, { u"tollo-sync.timer"_s }), QStringList());
}

void TestBackgroundSync::refusedPathWritesNothing_data()
{
    QTest::addColumn<QString>("program");
    // A relative path, an empty one and one with a line break must all be refused.
    QTest::newRow("relative") << u"bin/tollo-deliver"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("line break") << u"/opt/to\nllo/tollo-deliver"_s;
}

void TestBackgroundSync::refusedPathWritesNothing()
{
    QFETCH(QString, program);
    // No manager is needed to refuse: the path is checked first.
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false }));
    qputenv("XDG_CONFIG_HOME", (m_session->runtimeDir() + u"/config"_s).toUtf8());
    m_busName = u"background-sync-test"_s;
    QVERIFY(QDBusConnection::connectToBus(m_session->busAddress(), m_busName).isConnected());

    BackgroundSyncTimer timer(bus(), program);
    const auto failure = install(timer);
    QVERIFY(failure);
    // The error text names the path, and neither a unit file nor the installed state is left
    // behind.
    QVERIFY2(failure->contains(u"path"_s), qPrintable(*failure));
    QVERIFY(!QFileInfo::exists(BackgroundSyncTimer::unitFolder() + u"/tollo-sync.service"_s));
    QVERIFY(!BackgroundSyncTimer::isInstalled());
}

void TestBackgroundSync::withoutManagerNothingStays()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false }));
    qputenv("XDG_CONFIG_HOME", (m_session->runtimeDir() + u"/config"_s).toUtf8());
    m_busName = u"background-sync-test"_s;
    QVERIFY(QDBusConnection::connectToBus(m_session->busAddress(), m_busName).isConnected());

    // An absolute path passes the check, so the failure comes at the manager step, its text naming
    // Reload.
    BackgroundSyncTimer timer(bus(), u"/usr/libexec/tollo/tollo-deliver"_s);
    const auto failure = install(timer);
    QVERIFY(failure);
    QVERIFY2(failure->contains(u"Reload"_s), qPrintable(*failure));
    QCOMPARE(QDir(BackgroundSyncTimer::unitFolder()).entryList(QDir::Files), QStringList());

    // Files left by hand (or by a manager that has gone since) are deleted all the same.
    QVERIFY(QDir().mkpath(BackgroundSyncTimer::unitFolder() + u"/timers.target.wants"_s));
    for (const QString &name : { u"tollo-sync.timer"_s, u"tollo-sync.service"_s }) {
        QFile file(BackgroundSyncTimer::unitFolder() + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(u"../tollo-sync.timer"_s,
        BackgroundSyncTimer::unitFolder() + u"/timers.target.wants/tollo-sync.timer"_s));
    // Remove still reports the missing manager as a failure, yet deletes the units and the link.
    QVERIFY(remove(timer));
    QVERIFY(!BackgroundSyncTimer::isInstalled());
    QCOMPARE(QDir(BackgroundSyncTimer::unitFolder()).entryList(QDir::Files), QStringList());
    // All kinds of entries are listed, so a leftover link of any sort would show.
    QCOMPARE(QDir(BackgroundSyncTimer::unitFolder() + u"/timers.target.wants"_s)
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
}

void TestBackgroundSync::lastAskedStateWins_data()
{
    QTest::addColumn<QList<bool>>("asked");
    // The rows end on installed, not installed, installed and not installed; the last entry of
    // each is the expected state.
    QTest::newRow("connect") << QList<bool> { true };
    QTest::newRow("connect, disconnect") << QList<bool> { true, false };
    QTest::newRow("connect, disconnect, connect") << QList<bool> { true, false, true };
    QTest::newRow("disconnect without a timer") << QList<bool> { false };
}

void TestBackgroundSync::lastAskedStateWins()
{
    QFETCH(QList<bool>, asked);
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    qputenv("XDG_CONFIG_HOME", (m_session->runtimeDir() + u"/config"_s).toUtf8());
    m_busName = u"background-sync-test"_s;
    QVERIFY(QDBusConnection::connectToBus(m_session->busAddress(), m_busName).isConnected());

    BackgroundSyncTimer timer(bus(), u"/usr/libexec/tollo/tollo-deliver"_s);
    bool settled = false;
    // Emitted once the timer has carried out what was last asked.
    connect(&timer, &BackgroundSyncTimer::settled, this, [&settled] { settled = true; });
    // Asked in one go, as a connect undone at once would ask.
    for (const bool installed : asked)
        timer.setInstalled(installed);
    QTRY_VERIFY_WITH_TIMEOUT(settled, 60000);
    const bool expected = asked.constLast();
    QCOMPARE(BackgroundSyncTimer::isInstalled(), expected);
    // GetUnitFileState fails once the unit file is gone, which unitFileState reports as "error".
    QCOMPARE(unitFileState(u"tollo-sync.timer"_s), expected ? u"enabled"_s : u"error"_s);
    QCOMPARE(listUnits(bus(), { u"active"_s }, { u"tollo-sync.timer"_s }),
        expected ? QStringList { u"tollo-sync.timer"_s } : QStringList());
}

QTEST_GUILESS_MAIN(TestBackgroundSync)
#include "tst_backgroundsync.moc"
