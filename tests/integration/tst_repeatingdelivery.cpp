/*
 * Each test drives Tollo against a fresh private session: it writes a reminder store holding a
 * daily series, starts Tollo either as a window or as a `--resync` run that must exit, and then
 * polls the results from outside. The evidence comes from four places: the notifications the
 * in-process recording server received, the store reloaded by stored(), the active tollo-*.timer
 * units from activeTimers(), and the delivery journal under the state folder. init creates the
 * session and server, each test starts the session with its own options before connecting the
 * server, and cleanup ends every Tollo the test started before dropping the bus connection, the
 * server and the session.
 */
#include "delivery/DeliveryJournal.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"
#include "time/RepeatRule.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;
using namespace IntegrationSupport;

// Repeating reminders against real services: a systemd user manager (or the in-process centre),
// a recording notification server, and the session bus starting Tollo for a call.
class TestRepeatingDelivery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dailyReminderFiresAndMovesOn_data();
    void dailyReminderFiresAndMovesOn();
    void threeMissedDaysGiveOneCatchUp();
    void snoozeOfAnOccurrenceLeavesTheSeries();

private:
    QProcess *startTollo(const QStringList &arguments);
    int runToEnd(const QStringList &arguments);
    QDBusConnection bus();
    bool tolloRuns();
    void writeStore(const ReminderList &reminders);
    std::optional<Reminder> stored(const QUuid &id) const;
    QStringList activeTimers();

    // Owns every QProcess that startTollo creates; cleanup ends and deletes them all.
    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    QList<QProcess *> m_processes;
    QString m_connectionName;
};

namespace {

// The same zone goes to the repeat rule and to the reminder, so both agree on the series' times.
const QByteArray kZone = "Europe/Berlin"_ba;

// A new random id on each call, so two series never share occurrence ids.
Reminder daily(TimePoint first)
{
    return Reminder(QUuid::createUuid(), u"Pills"_s, first,
        RepeatRule::forChoice(RepeatChoice::Daily, first, kZone), kZone);
}

// The occurrence's own id, built from the series id and the occurrence time, names its timer; the
// snooze test builds the same name from the copy's id directly, because the copy takes that id.
QString timerOf(const QUuid &series, TimePoint occurrence)
{
    return u"tollo-%1.timer"_s.arg(uuidText(Reminder::occurrenceId(series, occurrence)));
}

} // namespace

