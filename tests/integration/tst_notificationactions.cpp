/*
 * Drives what a user does with a reminder's notification and checks Tollo's reaction through real
 * services. These are a recording notification server whose capabilities each test sets, an
 * optional private sound server, a session bus that can start Tollo on demand, and an optional
 * systemd user manager. init creates the session and server and a fresh connection name. Every
 * Tollo the test starts goes through startTollo, which records it in m_processes so that cleanup
 * can end and delete it. cleanup then drops the named bus connection, the sound server, the
 * notification server and finally the session. Results are read back from the store through
 * stored(), from bus name ownership through tolloRuns(), and from the "first frame painted" debug
 * lines.
 */
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/PrivateSoundServer.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "store/SnoozeSetting.h"
#include "support/ProcessEnd.h"
#include "time/TimePoint.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;
using namespace IntegrationSupport;

// What the user does with a reminder's notification, against real services: a recording
// notification server that answers with ActionInvoked and NotificationClosed, a private sound
// server that records what is played, the session bus starting Tollo for a call, and a real
// systemd user manager.
class TestNotificationActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void soundIsHeardExactlyWhereTheServerPlaysNone_data();
    void soundIsHeardExactlyWhereTheServerPlaysNone();
    void snoozeMovesTheReminderAndItFiresAgain_data();
    void snoozeMovesTheReminderAndItFiresAgain();
    void defaultActionShowsTheWindow_data();
    void defaultActionShowsTheWindow();
    void closingOrForeignSignalsForwardNothing();
    void actingOnItAcknowledges_data();
    void actingOnItAcknowledges();

private:
    QProcessEnvironment tolloEnvironment() const;
    QProcess *startTollo(const QStringList &arguments);
    QDBusConnection bus();
    bool tolloRuns();
    std::optional<Reminder> stored(const QUuid &id) const;

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    std::unique_ptr<PrivateSoundServer> m_sound;
    // Owned raw pointers; cleanup ends and deletes each one, so every process must be created
    // through startTollo.
    QList<QProcess *> m_processes;
    // One name per test, so every bus() call within a test reuses one connection, which cleanup
    // disconnects.
    QString m_connectionName;
};

