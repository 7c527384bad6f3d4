/*
 * Tests the session's notification centres against a private session bus and a recording
 * notification server that the test can make appear and vanish. Each test function gets a fresh
 * session, server and ShiftedClock in init. makeCenter then opens a uniquely named bus connection
 * and builds either a SystemdNotificationCenter or an InProcessNotificationCenter on it. The
 * in-process centre receives the shared ShiftedClock, so a test can jump its wall clock forward
 * without real time passing. Centre queries answer through callbacks, so the tests poll with QTRY
 * macros until a callback has stored its answer.
 */
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"

#include "time/Clock.h"
#include "store/Reminder.h"
#include "delivery/InProcessNotificationCenter.h"
#include "delivery/SystemdNotificationCenter.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <memory>

using namespace IntegrationSupport;

namespace {

// The system clock, moved by an offset, to stand in for a jump of the wall clock (a resume).
class ShiftedClock final : public Clock
{
public:
    // Reads the system clock plus the accumulated offset: with no shift it matches SystemClock,
    // and after shift(3601) it reads 3601 seconds ahead.
    TimePoint now() const override { return m_system.now() + m_offset.load(); }
    // Shifts add up: two calls of shift(10) leave the clock 20 seconds ahead.
    void shift(double seconds) { m_offset = m_offset.load() + seconds; }

private:
    SystemClock m_system;
    // Atomic, so one read of the offset never sees a half-written double.
    std::atomic<double> m_offset{0};
};

enum class Kind { Systemd, InProcess };

} // namespace

class TestSessionCentres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void permissionFollowsTheServer_data();
    void permissionFollowsTheServer();
    void inProcessDeliversOnceAtItsSecond_data();
    void inProcessDeliversOnceAtItsSecond();
    void inProcessFollowsTheWallClock();

private:
    std::unique_ptr<NotificationCenter> makeCenter(Kind kind);
    AuthorizationStatus statusOf(NotificationCenter &center);

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    std::shared_ptr<ShiftedClock> m_clock;
    QString m_connectionName;
};

void TestSessionCentres::init()
{
    // Every object is rebuilt here, so no session, server or clock offset carries over from the
    // previous test function.
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    m_clock = std::make_shared<ShiftedClock>();
    // The name is unique per test function because connectToBus with a name already in use hands
    // back the existing connection, which would still point at an earlier session's bus.
    m_connectionName = QStringLiteral("centre-") + QUuid::createUuid().toString(QUuid::Id128);
}

void TestSessionCentres::cleanup()
{
    // The named connection is dropped first, while the session whose bus it uses still exists; the
    // server and then the session follow.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

std::unique_ptr<NotificationCenter> TestSessionCentres::makeCenter(Kind kind)
{
    // Each call reuses the same connection name, so the centre shares the connection that cleanup
    // disconnects.
    const QDBusConnection connection =
        QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
    if (kind == Kind::Systemd)
        return std::make_unique<SystemdNotificationCenter>(connection, tolloPath());
    // Only this centre gets m_clock, so ShiftedClock::shift affects in-process delivery alone.
    return std::make_unique<InProcessNotificationCenter>(connection, m_clock);
}

AuthorizationStatus TestSessionCentres::statusOf(NotificationCenter &center)
{
    std::optional<AuthorizationStatus> status;
    center.authorizationStatus([&](AuthorizationStatus answer) { status = answer; });
    // QTRY_VERIFY returns from the enclosing function on failure, which a function returning a
    // value cannot do, so it runs inside a void lambda. On timeout the failure is recorded and
    // NotDetermined is returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 30000); }();
    return status.value_or(AuthorizationStatus::NotDetermined);
}

void TestSessionCentres::permissionFollowsTheServer_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("activatable");
    QTest::newRow("systemd") << Kind::Systemd << false;
    QTest::newRow("in-process") << Kind::InProcess << false;
    QTest::newRow("systemd, activatable server") << Kind::Systemd << true;
    QTest::newRow("in-process, activatable server") << Kind::InProcess << true;
}

