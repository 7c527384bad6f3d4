// Delivery where the usual path is missing: a timer whose reminder is gone, a snooze or "Open
// Tollo" with no Tollo running and none the bus can start, a request the user manager refuses,
// and a Tollo started for a call whose bus goes away.
#include "delivery/DeliveryJournal.h"
#include "delivery/InProcessNotificationCenter.h"
#include "delivery/ReminderDelivery.h"
#include "delivery/SystemdNotificationCenter.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"
#include "time/Clock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

// Each test gets a fresh private session, notification server and output directory from init(),
// and cleanup() ends every process started through start().
class TestDeliveryFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void timerShowsItsReminderOnlyWhileTheStoreHoldsItAsDue_data();
    void timerShowsItsReminderOnlyWhileTheStoreHoldsItAsDue();
    void snoozeWithoutAnyTolloIsAppliedByTheDeliveryProgram();
    void openTolloStartsTheWindowWhereTheBusCannot();
    void windowStartedByADeliveryServiceOutlivesIt();
    void refusedRequestIsStillDeliveredOnceAndKnown_data();
    void refusedRequestIsStillDeliveredOnceAndKnown();
    void requestWithdrawnWhileStillTriedIsDropped();
    void tolloStartedForACallQuitsWhenItsBusGoesAway();

private:
    // The reminder store the programs read, inside this session's data home.
    QString storeFile() const { return m_session->dataHome() + u"/Tollo/reminders.json"_s; }
    void writeStore(const ReminderList &reminders);
    std::optional<Reminder> stored(const QUuid &id) const;
    // Starts a program in the session's environment with offscreen rendering, output merged into a
    // file, and ownership kept in m_processes until cleanup().
    QProcess *start(const QString &program, const QStringList &arguments);
    QByteArray outputOf(const QProcess *process) const;
    QDBusConnection bus();
    bool tolloRuns();

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    // Owned by the test and deleted in cleanup() after endProcess() stops each one.
    QList<QProcess *> m_processes;
    // Output goes to files, not pipes: a program a process starts inherits its output and
    // would die of SIGPIPE on its first line once the test closed the pipe of the one that
    // ended.
    std::unique_ptr<QTemporaryDir> m_outputs;
    // A fresh name per test, because connectToBus() with a name already in use returns that
    // existing connection, which may still be bound to a previous session's bus.
    QString m_connectionName;
};

namespace {

// Found through the build directory variable, so an unset TOLLO_BINARY_DIR makes init() fail on
// the executable check.
QString deliverPath()
{
    return qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo-deliver"_s;
}

} // namespace

void TestDeliveryFaults::init()
{
    QVERIFY2(QFileInfo(deliverPath()).isExecutable(), qPrintable(deliverPath()));
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    m_outputs = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outputs->isValid());
    m_connectionName = u"faults-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