namespace {

// Pairs of action key and label, as the desktop notification spec's actions array alternates them;
// snooze tests replace the last label when a length is chosen.
const QStringList kOfferedActions { u"default"_s, u"Open Tollo"_s, u"snooze"_s,
    u"Snooze 10 min"_s };

int framesPainted(const QByteArray &log)
{
    // Counts the marker lines logged under the tollo.app.debug rule set in initTestCase, one per
    // painted window.
    return int(log.count("first frame painted"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array, which counts as zero frames.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// When the manager's timer for `unit` elapses next, in Unix microseconds; 0 if unknown.
quint64 nextElapse(const QDBusConnection &bus, const QString &unit)
{
    // Two calls: GetUnit turns the unit name into an object path, then Properties.Get reads the
    // timer's realtime next elapse; an error reply from either gives 0.
    QDBusMessage getUnit = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"GetUnit"_s);
    getUnit << unit;
    const QDBusMessage path = bus.call(getUnit);
    if (path.type() != QDBusMessage::ReplyMessage)
        return 0;
    QDBusMessage get = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        path.arguments().constFirst().value<QDBusObjectPath>().path(),
        u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.freedesktop.systemd1.Timer"_s << u"NextElapseUSecRealtime"_s;
    const QDBusMessage value = bus.call(get);
    if (value.type() != QDBusMessage::ReplyMessage)
        return 0;
    // Properties.Get wraps the value in a QDBusVariant, which has to be unwrapped before
    // conversion.
    return value.arguments().constFirst().value<QDBusVariant>().variant().toULongLong();
}

} // namespace

void TestNotificationActions::initTestCase()
{
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    // Every Tollo started here, by the test or by the bus, says when it paints a window.
    qputenv("QT_LOGGING_RULES", "tollo.app.debug=true");
}

void TestNotificationActions::init()
{
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    m_connectionName = u"actions-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

void TestNotificationActions::cleanup()
{
    // Processes are ended while their session and bus still exist, and only then deleted.
    for (QProcess *process : std::as_const(m_processes)) {
        endProcess(*process);
        delete process;
    }
    m_processes.clear();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_sound.reset();
    m_server.reset();
    m_session.reset();
}

QProcessEnvironment TestNotificationActions::tolloEnvironment() const
{
    QProcessEnvironment env = m_session->environment();
    // The offscreen platform lets a windowed Tollo start and paint without a display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

QProcess *TestNotificationActions::startTollo(const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes.append(process);
    process->setProcessEnvironment(tolloEnvironment());
    // Merged channels put the debug output on one readable stream, so the frame counting sees it
    // through readAll or peek.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(tolloPath(), arguments);
    // The waitForStarted result is ignored; later checks on state, bus name or output catch a
    // failed start.
    process->waitForStarted(5000);
    return process;
}

QDBusConnection TestNotificationActions::bus()
{
    return QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
}

bool TestNotificationActions::tolloRuns()
{
    // Tollo counts as running only while it owns its well-known bus name; an invalid reply counts
    // as not running.
    const auto reply = bus().interface()->isServiceRegistered(u"app.tollo.Tollo"_s);
    return reply.isValid() && reply.value();
}

std::optional<Reminder> TestNotificationActions::stored(const QUuid &id) const
{
    // Reads the store file directly; anything other than a ReminderList, such as a load error,
    // gives nullopt, as does an id that is not found.
    const auto loaded = ReminderFile::load(m_session->dataHome() + u"/Tollo/reminders.json"_s);
    if (const auto *list = std::get_if<ReminderList>(&loaded)) {
        for (const Reminder &reminder : *list) {
            if (reminder.id() == id)
                return reminder;
        }
    }
    return std::nullopt;
}

void TestNotificationActions::soundIsHeardExactlyWhereTheServerPlaysNone_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<bool>("heard");
    // Tollo must play the sound itself only where the server's capabilities lack "sound".
    QTest::newRow("server plays the sound") << QStringList { u"body"_s, u"sound"_s } << false;
    QTest::newRow("server plays no sound") << QStringList { u"body"_s } << true;
    QTest::newRow("server shows actions, plays no sound")
        << QStringList { u"body"_s, u"actions"_s } << true;
}

void TestNotificationActions::soundIsHeardExactlyWhereTheServerPlaysNone()
{
    QFETCH(QStringList, capabilities);
    QFETCH(bool, heard);
    // Skips without failing where no private sound server can run here.
    if (const auto why = PrivateSoundServer::unavailableReason())
        QSKIP(qPrintable(*why));
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_sound = std::make_unique<PrivateSoundServer>();
    if (const auto error = m_sound->start(m_session->runtimeDir()))
        QFAIL(qPrintable(*error));
    m_server->setCapabilities(capabilities);
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const QString id = uuidText(QUuid::createUuid());
    QProcess *deliver = startTollo({ u"--deliver"_s, id, u"Water the plants"_s });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    const qint64 shownMs = m_server->received().constFirst().receivedMs;
    // The sound-name hint is sent in every case, whether or not the server can play it.
    QCOMPARE(m_server->received().constFirst().hints.value(u"sound-name"_s).toString(),
        u"message-new-instant"_s);

    if (heard) {
        // Sounds are counted from 100 ms before the notification was received, to allow for clock
        // ordering: if it was shown at 10 000 ms, a sound at 9 950 ms counts, with a delay of −50
        // ms.
        QTRY_VERIFY_WITH_TIMEOUT(m_sound->firstSoundAfter(shownMs - 100).has_value(), 10000);
        const qint64 delay = *m_sound->firstSoundAfter(shownMs - 100) - shownMs;
        // With the notification, not after the user answers it: a few seconds' slack for a busy
        // machine, where the player itself takes a while to start.
        QVERIFY2(delay <= 5000, qPrintable(u"heard %1 ms after the notification"_s.arg(delay)));
    } else {
        // Gives an unwanted sound 1.5 s to appear before the test asserts that none did.
        QTest::qWait(1500);
        QVERIFY2(!m_sound->firstSoundAfter(shownMs - 100),
            "Tollo played a sound although the server plays it");
    }
    // With actions offered, the deliver process waits for an answer; close reason 2 (dismissed by
    // the user) ends that wait.
    if (capabilities.contains(u"actions"_s))
        QVERIFY(m_server->close(RecordingNotificationServer::idOf(0), 2));
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 10000);
    // The deliver run must exit and succeed in every row.
    QCOMPARE(deliver->exitCode(), 0);
}

void TestNotificationActions::snoozeMovesTheReminderAndItFiresAgain_data()
{
    QTest::addColumn<bool>("systemd");
    QTest::addColumn<bool>("windowRuns");
    // The snooze length chosen in the settings; 0: none chosen (10 minutes).
    QTest::addColumn<int>("chosenMinutes");
    // Rows combine the user manager or the in-process centre, a running window or none, and the
    // default or a chosen snooze length.
    QTest::newRow("systemd, Tollo not running") << true << false << 0;
    QTest::newRow("systemd, window running") << true << true << 0;
    QTest::newRow("in-process centre, window running") << false << true << 0;
    QTest::newRow("systemd, Tollo not running, 15 min chosen") << true << false << 15;
    QTest::newRow("in-process centre, window running, 1 hour chosen") << false << true << 60;
}

void TestNotificationActions::snoozeMovesTheReminderAndItFiresAgain()
{
    QFETCH(bool, systemd);
    QFETCH(bool, windowRuns);
    QFETCH(int, chosenMinutes);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { systemd, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    QStringList offered = kOfferedActions;
    if (chosenMinutes) {
        // As the settings window writes it.
        QVERIFY(SnoozeSetting(
            m_session->environment().value(u"XDG_CONFIG_HOME"_s) + u"/Tollo/Tollo.ini"_s)
                    .setMinutes(chosenMinutes));
        // The offered label follows the setting: 60 gives "Snooze 1 hour", and 15 gives "Snooze 15
        // min".
        offered.last()
            = chosenMinutes == 60 ? u"Snooze 1 hour"_s : u"Snooze %1 min"_s.arg(chosenMinutes);
    }
    // Snooze length in seconds: 0 gives 600, 15 gives 900 and 60 gives 3600.
    const double snoozeSeconds = (chosenMinutes ? chosenMinutes : 10) * 60.0;

    const qint64 due = secondAfter(5000);
    const Reminder reminder(u"Stretch $HOME"_s, TimePoints::fromUnixSeconds(double(due)));
    // An hour after the first reminder; it must keep its date through the snooze.
    const Reminder other(u"later"_s, TimePoints::fromUnixSeconds(double(due + 3600)));
    QVERIFY(m_session->writeStore({ reminder, other }));
    const QString id = reminder.idText();

    QProcess *window = nullptr;
    if (windowRuns) {
        window = startTollo({});
        // The window counts as ready once it owns its bus name.
        QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 15000);
    } else {
        QProcess *resync = startTollo({ u"--resync"_s });
        QTRY_COMPARE_WITH_TIMEOUT(resync->state(), QProcess::NotRunning, 20000);
        QCOMPARE(resync->exitCode(), 0);
        // After resync exits, no Tollo may remain, so the snooze must be handled without one.
        QVERIFY(!tolloRuns());
    }

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    QCOMPARE(m_server->summaries(), QStringList { reminder.text() });
    QCOMPARE(m_server->received().constFirst().actions, offered);
    // Matches the service that waits for the user's answer to this reminder's notification.
    const QString waitingUnits = u"tollo-%1-notification-*.service"_s.arg(id);
    if (systemd) {
        // The wait for the user left the timer's service, whose name the snooze needs again.
        QTRY_COMPARE_WITH_TIMEOUT(
            listUnits(bus(), { u"active"_s }, { waitingUnits }).size(), 1, 30000);
        // Apart from that waiting service, nothing else named after this reminder's id is left.
        QTRY_COMPARE_WITH_TIMEOUT(
            listUnits(bus(), {}, { u"tollo-%1.*"_s.arg(id) }), QStringList(), 30000);
    }

    // Read before the action, so the new date is measured from it: an action at 1 000 000.0 s with
    // a 10-minute snooze expects about 1 000 600 s, within 5 s.
    const qint64 actionMs = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"snooze"_s));
    // Polls the store until the date differs from the one first written.
    QTRY_VERIFY_WITH_TIMEOUT(
        stored(reminder.id()) && stored(reminder.id())->date() != reminder.date(), 30000);
    const double snoozedUnix = TimePoints::toUnixSeconds(stored(reminder.id())->date());
    QVERIFY2(qAbs(snoozedUnix - (actionMs / 1000.0 + snoozeSeconds)) < 5,
        qPrintable(QString::number(snoozedUnix - actionMs / 1000.0)));
    QCOMPARE(stored(reminder.id())->text(), reminder.text());
    QCOMPARE(stored(other.id())->date(), other.date());
    // Without a running Tollo the delivery program applies the snooze itself: none is started.
    QCOMPARE(tolloRuns(), windowRuns);

