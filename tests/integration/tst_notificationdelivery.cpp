/*
 * Drives one NotificationDelivery at a time against a recording notification server on a private
 * D-Bus session, with fakes for the sound player, the application's activation interface and
 * logind's inhibitor call. init builds the session and server afresh for each test; a test then
 * sets the server's capabilities, makes it appear (or not), and builds and starts a delivery on a
 * connection with a per-test name. Outcomes reach the test only through m_run, which the
 * delivery's two callbacks set, so each check polls it with QTRY_* while the event loop runs.
 * cleanup tears everything down in dependency order.
 */
#include "delivery/NotificationDelivery.h"
#include "delivery/SoundPlayer.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <QVariantMap>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Counts the sounds asked for; each ends at once.
class CountingSoundPlayer final : public SoundPlayer
{
public:
    // The callback is queued rather than called here, so completion arrives on a later event-loop
    // pass, after play has returned, as an asynchronous player's would; every request reports
    // success.
    void play(const QString &eventId, std::function<void(std::optional<QString>)> done) override
    {
        events.append(eventId);
        QMetaObject::invokeMethod(
            this, [done] { done(std::nullopt); }, Qt::QueuedConnection);
    }
    // Event ids in request order; tests compare its size and content to count rings.
    QStringList events;
};

// Stands in for the running application: records the calls of org.freedesktop.Application.
class RecordingApplication : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // One recorded activation; action and parameter stay empty for Activate.
    struct Call
    {
        QString method;
        QString action;
        QVariantList parameter;
        QVariantMap platformData;
    };
    QList<Call> calls;

public Q_SLOTS:
    void Activate(const QVariantMap &platformData)
    {
        calls.append({ u"Activate"_s, {}, {}, platformData });
    }
    void ActivateAction(
        const QString &action, const QVariantList &parameter, const QVariantMap &platformData)
    {
        calls.append({ u"ActivateAction"_s, action, parameter, platformData });
    }
};

// Stands in for logind on a private bus: hands out the read-protected end of a pipe per
// inhibitor and sees its release when every copy of that end is closed.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    struct Taken
    {
        QStringList arguments;
        qint64 atMs = 0;
        // Read end of the pipe, owned here and closed in the destructor; -1 only before
        // assignment.
        int readEnd = -1;
    };
    QList<Taken> taken;

    // Only read ends are kept; the write end lives on solely in the copies handed out over D-Bus.
    ~FakeLogind() override
    {
        for (const Taken &lock : std::as_const(taken))
            ::close(lock.readEnd);
    }
    /// Whether the `index`th inhibitor is still held by someone.
    bool held(qsizetype index) const
    {
        // With no events requested but POLLIN, poll still reports POLLHUP once every write end is
        // closed, so a zero-timeout poll returning 0 means nothing has arrived and someone still
        // holds the lock.
        pollfd poll { taken.at(index).readEnd, POLLIN, 0 };
        return ::poll(&poll, 1, 0) == 0;
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(
        const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        int ends[2] = { -1, -1 };
        // On failure an invalid descriptor is returned and nothing is recorded, so taken stays
        // empty.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        // Records the four Inhibit arguments in call order with the time taken, for comparison
        // with the server's receipt time.
        taken.append({ { what, who, why, mode }, QDateTime::currentMSecsSinceEpoch(), ends[0] });
        // The message carries a copy of its own.
        QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        // The local write end is already closed, so the inhibitor counts as released once the
        // delivery closes its copy.
        return handed;
    }
};

} // namespace

// One delivery against a recording server on a private bus: what it offers for each set of
// capabilities, what it plays, how its wait ends and what it hands to the application.
class TestNotificationDelivery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void offersAndPlaysByCapability_data();
    void offersAndPlaysByCapability();
    void theWaitIsBounded();
    void actionsReachTheApplicationWithTheToken_data();
    void actionsReachTheApplicationWithTheToken();
    void refusedNotificationEndsAtOnce();
    void theServerGetsTheTitleMadeSafe();
    void ringsUntilTheUserResponds_data();
    void ringsUntilTheUserResponds();
    void holdsOffSleepUntilShownAndSounding_data();
    void holdsOffSleepUntilShownAndSounding();