// Processes end first, then the named connection, then the server, and last the session, so the
// bus goes only after everything using it.
void TestDeliveryFaults::cleanup()
{
    for (QProcess *process : std::as_const(m_processes)) {
        endProcess(*process);
        delete process;
    }
    m_processes.clear();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

// The directory is created first because a fresh session has no data directory yet; an encode or
// write failure fails the test.
void TestDeliveryFaults::writeStore(const ReminderList &reminders)
{
    QVERIFY(QDir().mkpath(QFileInfo(storeFile()).absolutePath()));
    const auto bytes = ReminderWriter::encode(reminders);
    QVERIFY(bytes);
    QVERIFY(ReminderFile::write(storeFile(), *bytes));
}

// Gives nullopt both when the file cannot be read as a reminder list and when the id is absent.
std::optional<Reminder> TestDeliveryFaults::stored(const QUuid &id) const
{
    const auto loaded = ReminderFile::load(storeFile());
    if (const auto *list = std::get_if<ReminderList>(&loaded)) {
        for (const Reminder &reminder : *list) {
            if (reminder.id() == id)
                return reminder;
        }
    }
    return std::nullopt;
}

QProcess *TestDeliveryFaults::start(const QString &program, const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes.append(process);
    QProcessEnvironment env = m_session->environment();
    // Offscreen lets a window started by a delivery run without a display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(m_outputs->filePath(QString::number(m_processes.size())));
    process->start(program, arguments);
    process->waitForStarted(5000);
    return process;
}

QByteArray TestDeliveryFaults::outputOf(const QProcess *process) const
{
    // Returns an empty array when the file cannot be opened.
    QFile file(m_outputs->filePath(QString::number(m_processes.indexOf(process))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Repeated calls within one test return the same named connection rather than opening new ones.
QDBusConnection TestDeliveryFaults::bus()
{
    return QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
}

// An error reply counts as not running.
bool TestDeliveryFaults::tolloRuns()
{
    const auto reply = bus().interface()->isServiceRegistered(u"app.tollo.Tollo"_s);
    return reply.isValid() && reply.value();
}

void TestDeliveryFaults::timerShowsItsReminderOnlyWhileTheStoreHoldsItAsDue_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<bool>("shown");
    // 0: holds it, due now; 1: removed; 2: moved ten minutes on; 3: unreadable; 4: no file.
    QTest::newRow("held and due") << 0 << true;
    QTest::newRow("removed meanwhile") << 1 << false;
    QTest::newRow("moved meanwhile") << 2 << false;
    // An unreadable or missing store does not suppress the reminder: the program still shows it.
    QTest::newRow("store cannot be read") << 3 << true;
    QTest::newRow("no store at all") << 4 << true;
}

void TestDeliveryFaults::timerShowsItsReminderOnlyWhileTheStoreHoldsItAsDue()
{
    QFETCH(int, store);
    QFETCH(bool, shown);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // Both reminders are due one second ago, so only the store's content decides whether the
    // target is shown.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    const Reminder reminder(u"Water the plants"_s, TimePoints::fromUnixSeconds(now - 1));
    // A second reminder keeps the store non-empty, so "removed" means this id is missing, not that
    // the store is empty.
    const Reminder other(u"other"_s, TimePoints::fromUnixSeconds(now - 1));
    switch (store) {
    case 0:
        writeStore({ reminder, other });
        break;
    case 1:
        writeStore({ other });
        break;
    case 2:
        writeStore({ Reminder(reminder.id(), reminder.text(), reminder.date() + 600), other });
        break;
    case 3: {
        QVERIFY(QDir().mkpath(QFileInfo(storeFile()).absolutePath()));
        QFile file(storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Truncated JSON that cannot be parsed.
        file.write("[{\"broken");
        break;
    }
    // Case 4 writes nothing, so the fresh session has no store file at all.
    default:
        break;
    }

    QProcess *deliver
        = start(deliverPath(), { u"--deliver"_s, reminder.idText(), reminder.text() });
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 30000);
    QCOMPARE(deliver->exitCode(), 0);
    // Shown means exactly one notification with the reminder's text; not shown means none at all.
    QCOMPARE(m_server->summaries(), shown ? QStringList { reminder.text() } : QStringList());
}

void TestDeliveryFaults::snoozeWithoutAnyTolloIsAppliedByTheDeliveryProgram()
{
    // A run from the build tree: the bus knows no service file that could start Tollo.
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const double now = double(QDateTime::currentSecsSinceEpoch());
    const Reminder reminder(u"Stretch"_s, TimePoints::fromUnixSeconds(now - 1));
    // Due an hour later; it must keep its date through the snooze.
    const Reminder other(u"later"_s, TimePoints::fromUnixSeconds(now + 3600));
    writeStore({ reminder, other });

    QProcess *deliver
        = start(deliverPath(), { u"--deliver"_s, reminder.idText(), reminder.text() });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    // The journal must record the delivery before the snooze, so the later absence shows that the
    // snooze removed it.
    QTRY_VERIFY_WITH_TIMEOUT(journal.read(now)->ids.contains(reminder.idText()), 10000);

    // The action time is taken just before invoking, as the base the new due time is measured
    // from.
    const qint64 actionMs = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"snooze"_s));
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 30000);
    QCOMPARE(deliver->exitCode(), 0);
    QVERIFY(stored(reminder.id()));
    const double snoozed = TimePoints::toUnixSeconds(stored(reminder.id())->date());
    // Snoozing adds 600 s to the action time: an action at 1000.0 s expects 1600 s, and anything
    // strictly between 1595 and 1605 passes.
    QVERIFY2(qAbs(snoozed - (actionMs / 1000.0 + 600)) < 5,
        qPrintable(QString::number(snoozed - actionMs / 1000.0)));
    QCOMPARE(stored(other.id())->date(), other.date());
    // Shown again at its new time: the journal forgot it.
    QVERIFY(!journal.read(now)->ids.contains(reminder.idText()));
    // No Tollo was started: the delivery program rewrote the store itself.
    QVERIFY(!tolloRuns());
}