void TestRepeatingDelivery::init()
{
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    // QDBusConnection::connectToBus hands back an existing connection of the same name, so a fresh
    // name per test keeps bus() from reaching the previous test's bus.
    m_connectionName = u"repeating-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

void TestRepeatingDelivery::cleanup()
{
    // Tollo processes end first, while the session whose bus and folders they use still exists.
    for (QProcess *process : std::as_const(m_processes)) {
        endProcess(*process);
        delete process;
    }
    m_processes.clear();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

QProcess *TestRepeatingDelivery::startTollo(const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes.append(process);
    QProcessEnvironment env = m_session->environment();
    // The offscreen platform lets the window run with no display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(tolloPath(), arguments);
    // The result of waitForStarted is not checked; a process that failed to start shows up later
    // as NotRunning.
    process->waitForStarted(5000);
    return process;
}

// Answers the exit code, -1 if the process crashed, or -2 if it still ran after 60 s. For example,
// a `--resync` run that exits normally with code 0 answers 0.
int TestRepeatingDelivery::runToEnd(const QStringList &arguments)
{
    QProcess *process = startTollo(arguments);
    // The recording server lives in this process: keep its events turning while waiting.
    const QDeadlineTimer deadline(60000);
    while (process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process->waitForFinished(10);
    }
    if (process->state() != QProcess::NotRunning)
        return -2;
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

// Each call uses the same name, so all calls share one connection until cleanup disconnects it.
QDBusConnection TestRepeatingDelivery::bus()
{
    return QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
}

bool TestRepeatingDelivery::tolloRuns()
{
    const auto reply = bus().interface()->isServiceRegistered(u"app.tollo.Tollo"_s);
    // An invalid reply counts as Tollo not running.
    return reply.isValid() && reply.value();
}

// A failed QVERIFY here marks the test failed but returns only from this helper, so the caller
// carries on.
void TestRepeatingDelivery::writeStore(const ReminderList &reminders)
{
    const QString file = m_session->dataHome() + u"/Tollo/reminders.json"_s;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    const auto bytes = ReminderWriter::encode(reminders);
    QVERIFY(bytes);
    QVERIFY(ReminderFile::write(file, *bytes));
}

// Reloads the file on every call, so polling sees each write Tollo makes; answers nothing when the
// file does not load or holds no reminder with that id.
std::optional<Reminder> TestRepeatingDelivery::stored(const QUuid &id) const
{
    const auto loaded = ReminderFile::load(m_session->dataHome() + u"/Tollo/reminders.json"_s);
    if (const auto *list = std::get_if<ReminderList>(&loaded)) {
        for (const Reminder &reminder : *list) {
            if (reminder.id() == id)
                return reminder;
        }
    }
    return std::nullopt;
}

QStringList TestRepeatingDelivery::activeTimers()
{
    return listUnits(bus(), { u"active"_s }, { u"tollo-*.timer"_s });
}

void TestRepeatingDelivery::dailyReminderFiresAndMovesOn_data()
{
    QTest::addColumn<bool>("systemd");
    QTest::addColumn<bool>("windowRuns");
    // Rows pair the delivery path (systemd timers or the in-process centre) with whether Tollo's
    // window is already running.
    QTest::newRow("systemd, Tollo not running") << true << false;
    QTest::newRow("systemd, window running") << true << true;
    QTest::newRow("in-process centre, window running") << false << true;
}

void TestRepeatingDelivery::dailyReminderFiresAndMovesOn()
{
    QFETCH(bool, systemd);
    QFETCH(bool, windowRuns);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { systemd, false, true }));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const TimePoint due = TimePoints::fromUnixSeconds(double(secondAfter(5000)));
    const Reminder series = daily(due);
    const Reminder other(u"later"_s, due + 7200);
    writeStore({ series, other });

    if (windowRuns) {
        startTollo({});
        QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 60000);
    } else {
        // Without a window, the resync must exit 0 and leave no Tollo owning the name on the bus.
        QCOMPARE(runToEnd({ u"--resync"_s }), 0);
        QVERIFY(!tolloRuns());
    }
    if (systemd)
        QTRY_VERIFY_WITH_TIMEOUT(activeTimers().contains(timerOf(series.id(), due)), 10000);

    // The occurrence is shown as any reminder.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->summaries(), QStringList { series.text() }, 60000);
    QCOMPARE(m_server->received().constFirst().body, QString());

    // Sent gains a one-shot copy of it; the series keeps its next occurrence.
    const QUuid copyId = Reminder::occurrenceId(series.id(), due);
    // The copy appears only after delivery has written the store, so this wait is the longest.
    QTRY_VERIFY_WITH_TIMEOUT(stored(copyId).has_value(), 90000);
    QCOMPARE(*stored(copyId), Reminder(copyId, series.text(), due));
    // A daily series moves on by one day: a first occurrence at T is followed by T + 86400 s.
    const TimePoint next = due + 86400;
    QCOMPARE(*stored(series.id()), series.movedTo(next));
    QCOMPARE(*stored(other.id()), other);
    if (systemd) {
        // A timer of its own for the next occurrence, registered whether or not Tollo runs.
        QTRY_VERIFY_WITH_TIMEOUT(activeTimers().contains(timerOf(series.id(), next)), 60000);
        // The fired one goes once its delivery has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!activeTimers().contains(timerOf(series.id(), due)), 30000);
    }
    // The journal records the occurrence's copy id as delivered.
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    QVERIFY(
        journal.read(double(QDateTime::currentSecsSinceEpoch()))->ids.contains(uuidText(copyId)));
    if (!windowRuns) {
        // The Tollo the bus started to write the move ends once the manager has the change.
        QTRY_VERIFY_WITH_TIMEOUT(!tolloRuns(), 60000);
    }
    // Exactly one notification over the whole run: the next occurrence is a day away and `other`
    // two hours away.
    QCOMPARE(m_server->received().size(), 1);
}