private:
    // What the delivery's callbacks reported: posted and failure from the first, finished from the
    // second; failure is nullopt when the server accepted the notification.
    struct Run
    {
        std::optional<QString> failure;
        bool posted = false;
        bool finished = false;
    };
    // A zero limit, the default, leaves the delivery's own wait limit in place.
    void startDelivery(const QString &identifier, std::chrono::milliseconds limit = {},
        const QString &title = u"Feed the cat"_s);

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    std::unique_ptr<CountingSoundPlayer> m_player;
    std::unique_ptr<NotificationDelivery> m_delivery;
    Run m_run;
    // Unique per test, so connectToBus opens a fresh connection instead of returning one kept by
    // an earlier test under the same name.
    QString m_connectionName;
};

void TestNotificationDelivery::init()
{
    m_session = std::make_unique<PrivateSession>();
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_server = std::make_unique<RecordingNotificationServer>();
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    m_player = std::make_unique<CountingSoundPlayer>();
    // Clears the flags left by the previous test.
    m_run = {};
    m_connectionName = u"delivery-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

void TestNotificationDelivery::cleanup()
{
    // The delivery goes first: it holds the named connection and a raw pointer to m_player, both
    // released after it.
    m_delivery.reset();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_player.reset();
    m_server.reset();
    m_session.reset();
}

void TestNotificationDelivery::startDelivery(
    const QString &identifier, std::chrono::milliseconds limit, const QString &title)
{
    m_delivery = std::make_unique<NotificationDelivery>(
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName), m_player.get(),
        identifier, title);
    // Only a positive limit overrides the delivery's wait limit.
    if (limit.count() > 0)
        m_delivery->setWaitLimit(limit);
    m_delivery->start(
        [this](const std::optional<QString> &failure) {
            m_run.posted = true;
            m_run.failure = failure;
        },
        [this] { m_run.finished = true; });
}

void TestNotificationDelivery::holdsOffSleepUntilShownAndSounding_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<bool>("logind");
    QTest::newRow("the server plays the sound") << QStringList { u"sound"_s, u"actions"_s } << true;
    QTest::newRow("Tollo plays the sound") << QStringList { u"actions"_s } << true;
    // Without a logind service the delivery must still post the notification.
    QTest::newRow("no logind: shown all the same") << QStringList { u"actions"_s } << false;
}

void TestNotificationDelivery::holdsOffSleepUntilShownAndSounding()
{
    QFETCH(QStringList, capabilities);
    QFETCH(bool, logind);
    m_server->setCapabilities(capabilities);
    QVERIFY(m_server->appear());
    // The private bus stands in for the system bus.
    const QString logindConnection = u"logind-"_s + m_connectionName;
    // Runs on every exit, including early returns and failed checks, so the logind connection
    // never outlives the test.
    const auto closeLogind
        = qScopeGuard([&] { QDBusConnection::disconnectFromBus(logindConnection); });
    // Registered only when logind is true; otherwise Inhibit has no service to reach.
    FakeLogind fake;
    if (logind) {
        QDBusConnection bus
            = QDBusConnection::connectToBus(m_session->busAddress(), logindConnection);
        QVERIFY(bus.registerObject(
            u"/org/freedesktop/login1"_s, &fake, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(u"org.freedesktop.login1"_s));
    }
    m_delivery = std::make_unique<NotificationDelivery>(
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName), m_player.get(),
        uuidText(QUuid::createUuid()), u"Train"_s);
    // Same name as the delivery's connection, so connectToBus returns that same private-bus
    // connection and the inhibitor request goes to FakeLogind.
    m_delivery->setSystemBus(
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName));
    bool soundAtRelease = false;
    m_delivery->start(
        [this](const std::optional<QString> &failure) {
            m_run.posted = true;
            m_run.failure = failure;
        },
        [this] { m_run.finished = true; });
    QTRY_VERIFY_WITH_TIMEOUT(m_run.posted, 10000);
    QCOMPARE(m_run.failure, std::nullopt);
    QCOMPARE(m_server->received().size(), 1);
    // The remaining checks concern the inhibitor, which does not exist without logind.
    if (!logind)
        return;
    QCOMPARE(fake.taken.size(), 1);
    QCOMPARE(fake.taken.constFirst().arguments,
        QStringList({ u"sleep"_s, u"Tollo"_s, u"Showing a reminder"_s, u"delay"_s }));
    // Taken before the notification went out, released once it is shown and sounding, while the
    // notification still waits for the user.
    QVERIFY(fake.taken.constFirst().atMs <= m_server->received().constFirst().receivedMs);
    // Waits until the delivery closes its copy of the inhibitor descriptor.
    QTRY_VERIFY_WITH_TIMEOUT(!fake.held(0), 10000);
    // Either the server plays the sound itself, or CountingSoundPlayer has been asked for it by
    // the time the lock is released.
    soundAtRelease = capabilities.contains(u"sound"_s) || !m_player->events.isEmpty();
    QVERIFY(soundAtRelease);
    // Sleep is allowed again while the notification, which offers actions, still waits for the
    // user.
    QVERIFY(!m_run.finished);
}