    if (systemd) {
        // Scheduled again, at its new second, while the snoozed notification's wait ends.
        const QString timer = u"tollo-%1.timer"_s.arg(id);
        QTRY_COMPARE_WITH_TIMEOUT(
            listUnits(bus(), { u"active"_s }, { timer }), QStringList { timer }, 10000);
        // Converts the next elapse from microseconds to seconds and compares it with the whole
        // second of the snoozed date.
        const qint64 elapse = qint64(nextElapse(bus(), timer) / 1000000);
        QCOMPARE(elapse, TimePoints::wholeUnixSecond(stored(reminder.id())->date()));
        // The waiting service ends once the snooze is handled.
        QTRY_COMPARE_WITH_TIMEOUT(listUnits(bus(), {}, { waitingUnits }), QStringList(), 10000);

        // Its second comes after the snooze; start what the timer starts then, with the store's
        // date reached (a timer shows only a reminder the store holds as due).
        const Reminder snoozed = *stored(reminder.id());
        // Rewrites the snoozed reminder as due now, keeping its id and text, so that starting its
        // service shows it at once.
        QVERIFY(m_session->writeStore(
            { Reminder(snoozed.id(), snoozed.text(),
                  TimePoints::fromUnixSeconds(double(QDateTime::currentSecsSinceEpoch()))),
                other }));
        QDBusMessage start = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
            u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"StartUnit"_s);
        // Starts the reminder's service directly, in "replace" mode, instead of waiting out the
        // snooze.
        start << u"tollo-%1.service"_s.arg(id) << u"replace"_s;
        QCOMPARE(bus().call(start).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 2, 15000);
        QCOMPARE(
            RecordingNotificationServer::read(m_server->received().at(1).summary), reminder.text());
        QCOMPARE(m_server->received().at(1).actions, offered);
        // Close reason 2 ends the second notification's wait.
        QVERIFY(m_server->close(RecordingNotificationServer::idOf(1), 2));
    }

    // Nothing shown twice, and a snooze never opens a window.
    QTest::qWait(1500);
    // Under systemd the reminder is forced to fire a second time; in-process, only the first
    // notification happens within the test.
    QCOMPARE(m_server->received().size(), systemd ? 2 : 1);
    if (window) {
        // The running window painted exactly once: the snooze opened no second window.
        QCOMPARE(framesPainted(window->readAll()), 1);
        QCOMPARE(window->state(), QProcess::Running);
    } else {
        // A Tollo started by the bus would write its frame lines to this log, so zero means none
        // painted.
        QCOMPARE(framesPainted(readAll(m_session->activatedLog())), 0);
        // No Tollo was started for the snooze, nor for anything after it.
        QTRY_VERIFY_WITH_TIMEOUT(!tolloRuns(), 30000);
    }
}

