/*
 * Tests SystemdNotificationCenter end to end against a private session's user manager and a
 * recording notification server. init starts the session, makes the server appear, and builds the
 * centre on a uniquely named bus connection. Each test then adds requests with a trigger in whole
 * Unix seconds. It checks what the server received and how late it arrived, what
 * pendingIdentifiers reports, and which tollo-* units the manager still holds. runSystemdRun
 * plants foreign or failed units beside the centre's own, so the tests can show these are ignored
 * or replaced. One test drives the centre through ReminderStore, and one writes the wake setting
 * to a private configuration folder.
 */
#include "delivery/NotificationText.h"
#include "delivery/SystemdNotificationCenter.h"
#include "delivery/WakeComputer.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "time/Clock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace IntegrationSupport;

class TestSystemdCenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void deliversOnceAtItsSecond_data();
    void deliversOnceAtItsSecond();
    void withdrawnRequestLeavesNothing();
    void sameIdentifierReplaces_data();
    void sameIdentifierReplaces();
    void staleUnitOfTheSameNameIsReplaced();
    void pendingListsOnlyOurWaitingTimers();
    void editedReminderFiresOnceAtItsNewTimeWithItsNewText();
    void timersWakeTheComputerOnlyWhenAskedAndAllowed_data();
    void timersWakeTheComputerOnlyWhenAskedAndAllowed();

private:
    bool startSession();
    QStringList pendingNow();
    QStringList loadedUnits();
    int runSystemdRun(const QStringList &arguments);

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    std::unique_ptr<SystemdNotificationCenter> m_center;
    QString m_connectionName;
};

void TestSystemdCenter::init()
{
    // The centre is built with this program path, so every test stops here when it is not
    // executable.
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    TOLLO_START_SESSION(*m_session, PrivateSession::Options{});
    m_server = std::make_unique<RecordingNotificationServer>();
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    m_connectionName = QStringLiteral("centre-") + QUuid::createUuid().toString(QUuid::Id128);
    const QDBusConnection connection =
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
    // All later manager queries and the centre itself go through this named connection.
    QVERIFY(connection.isConnected());
    m_center = std::make_unique<SystemdNotificationCenter>(connection, tolloPath());
}

void TestSystemdCenter::cleanup()
{
    // The centre goes first, while the connection it was given is still open.
    m_center.reset();
    // The check skips disconnecting when no connection name has been assigned yet.
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

QStringList TestSystemdCenter::pendingNow()
{
    QStringList result;
    bool answered = false;
    m_center->pendingIdentifiers([&](QStringList identifiers) {
        result = identifiers;
        answered = true;
    });
    // The QTRY macro sits in a void lambda because it returns on failure; on timeout the test
    // fails and an empty list comes back.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answered, 10000); }();
    // Sorted, so it can be compared with a sorted list of identifiers.
    result.sort();
    return result;
}

// Every loaded unit named tollo-*, in any state.
QStringList TestSystemdCenter::loadedUnits()
{
    // Uses the existing named connection rather than opening a new one.
    return IntegrationSupport::listUnits(
        QDBusConnection(m_connectionName), {}, {QStringLiteral("tollo-*")});
}

int TestSystemdCenter::runSystemdRun(const QStringList &arguments)
{
    QProcess process;
    // Runs with the session's environment, the same session whose units loadedUnits lists.
    process.setProcessEnvironment(m_session->environment());
    process.start(QStringLiteral("systemd-run"), arguments);
    // -1 means systemd-run did not finish within 10 s; otherwise its exit code is returned, 0 on
    // success.
    if (!process.waitForFinished(10000))
        return -1;
    return process.exitCode();
}

void TestSystemdCenter::deliversOnceAtItsSecond_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("dollar variable") << QStringLiteral("Pay $HOME rent");
    // Each row holds characters that a unit definition, a shell or an option parser could treat
    // specially: variables, specifiers, quotes, line breaks, leading dashes and non-ASCII.
    QTest::newRow("braced variable and specifiers") << QStringLiteral("${USER} %h %n %%");
    QTest::newRow("percent") << QStringLiteral("100% sure");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"quoted\" \\ back\\slash 'single'");
    QTest::newRow("line break") << QStringLiteral("first line\nsecond line");
    QTest::newRow("leading dash") << QStringLiteral("-n leading dash");
    QTest::newRow("looks like a mode") << QStringLiteral("--resync");
    QTest::newRow("emoji and umlaut") << QStringLiteral("emoji 🎉 and ümlaut");
    QString longText;
    while (longText.size() < 2000)
        longText += QStringLiteral("Ab $x 9% \u00e9; ");
    longText.truncate(2000);
    QTest::newRow("2,000 characters") << longText;
}