void TestNotificationDelivery::ringsUntilTheUserResponds_data()
{
    QTest::addColumn<QStringList>("capabilities");
    // "close", "default", "elsewhere" (no longer waited for), or "" (nobody responds).
    QTest::addColumn<QString>("response");
    const QStringList all { u"sound"_s, u"actions"_s, u"persistence"_s };
    QTest::newRow("closed by the user") << all << u"close"_s;
    QTest::newRow("clicked") << all << u"default"_s;
    QTest::newRow("answered on another device") << all << u"elsewhere"_s;
    QTest::newRow("nobody responds: up to the limit") << all << QString();
    // The close is heard also where the server shows no actions, and the server's own sound
    // does not stop the repeats.
    QTest::newRow("no actions, closed") << QStringList { u"sound"_s } << u"close"_s;
    QTest::newRow("no actions, nobody responds") << QStringList() << QString();
}

void TestNotificationDelivery::ringsUntilTheUserResponds()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, response);
    m_server->setCapabilities(capabilities);
    QVERIFY(m_server->appear());
    // Decides below whether the delivery may keep waiting after ringing stops.
    const bool actions = capabilities.contains(u"actions"_s);
    const auto interval = std::chrono::milliseconds(150);
    // With a response the limit is far out of reach, so only the response stops the ringing; with
    // none it ends after 1500 ms.
    const auto limit = std::chrono::milliseconds(response.isEmpty() ? 1500 : 600000);
    bool stillWaiting = true;
    m_delivery = std::make_unique<NotificationDelivery>(
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName), m_player.get(),
        uuidText(QUuid::createUuid()), u"Take the pills"_s);
    m_delivery->setRingsUntilResponse(true);
    m_delivery->setRingTiming(interval, limit);
    // Captures the local by reference; flipping it to false is how "elsewhere" is simulated.
    m_delivery->setStillWaiting([&stillWaiting] { return stillWaiting; });
    QElapsedTimer clock;
    clock.start();
    m_delivery->start(
        [this](const std::optional<QString> &failure) {
            m_run.posted = true;
            m_run.failure = failure;
        },
        [this] { m_run.finished = true; });
    QTRY_VERIFY_WITH_TIMEOUT(m_run.posted, 10000);
    QCOMPARE(m_run.failure, std::nullopt);
    const RecordingNotificationServer::Notification &shown = m_server->received().constFirst();
    // Urgency 2 is critical in the desktop notification spec; resident is asked for only when the
    // server supports persistence.
    QCOMPARE(shown.hints.value(u"urgency"_s).value<uchar>(), uchar(2));
    QCOMPARE(shown.hints.value(u"resident"_s).toBool(), capabilities.contains(u"persistence"_s));
    QCOMPARE(shown.actions.contains(u"default"_s), actions);

    // The sound comes again and again while nobody responds (the first one is the server's where
    // it plays sounds).
    const int first = capabilities.contains(u"sound"_s) ? 0 : 1;
    // At least two repeats from the player, which shows the ringing repeats and is still going.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->events.size() >= first + 2, 10000);
    QVERIFY(m_delivery->ringing());
    const uint id = RecordingNotificationServer::idOf(0);
    if (response == u"close"_s)
        QVERIFY(m_server->close(id, 2));
    else if (response == u"default"_s)
        QVERIFY(m_server->invokeAction(id, response));
    else if (response == u"elsewhere"_s)
        stillWaiting = false;
    QTRY_VERIFY_WITH_TIMEOUT(!m_delivery->ringing(), 10000);
    const qsizetype rings = m_player->events.size();
    // Worked example: limit / interval is 1500 / 150 = 10, so at most first + 11 rings, which
    // allows for the ring at start.
    if (response.isEmpty()) {
        // Up to the limit, and no further.
        QVERIFY2(clock.elapsed() >= limit.count(), qPrintable(QString::number(clock.elapsed())));
        QVERIFY(rings <= first + limit / interval + 1);
    }
    // Once the delivery learns the reminder was handled elsewhere, it asks the server to close the
    // notification.
    if (response == u"elsewhere"_s)
        QTRY_COMPARE_WITH_TIMEOUT(m_server->closeRequests(), QList<uint> { id }, 10000);
    // Nothing to wait for any more, except an action where the server still shows them.
    if (!actions || !response.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(m_run.finished, 10000);
    // Ringing has stopped for good: no further sound after the test's last wait.
    QCOMPARE(m_player->events.size(), rings);
    // Every ring, first and repeats alike, uses the same event id.
    QCOMPARE(m_player->events, QStringList(rings, u"message-new-instant"_s));
}