void TestNotificationActions::defaultActionShowsTheWindow_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("Tollo not running") << false;
    QTest::newRow("Tollo running without a window") << true;
}

void TestNotificationActions::defaultActionShowsTheWindow()
{
    QFETCH(bool, running);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    QProcess *background = nullptr;
    if (running) {
        // Tollo runs as a background service without a window; frames are then read from its own
        // output.
        background = startTollo({ u"--gapplication-service"_s });
        QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 15000);
    }
    QProcess *deliver
        = startTollo({ u"--deliver"_s, uuidText(QUuid::createUuid()), u"Call back"_s });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    QCOMPARE(m_server->received().constFirst().actions, kOfferedActions);
    QVERIFY(
        m_server->invokeAction(RecordingNotificationServer::idOf(0), u"default"_s, u"token-1"_s));

    const auto frames = [&] {
        // peek reads up to 1 << 20 = 1 048 576 bytes without consuming them, so repeated calls
        // count the same output.
        return framesPainted(
            background ? background->peek(1 << 20) : readAll(m_session->activatedLog()));
    };
    QTRY_COMPARE_WITH_TIMEOUT(frames(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 10000);
    QCOMPARE(deliver->exitCode(), 0);
    // One window, one notification.
    QTest::qWait(1000);
    QCOMPARE(frames(), 1);
    QCOMPARE(m_server->received().size(), 1);
    // Tollo keeps running after opening the window.
    QVERIFY(tolloRuns());
}