void TestSystemdCenter::deliversOnceAtItsSecond()
{
    QFETCH(QString, text);
    // Roughly 1.5 s ahead.
    const qint64 trigger = secondAfter(1500);
    m_center->add({uuidText(QUuid::createUuid()), text, true, trigger});

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 10000);
    // Wait out the next second too: a second delivery would show up here.
    waitUntil((trigger + 2) * 1000 + 500);
    // Still exactly one notification half a second into the second after the next.
    QCOMPARE(m_server->received().size(), 1);

    const auto &notification = m_server->received().constFirst();
    // The title came whole through the unit; the summary is what the poster makes of it.
    QCOMPARE(notification.summary, NotificationText::summary(text));
    QCOMPARE(notification.appName, QStringLiteral("Tollo"));
    QCOMPARE(notification.body, QString());
    QCOMPARE(notification.expireTimeout, -1);
    QCOMPARE(notification.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("app.tollo.Tollo"));
    QCOMPARE(notification.hints.value(QStringLiteral("sound-name")).toString(),
             QStringLiteral("message-new-instant"));
    // The urgency hint must be sent as a byte, not just any value that converts to 1.
    QCOMPARE(notification.hints.value(QStringLiteral("urgency")).metaType(),
             QMetaType::fromType<uchar>());
    QCOMPARE(notification.hints.value(QStringLiteral("urgency")).toInt(), 1);

    const qint64 latenessMs = notification.receivedMs - trigger * 1000;
    // A trigger of 1000 s allows receipt from 1,000,000 to 1,001,000 ms.
    QVERIFY2(latenessMs >= 0 && latenessMs <= 1000,
             qPrintable(QStringLiteral("lateness %1 ms").arg(latenessMs)));
    // Once delivered, the request's units must unload; this allows 20 s for that.
    QTRY_COMPARE_WITH_TIMEOUT(loadedUnits(), QStringList(), 20000);
}

void TestSystemdCenter::withdrawnRequestLeavesNothing()
{
    const QString id = uuidText(QUuid::createUuid());
    const qint64 trigger = secondAfter(1500);
    m_center->add({id, QStringLiteral("never"), true, trigger});
    // The request shows as pending at once, before its trigger.
    QCOMPARE(pendingNow(), QStringList{id});
    m_center->removePending(id);
    QCOMPARE(pendingNow(), QStringList());
    // Withdrawing removes the units too, not just the pending entry.
    QCOMPARE(loadedUnits(), QStringList());

    // Two seconds past the trigger, nothing may have arrived.
    waitUntil((trigger + 2) * 1000);
    QCOMPARE(m_server->received().size(), 0);
}

void TestSystemdCenter::sameIdentifierReplaces_data()
{
    QTest::addColumn<int>("secondOffset");
    QTest::addColumn<bool>("waitBetween");
    // The two requests reach the centre back to back, without first confirming that the first one
    // is pending.
    QTest::newRow("same second, at once") << 0 << false;
    QTest::newRow("same second, after the first was registered") << 0 << true;
    QTest::newRow("one second later") << 1 << false;
}