void TestSessionCentres::permissionFollowsTheServer()
{
    QFETCH(Kind, kind);
    QFETCH(bool, activatable);
    // Permission needs only the bus; the manager itself plays no part in it.
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options{false, activatable}));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    auto center = makeCenter(kind);

    bool answered = false;
    center->requestAuthorization([&] { answered = true; });
    // Waits for the request to be answered before any status is read, whatever that answer is.
    QTRY_VERIFY_WITH_TIMEOUT(answered, 1000);

    // For the "systemd, activatable server" row the expected status is Authorized before appear,
    // after appear and again after vanish. Without activation it goes Denied, Authorized, Denied.
    const auto withoutServer = activatable ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    QCOMPARE(statusOf(*center), withoutServer);
    QVERIFY(m_server->appear());
    QCOMPARE(statusOf(*center), AuthorizationStatus::Authorized);
    QVERIFY(m_server->vanish());
    QCOMPARE(statusOf(*center), withoutServer);
}

void TestSessionCentres::inProcessDeliversOnceAtItsSecond_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("withdrawn");
    // The text holds a shell-style variable and a percent sign, so it must arrive exactly as
    // written.
    QTest::newRow("delivered") << QStringLiteral("Pay $HOME rent 100%") << false << false;
    QTest::newRow("replaced") << QStringLiteral("second") << true << false;
    QTest::newRow("withdrawn") << QStringLiteral("never") << false << true;
}

void TestSessionCentres::inProcessDeliversOnceAtItsSecond()
{
    QFETCH(QString, text);
    QFETCH(bool, replaced);
    QFETCH(bool, withdrawn);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options{false, false}));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    auto center = makeCenter(Kind::InProcess);

    const QString id = uuidText(QUuid::createUuid());
    const qint64 trigger = secondAfter(1500);
    // In the replaced row the same id is added twice with the same trigger, so only the second
    // text may be delivered.
    if (replaced)
        center->add({id, QStringLiteral("first"), true, trigger});
    center->add({id, text, true, trigger});
    if (withdrawn)
        center->removePending(id);

    // Waits until 2.5 s past the trigger second (trigger is in seconds and waitUntil takes
    // milliseconds), long enough for a late or repeated delivery to show up.
    waitUntil((trigger + 2) * 1000 + 500);
    if (withdrawn) {
        QCOMPARE(m_server->received().size(), 0);
        return;
    }
    QCOMPARE(m_server->summaries(), QStringList{text});
    const qint64 latenessMs = m_server->received().constFirst().receivedMs - trigger * 1000;
    // A trigger of 1000 s expects receipt between 1,000,000 and 1,001,000 ms.
    QVERIFY2(latenessMs >= 0 && latenessMs <= 1000, qPrintable(QString::number(latenessMs)));

    // Starts as a non-empty value, so the comparison cannot pass until the callback has replaced
    // it.
    QStringList pending{QStringLiteral("unanswered")};
    center->pendingIdentifiers([&](QStringList ids) { pending = ids; });
    QTRY_COMPARE(pending, QStringList());
}

void TestSessionCentres::inProcessFollowsTheWallClock()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options{false, false}));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    auto center = makeCenter(Kind::InProcess);

    // Due in an hour by the wall clock; a resume from suspend moves the wall clock past it
    // while no monotonic time passes.
    center->add({uuidText(QUuid::createUuid()), QStringLiteral("after resume"), true,
                 QDateTime::currentSecsSinceEpoch() + 3600});
    // The short wait shows that nothing fires before the wall clock moves.
    QTest::qWait(300);
    QCOMPARE(m_server->received().size(), 0);
    // One second past the due time; the delivery must then come within 1.5 s, far sooner than the
    // real hour.
    m_clock->shift(3601);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->summaries(), QStringList{QStringLiteral("after resume")}, 1500);
}

QTEST_GUILESS_MAIN(TestSessionCentres)
#include "tst_sessioncentres.moc"