void TestNotificationActions::closingOrForeignSignalsForwardNothing()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    QProcess *deliver
        = startTollo({ u"--deliver"_s, uuidText(QUuid::createUuid()), u"Ignore me"_s });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    // Only one notification was received, so shown + 1 belongs to none that Tollo shows.
    const uint shown = RecordingNotificationServer::idOf(0);

    // Another notification's action, a key Tollo never offered, another one's closing.
    QVERIFY(m_server->invokeAction(shown + 1, u"snooze"_s));
    // A key that kOfferedActions never lists.
    QVERIFY(m_server->invokeAction(shown, u"delete-everything"_s));
    QVERIFY(m_server->close(shown + 1, 2));
    QTest::qWait(1000);
    // None of the three signals ended the wait.
    QCOMPARE(deliver->state(), QProcess::Running);

    // Dismissed: the wait ends, and Tollo is not started for it.
    QVERIFY(m_server->close(shown, 2));
    QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 30000);
    QCOMPARE(deliver->exitCode(), 0);
    // Dismissing it started no Tollo.
    QVERIFY(!tolloRuns());
}

void TestNotificationActions::actingOnItAcknowledges_data()
{
    // An empty action means the notification is closed for reason closedFor; otherwise the action
    // is invoked and closedFor is ignored.
    QTest::addColumn<QString>("action");
    QTest::addColumn<uint>("closedFor");
    QTest::addColumn<bool>("tolloRunning");
    // The window shows it itself (no user manager: the in-process centre).
    QTest::addColumn<bool>("inProcess");
    QTest::addColumn<bool>("acknowledged");
    QTest::newRow("dismissed, Tollo not running") << QString() << 2u << false << false << true;
    QTest::newRow("dismissed, Tollo running") << QString() << 2u << true << false << true;
    QTest::newRow("dismissed, shown by the window") << QString() << 2u << true << true << true;
    QTest::newRow("Tollo opened from it") << u"default"_s << 0u << false << false << true;
    // Not seen to be answered: it ran out, or a program closed it.
    QTest::newRow("expired") << QString() << 1u << false << false << false;
    QTest::newRow("closed by a program") << QString() << 3u << false << false << false;
}

void TestNotificationActions::actingOnItAcknowledges()
{
    QFETCH(QString, action);
    QFETCH(uint, closedFor);
    QFETCH(bool, tolloRunning);
    QFETCH(bool, inProcess);
    QFETCH(bool, acknowledged);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    const Reminder reminder(u"Water the ferns"_s,
        TimePoints::fromUnixSeconds(double(inProcess ? secondAfter(4000) : secondAfter(0) - 1)));
    QVERIFY(m_session->writeStore({ reminder }));
    if (tolloRunning) {
        // An empty argument list starts the window; otherwise Tollo runs as a windowless service.
        startTollo(inProcess ? QStringList() : QStringList { u"--gapplication-service"_s });
        QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 15000);
    }

    QProcess *deliver
        = inProcess ? nullptr : startTollo({ u"--deliver"_s, reminder.idText(), reminder.text() });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    const uint shown = RecordingNotificationServer::idOf(0);
    // Whole seconds; the acknowledgement time must fall within 5 s of it.
    const double actedUnix = double(QDateTime::currentSecsSinceEpoch());
    if (action.isEmpty())
        QVERIFY(m_server->close(shown, closedFor));
    else
        QVERIFY(m_server->invokeAction(shown, action, u"token-1"_s));
    if (deliver) {
        QTRY_COMPARE_WITH_TIMEOUT(deliver->state(), QProcess::NotRunning, 30000);
        QCOMPARE(deliver->exitCode(), 0);
    }
    // Where Tollo runs, it is the one that writes the store.
    const auto acknowledgedAt = [&] {
        // nullopt if the reminder is missing from the store or not acknowledged.
        const std::optional<Reminder> now = stored(reminder.id());
        return now ? now->acknowledged() : std::nullopt;
    };
    if (acknowledged) {
        QTRY_VERIFY_WITH_TIMEOUT(acknowledgedAt().has_value(), 15000);
        QVERIFY(qAbs(TimePoints::toUnixSeconds(*acknowledgedAt()) - actedUnix) < 5);
        QVERIFY(stored(reminder.id())->isAcknowledged());
        // Acknowledging leaves the due date unchanged.
        QCOMPARE(stored(reminder.id())->date(), reminder.date());
    } else {
        // Not acknowledged: the stored reminder equals the one written, field for field.
        QCOMPARE(stored(reminder.id()), std::optional<Reminder>(reminder));
    }
    // Closing it starts no Tollo.
    if (action.isEmpty())
        QCOMPARE(tolloRuns(), tolloRunning);
}

// Creates a QCoreApplication with no GUI and runs every test slot.
QTEST_GUILESS_MAIN(TestNotificationActions)
#include "tst_notificationactions.moc"