void TestSystemdCenter::sameIdentifierReplaces()
{
    QFETCH(int, secondOffset);
    QFETCH(bool, waitBetween);
    const QString id = uuidText(QUuid::createUuid());
    // Two seconds of lead leave room for both adds before the first trigger.
    const qint64 trigger = secondAfter(2000);
    m_center->add({id, QStringLiteral("first"), true, trigger});
    if (waitBetween)
        QCOMPARE(pendingNow(), QStringList{id});
    m_center->add({id, QStringLiteral("second"), true, trigger + secondOffset});
    // Both adds leave one pending entry, not two.
    QCOMPARE(pendingNow(), QStringList{id});

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 10000);
    waitUntil((trigger + secondOffset + 2) * 1000);
    // Only the later text arrives, at the later trigger when secondOffset is 1.
    QCOMPARE(m_server->summaries(), QStringList{QStringLiteral("second")});
    const qint64 latenessMs =
        m_server->received().constFirst().receivedMs - (trigger + secondOffset) * 1000;
    QVERIFY2(latenessMs >= 0 && latenessMs <= 1000,
             qPrintable(QStringLiteral("lateness %1 ms").arg(latenessMs)));
}

void TestSystemdCenter::staleUnitOfTheSameNameIsReplaced()
{
    // A delivery that failed earlier leaves its service loaded in the failed state.
    const QString id = uuidText(QUuid::createUuid());
    // Uses the same service name the test expects the centre to use for this id.
    const QString service = QStringLiteral("tollo-%1.service").arg(id);
    // /bin/false exits with failure, so the service is left failed.
    QCOMPARE(runSystemdRun({QStringLiteral("--user"), QStringLiteral("--unit=") + service,
                           QStringLiteral("/bin/false")}),
             0);
    // The failed service must be loaded before the centre is asked to schedule.
    QTRY_COMPARE_WITH_TIMEOUT(loadedUnits(), QStringList{service}, 20000);

    const qint64 trigger = secondAfter(1500);
    m_center->add({id, QStringLiteral("after a failure"), true, trigger});
    QCOMPARE(pendingNow(), QStringList{id});
    QTRY_COMPARE_WITH_TIMEOUT(m_server->summaries(), QStringList{QStringLiteral("after a failure")},
                              10000);
    waitUntil((trigger + 2) * 1000);
    // The replaced unit delivers once, and only once.
    QCOMPARE(m_server->received().size(), 1);
}

void TestSystemdCenter::pendingListsOnlyOurWaitingTimers()
{
    // A timer that merely shares the prefix is not one of ours.
    QCOMPARE(runSystemdRun({QStringLiteral("--user"), QStringLiteral("--unit=tollo-foreign"),
                           QStringLiteral("--on-calendar=2099-01-01 00:00:00 UTC"),
                           QStringLiteral("/bin/true")}),
             0);
    // Sorted, so the list compares directly with pendingNow's sorted answer.
    QStringList ids{uuidText(QUuid::createUuid()), uuidText(QUuid::createUuid())};
    ids.sort();
    // A minute ahead, so nothing fires during the test.
    const qint64 trigger = secondAfter(60000);
    for (const QString &id : ids)
        m_center->add({id, QStringLiteral("later"), true, trigger});
    // Neither reaches the manager.
    m_center->add({ids.constFirst().toLower(), QStringLiteral("lower case"), true, trigger});
    // An identifier that is a relative path.
    m_center->add({QStringLiteral("../../evil"), QStringLiteral("path"), true, trigger});
    // Only the two well-formed ids are pending; the foreign timer, the lower-case copy and the
    // path are absent.
    QCOMPARE(pendingNow(), ids);

    m_center->removePending(ids.constFirst());
    // Removing one id leaves the other and does not touch the foreign timer.
    QCOMPARE(pendingNow(), QStringList{ids.constLast()});
    QVERIFY(loadedUnits().contains(QStringLiteral("tollo-foreign.timer")));
}