void TestNotificationDelivery::offersAndPlaysByCapability_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<bool>("offers");
    QTest::addColumn<bool>("plays");
    QTest::newRow("sound and actions")
        << QStringList { u"sound"_s, u"actions"_s } << true << true << false;
    QTest::newRow("actions, no sound") << QStringList { u"actions"_s } << true << true << true;
    QTest::newRow("sound, no actions") << QStringList { u"sound"_s } << true << false << false;
    // The player plays exactly where the server lacks the sound capability; actions are offered
    // only when the server supports them and the identifier is non-empty.
    QTest::newRow("nothing") << QStringList() << true << false << true;
    // Timers registered before snoozing existed carry no id: nothing to act on.
    QTest::newRow("actions, no id") << QStringList { u"actions"_s } << false << false << true;
}

void TestNotificationDelivery::offersAndPlaysByCapability()
{
    QFETCH(QStringList, capabilities);
    QFETCH(bool, withId);
    QFETCH(bool, offers);
    QFETCH(bool, plays);
    m_server->setCapabilities(capabilities);
    QVERIFY(m_server->appear());
    startDelivery(withId ? uuidText(QUuid::createUuid()) : QString());

    QTRY_VERIFY_WITH_TIMEOUT(m_run.posted, 10000);
    QCOMPARE(m_run.failure, std::nullopt);
    QCOMPARE(m_server->received().size(), 1);
    // Actions go as key/label pairs, per the notification spec.
    QCOMPARE(m_server->received().constFirst().actions,
        offers ? QStringList({ u"default"_s, u"Open Tollo"_s, u"snooze"_s, u"Snooze 10 min"_s })
               : QStringList());
    // Polled because the player reports through a queued call; an empty expectation then also
    // checks that no sound arrives within the time.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_player->events, plays ? QStringList { u"message-new-instant"_s } : QStringList(), 2000);
    // Without actions there is nothing to wait for.
    if (!offers)
        QTRY_VERIFY_WITH_TIMEOUT(m_run.finished, 2000);
    else
        QVERIFY(!m_run.finished);
}

void TestNotificationDelivery::theWaitIsBounded()
{
    // Actions are offered, so the delivery waits for a user who never acts; only the 400 ms limit
    // ends that wait.
    m_server->setCapabilities({ u"sound"_s, u"actions"_s });
    QVERIFY(m_server->appear());
    QElapsedTimer clock;
    clock.start();
    startDelivery(uuidText(QUuid::createUuid()), std::chrono::milliseconds(400));
    QTRY_VERIFY_WITH_TIMEOUT(m_run.finished, 30000);
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_server->received().size(), 1);
}

void TestNotificationDelivery::actionsReachTheApplicationWithTheToken_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("token");
    // The user acts before the answer to Notify reaches the delivery.
    QTest::addColumn<bool>("early");
    QTest::newRow("snooze") << u"snooze"_s << QString() << false;
    QTest::newRow("default, with a token") << u"default"_s << u"xdg-token-1"_s << false;
    QTest::newRow("default, without a token") << u"default"_s << QString() << false;
    QTest::newRow("snooze, before the answer") << u"snooze"_s << QString() << true;
    QTest::newRow("default, before the answer") << u"default"_s << u"xdg-token-2"_s << true;
}