void TestDeliveryFaults::openTolloStartsTheWindowWhereTheBusCannot()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // A fresh id that is in no store, since opening the window does not depend on the reminder.
    QProcess *deliver
        = start(deliverPath(), { u"--deliver"_s, uuidText(QUuid::createUuid()), u"Call back"_s });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    QVERIFY(!tolloRuns());
    // "default" is the notification's default action, sent when the notification itself is
    // activated.
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"default"_s));
    // The window inherits the delivery program's output, so its own lines show here too.
    QTRY_VERIFY2_WITH_TIMEOUT(tolloRuns(), outputOf(deliver).constData(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 30000);
    QCOMPARE(deliver->exitCode(), 0);
    // It outlives the delivery program, and answers a quit like any window.
    const QDBusReply<uint> window = bus().interface()->servicePid(u"app.tollo.Tollo"_s);
    QVERIFY2(window.isValid() && window.value() > 0, outputOf(deliver).constData());
    QVERIFY(tolloRuns());
    // SIGTERM goes straight to the window's process id, and the name must then leave the bus.
    QCOMPARE(::kill(pid_t(window.value()), SIGTERM), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!tolloRuns(), outputOf(deliver).constData(), 30000);
}

void TestDeliveryFaults::windowStartedByADeliveryServiceOutlivesIt()
{
    // A run from the build tree under a user manager: the delivery program runs as the
    // reminder's service, whose processes all end with it, unless the window is moved out.
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const QString id = uuidText(QUuid::createUuid());
    // The service name embeds the reminder id, as the delivery units do.
    const QString service = u"tollo-%1.service"_s.arg(id);
    // What the service and the window it starts write, for a failure to show.
    const QString log = m_outputs->filePath(u"service.log"_s);
    QProcess *run = start(u"systemd-run"_s,
        { u"--user"_s, u"--unit="_s + service, u"--setenv=QT_QPA_PLATFORM=offscreen"_s,
            u"--setenv=QT_LOGGING_RULES=tollo.centers.debug=true"_s,
            u"--property=StandardOutput=append:"_s + log,
            u"--property=StandardError=append:"_s + log, deliverPath(), u"--deliver"_s, id,
            u"Call back"_s });
    const auto written = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no output)");
    };
    // systemd-run ends once the transient unit is started, not when the delivery program finishes.
    QTRY_COMPARE_WITH_TIMEOUT(run->state(), QProcess::NotRunning, 30000);
    QVERIFY2(run->exitCode() == 0, outputOf(run).constData());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"default"_s));
    QTRY_VERIFY2_WITH_TIMEOUT(tolloRuns(), written().constData(), 30000);
    const QDBusReply<uint> window = bus().interface()->servicePid(u"app.tollo.Tollo"_s);
    QVERIFY2(window.isValid() && window.value() > 0, qPrintable(window.error().message()));

    // An empty listing means the service has ended and with it every process still in its cgroup.
    QTRY_COMPARE_WITH_TIMEOUT(listUnits(bus(), {}, { service }), QStringList(), 30000);
    QFile cgroup(u"/proc/%1/cgroup"_s.arg(window.value()));
    QVERIFY2(cgroup.open(QIODevice::ReadOnly), written().constData());
    // The window's cgroup must no longer name the service, so ending the service cannot have taken
    // the window with it.
    QVERIFY2(!cgroup.readAll().contains(service.toUtf8()), written().constData());
    QVERIFY(tolloRuns());
    QCOMPARE(::kill(pid_t(window.value()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!tolloRuns(), 30000);
}

void TestDeliveryFaults::refusedRequestIsStillDeliveredOnceAndKnown_data()
{
    QTest::addColumn<qint64>("dueAfterMs");
    QTest::addColumn<bool>("freedAfterDelivery");
    // The starts are tried for about 12.7 s in all.
    const qint64 pastTheRetries
        = (SystemdNotificationCenter::kFirstRetryMs << SystemdNotificationCenter::kStartAttempts)
        + 4000;
    QTest::newRow("due after the last attempt") << pastTheRetries << false;
    QTest::newRow("due while still tried, refused in the end") << qint64(3000) << false;
    // The unit then registers for a second already shown: it must not show it again.
    QTest::newRow("due while still tried, registered later") << qint64(2000) << true;
}

void TestDeliveryFaults::refusedRequestIsStillDeliveredOnceAndKnown()
{
    QFETCH(qint64, dueAfterMs);
    QFETCH(bool, freedAfterDelivery);
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    QDBusConnection connection = bus();
    QVERIFY(connection.isConnected());

    // A unit of the reminder's service name stays loaded, so the manager refuses every start.
    const QUuid id = QUuid::createUuid();
    const QString blockingUnit = u"tollo-%1.service"_s.arg(uuidText(id));
    const auto systemctl = [this](const QStringList &arguments) {
        QProcess process;
        process.setProcessEnvironment(m_session->environment());
        process.start(arguments.constFirst(), arguments.mid(1));
        // Gives -1 when the command does not finish within 20 s.
        return process.waitForFinished(20000) ? process.exitCode() : -1;
    };
    QCOMPARE(systemctl({ u"systemd-run"_s, u"--user"_s, u"--unit="_s + blockingUnit, u"sleep"_s,
                 u"600"_s }),
        0);

    // Due counted from the first attempt, not from the slower set-up before it.
    const Reminder reminder(
        id, u"Refused yet shown"_s, TimePoints::fromUnixSeconds(double(secondAfter(dueAfterMs))));
    // Whole seconds times 1000, the due instant the late check below measures against.
    const qint64 dueMs = qint64(TimePoints::toUnixSeconds(reminder.date())) * 1000;
    writeStore({ reminder });
    auto clock = std::make_shared<SystemClock>();
    // Refused starts fall back to the in-process center, which shows the reminder and records it
    // in the journal.
    SystemdNotificationCenter center(connection, deliverPath());
    InProcessNotificationCenter fallback(connection, clock,
        std::make_shared<ReminderDelivery>(
            DeliveryJournal(m_session->stateHome() + u"/Tollo/delivered"_s), connection, clock));
    center.setFallback(&fallback);
    ReminderStore store(clock, storeFile(), &center);
    // Loading the store schedules the reminder through the center, which starts the refused
    // attempts.
    store.refill();

    QTRY_VERIFY_WITH_TIMEOUT(
        !m_server->received().isEmpty(), int(dueMs - QDateTime::currentMSecsSinceEpoch()) + 10000);
    QCOMPARE(m_server->summaries(), QStringList { reminder.text() });
    const qint64 lateMs = m_server->received().constFirst().receivedMs - dueMs;
    // The fallback must show it on time: from the due instant to 1.5 s after, never early.
    QVERIFY2(lateMs >= 0 && lateMs < 1500, qPrintable(QString::number(lateMs)));

    if (freedAfterDelivery)
        QCOMPARE(systemctl({ u"systemctl"_s, u"--user"_s, u"stop"_s, blockingUnit }), 0);
    bool idle = false;
    center.whenIdle([&idle] { idle = true; });
    QTRY_VERIFY_WITH_TIMEOUT(idle, 60000);
    // Only a reminder whose unit never registered stays listed as unscheduled.
    QCOMPARE(store.unscheduled(),
        freedAfterDelivery ? QSet<QString>() : QSet<QString> { reminder.idText() });
    // Once: wait out the following seconds, and a unit registered late.
    waitUntil(std::max(dueMs, QDateTime::currentMSecsSinceEpoch()) + 3000);
    QCOMPARE(m_server->received().size(), 1);
}

void TestDeliveryFaults::requestWithdrawnWhileStillTriedIsDropped()
{
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    QDBusConnection connection = bus();
    QVERIFY(connection.isConnected());

    const QString id = uuidText(QUuid::createUuid());
    QProcess blocker;
    blocker.setProcessEnvironment(m_session->environment());
    // Holds the unit name so the center's start requests for this id are refused and retried.
    blocker.start(u"systemd-run"_s,
        { u"--user"_s, u"--unit=tollo-%1.service"_s.arg(id), u"sleep"_s, u"600"_s });
    QVERIFY(blocker.waitForFinished(20000));
    QCOMPARE(blocker.exitCode(), 0);

    SystemdNotificationCenter center(connection, deliverPath());
    InProcessNotificationCenter fallback(connection, std::make_shared<SystemClock>());
    center.setFallback(&fallback);
    QSignalSpy refusals(&center, &NotificationCenter::requestRefused);
    const qint64 dueMs = secondAfter(3000) * 1000;
    // Due at the whole second after three seconds from now.
    center.add({ id, u"Withdrawn"_s, true, dueMs / 1000 });
    // Into the retries, which go on for about 12.7 s.
    waitUntil(dueMs - 1500);
    center.removePending(id);

    // The withdrawal ends the retries rather than waiting behind them.
    bool idle = false;
    center.whenIdle([&idle] { idle = true; });
    // Idle within 5 s shows the withdrawal cut the retries short instead of waiting for them to
    // run out.
    QTRY_VERIFY_WITH_TIMEOUT(idle, 5000);
    waitUntil(std::max(dueMs, QDateTime::currentMSecsSinceEpoch()) + 2000);
    QCOMPARE(m_server->received().size(), 0);
    // A withdrawn request is dropped silently: no notification and no refusal signal.
    QCOMPARE(refusals.count(), 0);
}

void TestDeliveryFaults::tolloStartedForACallQuitsWhenItsBusGoesAway()
{
    // Without a user manager the in-process centre keeps a Tollo started for a call running.
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    // Started as a bus-activated service would be, and awaited until its name is on the bus.
    QProcess *tollo = start(tolloPath(), { u"--gapplication-service"_s });
    QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 20000);

    // The bus daemon's own process id, so the test can end the bus itself.
    const QDBusReply<uint> daemon = bus().interface()->servicePid(u"org.freedesktop.DBus"_s);
    QVERIFY2(daemon.isValid() && daemon.value() > 0, qPrintable(daemon.error().message()));
    // The test's connection is closed before the daemon is killed.
    QDBusConnection::disconnectFromBus(m_connectionName);
    QCOMPARE(::kill(pid_t(daemon.value()), SIGTERM), 0);

    QTRY_COMPARE_WITH_TIMEOUT(tollo->state(), QProcess::NotRunning, 30000);
    // A normal exit, not death by a signal, shows Tollo noticed the lost bus and quit.
    QCOMPARE(tollo->exitStatus(), QProcess::NormalExit);
}

// Runs the tests under a core application only.
QTEST_GUILESS_MAIN(TestDeliveryFaults)
#include "tst_deliveryfaults.moc"