void TestRepeatingDelivery::threeMissedDaysGiveOneCatchUp()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { true, false, true }));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // Every day at the time an hour ago; the last one the user saw was three days back.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    // An hour ago minus two days gives three missed occurrences: latest − 2 d, latest − 1 d and
    // latest.
    const TimePoint latest = TimePoints::fromUnixSeconds(now - 3600);
    const TimePoint firstMissed = latest - 2 * 86400;
    const Reminder series = daily(firstMissed);
    writeStore({ series });
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    QVERIFY(journal.read(now - 4 * 86400));

    // The login resync: one notification, for the latest missed occurrence.
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);
    QCOMPARE(m_server->summaries(), QStringList { series.text() });
    // The catch-up body names the latest missed time relative to now, in the system's time format.
    QCOMPARE(m_server->received().constFirst().body,
        u"Missed — due "_s
            + TimeFormat::recentDayAndTime(
                latest, TimePoints::fromUnixSeconds(now), TimeContext::system()));
    const QUuid copyId = Reminder::occurrenceId(series.id(), latest);
    // Only the latest occurrence is journalled; the two earlier missed ones leave no entry.
    QCOMPARE(journal.read(now)->ids, QSet<QString> { uuidText(copyId) });

    // The series moves to its next future occurrence, written by the Tollo the bus starts.
    QTRY_VERIFY_WITH_TIMEOUT(stored(copyId).has_value(), 90000);
    // Next future occurrence: latest + 86400 s, which is now + 23 h.
    QCOMPARE(*stored(series.id()), series.movedTo(latest + 86400));
    QTRY_VERIFY_WITH_TIMEOUT(activeTimers().contains(timerOf(series.id(), latest + 86400)), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!tolloRuns(), 60000);

    // Another login, and the window's launch: nothing more.
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);
    QProcess *window = startTollo({});
    QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 60000);
    endProcess(*window);
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);
    QCOMPARE(m_server->received().size(), 1);
    // One copy, the series, nothing else.
    const auto loaded = ReminderFile::load(m_session->dataHome() + u"/Tollo/reminders.json"_s);
    // The store holds the series and the one copy of the latest occurrence.
    QCOMPARE(std::get<ReminderList>(loaded).size(), 2);
}

void TestRepeatingDelivery::snoozeOfAnOccurrenceLeavesTheSeries()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { true, false, true }));
    // "actions" among the capabilities lets the notification carry a snooze action.
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const TimePoint due = TimePoints::fromUnixSeconds(double(secondAfter(5000)));
    const Reminder series = daily(due);
    writeStore({ series });
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 60000);
    QVERIFY(m_server->received().constFirst().actions.contains(u"snooze"_s));
    // Taken before the action is invoked; the snoozed time is measured from here.
    const qint64 actionMs = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"snooze"_s));

    // The occurrence's copy moves ten minutes on; the series stays at its next occurrence.
    const QUuid copyId = Reminder::occurrenceId(series.id(), due);
    // Polls until the copy's date has moved more than 60 s past `due`, that is, until the snooze
    // has been written.
    QTRY_VERIFY_WITH_TIMEOUT(stored(copyId) && stored(copyId)->date() > due + 60, 90000);
    const double snoozed = TimePoints::toUnixSeconds(stored(copyId)->date());
    // Ten minutes on from the action, within 5 s: an action at t must give t + 600 ± 5 s.
    QVERIFY2(qAbs(snoozed - (actionMs / 1000.0 + 600)) < 5,
        qPrintable(QString::number(snoozed - actionMs / 1000.0)));
    QVERIFY(!stored(copyId)->repeats());
    // Acknowledged at the snooze, as its copy is: the series carries that to other devices.
    const std::optional<TimePoint> acknowledged = stored(copyId)->acknowledged();
    QVERIFY(acknowledged && *acknowledged >= due);
    // The series is one day on and carries the copy's acknowledgement time.
    QCOMPARE(*stored(series.id()), series.movedTo(due + 86400).acknowledgedAt(*acknowledged));
    // Both wait in the manager: the snoozed occurrence and the series' next one.
    QTRY_VERIFY_WITH_TIMEOUT(
        activeTimers().contains(u"tollo-%1.timer"_s.arg(uuidText(copyId))), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(activeTimers().contains(timerOf(series.id(), due + 86400)), 15000);
    // The snooze must not add a notification of its own.
    QCOMPARE(m_server->received().size(), 1);
}

QTEST_GUILESS_MAIN(TestRepeatingDelivery)
#include "tst_repeatingdelivery.moc"