void TestSystemdCenter::editedReminderFiresOnceAtItsNewTimeWithItsNewText()
{
    // Kept for half a minute from now, then moved to a few seconds from now with a new text.
    const Reminder kept(QStringLiteral("Call the plumber"),
        TimePoints::fromUnixSeconds(double(secondAfter(30000))));
    // The store file is written before ReminderStore is created, so refill reads this reminder
    // from disk.
    QVERIFY(m_session->writeStore({kept}));
    ReminderStore store(std::make_shared<SystemClock>(), m_session->storePath(), m_center.get());
    // refill hands the stored reminder to the centre; the poll waits until the manager reports it
    // as pending.
    store.refill();
    QTRY_COMPARE_WITH_TIMEOUT(pendingNow(), QStringList{kept.idText()}, 10000);

    // The new time, 2.5 s from now, is earlier than the kept one.
    const qint64 trigger = secondAfter(2500);
    QVERIFY(store.edit(kept.id(), QStringLiteral("Call the electrician"),
        TimePoints::fromUnixSeconds(double(trigger))));
    const auto stored = ReminderFile::load(m_session->storePath());
    // The file holds only the edited reminder, with its original id.
    QCOMPARE(std::get<ReminderList>(stored),
        ReminderList{Reminder(kept.id(), QStringLiteral("Call the electrician"),
            TimePoints::fromUnixSeconds(double(trigger)))});

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 10000);
    QCOMPARE(m_server->summaries(), QStringList{QStringLiteral("Call the electrician")});
    const qint64 latenessMs = m_server->received().constFirst().receivedMs - trigger * 1000;
    QVERIFY2(latenessMs >= 0 && latenessMs <= 1000,
             qPrintable(QStringLiteral("lateness %1 ms").arg(latenessMs)));
    // The old time's timer went with the edit: nothing is left to fire.
    QTRY_COMPARE_WITH_TIMEOUT(loadedUnits(), QStringList(), 20000);
    // Still one notification after the units are gone, so the old 30 s time never fired.
    QCOMPARE(m_server->received().size(), 1);
}

void TestSystemdCenter::timersWakeTheComputerOnlyWhenAskedAndAllowed_data()
{
    QTest::addColumn<bool>("asked");
    QTest::newRow("setting on") << true;
    QTest::newRow("setting off") << false;
}

void TestSystemdCenter::timersWakeTheComputerOnlyWhenAskedAndAllowed()
{
    QFETCH(bool, asked);
    // The setting lives in this process's configuration folder: a private one.
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The setting is written to a temporary folder; the guard restores the old value when the test
    // returns, even on failure.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", oldConfig); });
    WakeComputer::setEnabled(asked);
    // The centre is rebuilt after the setting is written and uses the same named connection.
    m_center = std::make_unique<SystemdNotificationCenter>(
        QDBusConnection(m_connectionName), tolloPath());

    const QDBusConnection bus(m_connectionName);
    // What the settings would say of this manager and machine: a root manager may wake, where
    // the machine has a clock that can (without one a waking timer would not start at all).
    const std::optional<QString> reason = WakeComputer::unavailableReason(bus);
    const QString id = uuidText(QUuid::createUuid());
    // An hour ahead, so the timer stays loaded for the property check.
    m_center->add({ id, QStringLiteral("Wake up"), true, secondAfter(3600000) });
    QTRY_COMPARE_WITH_TIMEOUT(pendingNow(), QStringList { id }, 10000);

    QDBusMessage getUnit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("GetUnit"));
    getUnit << QStringLiteral("tollo-%1.timer").arg(id);
    // GetUnit gives the timer's object path, whose WakeSystem property is read next.
    const QDBusMessage unit = bus.call(getUnit);
    QCOMPARE(unit.type(), QDBusMessage::ReplyMessage);
    QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"),
        unit.arguments().constFirst().value<QDBusObjectPath>().path(),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.systemd1.Timer") << QStringLiteral("WakeSystem");
    const QDBusMessage wake = bus.call(get);
    QCOMPARE(wake.type(), QDBusMessage::ReplyMessage);
    // Expects waking only when asked and no reason was given. With the setting on and a reason
    // present the property must be false.
    QCOMPARE(wake.arguments().constFirst().value<QDBusVariant>().variant().toBool(),
        asked && !reason.has_value());
    // Removes the hour-long request so that no timer is left behind.
    m_center->removePending(id);
}

QTEST_GUILESS_MAIN(TestSystemdCenter)
#include "tst_systemdcenter.moc"