void TestNotificationDelivery::actionsReachTheApplicationWithTheToken()
{
    QFETCH(QString, action);
    QFETCH(QString, token);
    QFETCH(bool, early);
    m_server->setCapabilities({ u"sound"_s, u"actions"_s });
    QVERIFY(m_server->appear());
    // The server answers with the action as soon as Notify arrives, before its reply reaches the
    // delivery.
    if (early)
        m_server->actOnArrival(action, token);
    // Stands in for the running application, registered on its own connection under the service
    // and path the delivery calls.
    RecordingApplication application;
    const QString appConnection = u"app-"_s + QUuid::createUuid().toString(QUuid::Id128);
    QDBusConnection app = QDBusConnection::connectToBus(m_session->busAddress(), appConnection);
    QVERIFY(
        app.registerObject(u"/app/tollo/Tollo"_s, &application, QDBusConnection::ExportAllSlots));
    QVERIFY(app.registerService(u"app.tollo.Tollo"_s));

    const QString id = uuidText(QUuid::createUuid());
    startDelivery(id);
    QTRY_VERIFY_WITH_TIMEOUT(m_run.posted, 10000);
    if (!early)
        QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), action, token));
    QTRY_VERIFY_WITH_TIMEOUT(m_run.finished, 10000);

    // Opening Tollo from it acknowledges it first (a snooze acknowledges in the store itself).
    const bool opens = action == u"default"_s;
    // Opening sends two calls, the acknowledge first; a snooze sends one.
    QCOMPARE(application.calls.size(), opens ? 2 : 1);
    if (opens) {
        const auto &acknowledge = application.calls.constFirst();
        QCOMPARE(acknowledge.method, u"ActivateAction"_s);
        QCOMPARE(acknowledge.action, u"acknowledge"_s);
        QCOMPARE(acknowledge.parameter, QVariantList { id });
    }
    const auto &call = application.calls.constLast();
    if (action == u"snooze"_s) {
        QCOMPARE(call.method, u"ActivateAction"_s);
        QCOMPARE(call.action, u"snooze"_s);
        QCOMPARE(call.parameter, QVariantList { id });
    } else {
        QCOMPARE(call.method, u"Activate"_s);
    }
    // The same token goes under both keys; with no token both compare equal to an empty string.
    QCOMPARE(call.platformData.value(u"activation-token"_s).toString(), token);
    QCOMPARE(call.platformData.value(u"desktop-startup-id"_s).toString(), token);
    // Unlike the delivery's connection, this one is not closed by cleanup.
    QDBusConnection::disconnectFromBus(appConnection);
}

void TestNotificationDelivery::refusedNotificationEndsAtOnce()
{
    // No server on the bus: refused, nothing played, nothing waited for.
    startDelivery(uuidText(QUuid::createUuid()));
    // appear() is never called, so Notify has no server to reach; the long timeout leaves room for
    // the failed call to come back.
    QTRY_VERIFY_WITH_TIMEOUT(m_run.finished, 30000);
    QVERIFY(m_run.posted);
    QVERIFY(m_run.failure.has_value());
    // A refused notification is never sounded.
    QVERIFY(m_player->events.isEmpty());
}

void TestNotificationDelivery::theServerGetsTheTitleMadeSafe()
{
    QVERIFY(m_server->appear());
    // 100 KiB of "x" makes the text far longer than the cut, and the RLO, bell and newline land
    // before it.
    const QString title = u"red\u202Eevil\u0007\nand "_s + QString(100 * 1024, u'x');
    startDelivery(uuidText(QUuid::createUuid()), {}, title);
    QTRY_VERIFY_WITH_TIMEOUT(m_run.posted, 10000);
    QCOMPARE(m_server->received().size(), 1);
    const QString summary = m_server->received().constFirst().summary;
    // Isolated, without the override and the controls, one line, cut short.
    QVERIFY2(summary.startsWith(u"\u2068redevil and xxx"_s), qPrintable(summary.left(40)));
    QVERIFY(summary.endsWith(u"x…\u2069"_s));
    // FSI, 199 characters, the ellipsis, PDI.
    QCOMPARE(summary.size(), 1 + 199 + 1 + 1);
    // Only the summary carries the title; the body is sent empty.
    QCOMPARE(m_server->received().constFirst().body, QString());
}

// A QCoreApplication event loop is enough for the D-Bus traffic, timers and queued calls these
// tests wait on.
QTEST_GUILESS_MAIN(TestNotificationDelivery)
#include "tst_notificationdelivery.moc"
