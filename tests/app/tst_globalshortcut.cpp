#include "app/GlobalShortcut.h"
#include "app/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.GlobalShortcuts"_s;

// The GlobalShortcuts portal as a desktop offers it: a session per caller, the shortcuts it
// binds, and the Activated signal when a key is pressed. `refuse` answers each request with
// the response "cancelled" (1), as when the user declines.
class FakePortal : public QDBusVirtualObject
{
public:
    explicit FakePortal(QDBusConnection bus, bool refuse)
        : m_bus(std::move(bus))
        , m_refuse(refuse)
    { }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        // Calls on any other interface are left unhandled.
        if (message.interface() != kInterface)
            return false;
        // Both handled calls take their options map as the last argument.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().constLast());
        // A unique name such as ":1.42" becomes "1_42" in the request and session paths.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            sender, options.value(u"handle_token"_s).toString());
        QVariantMap results;
        // The session path is stored before the Response is sent, so `session` is set even when
        // the fake refuses.
        if (message.member() == u"CreateSession") {
            session = u"/org/freedesktop/portal/desktop/session/%1/%2"_s.arg(
                sender, options.value(u"session_handle_token"_s).toString());
            results.insert(u"session_handle"_s, session);
        } else if (message.member() == u"BindShortcuts") {
            // The second argument is an array of (id, properties) structures. Only the ids are
            // kept; the properties are read just to step past them.
            const QDBusArgument shortcuts = message.arguments().at(1).value<QDBusArgument>();
            shortcuts.beginArray();
            while (!shortcuts.atEnd()) {
                QString id;
                QVariantMap properties;
                shortcuts.beginStructure();
                shortcuts >> id >> properties;
                shortcuts.endStructure();
                bound.append(id);
            }
            shortcuts.endArray();
        } else {
            return false;
        }
        // The reply carries the request path, and the Response signal on that path is sent only
        // after it.
        m_bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(
            request, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // For CreateSession, results hold session_handle; for BindShortcuts they are empty.
        response << uint(m_refuse ? 1 : 0) << results;
        m_bus.send(response);
        return true;
    }

    void press(const QString &sessionPath, const QString &id)
    {
        // Activated comes from the portal path for every session. The receiver has to check the
        // session path and the id itself.
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kInterface, u"Activated"_s);
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(1234)
               << QVariantMap();
        m_bus.send(signal);
    }

    QString session;
    QStringList bound;

private:
    QDBusConnection m_bus;
    bool m_refuse;
};

// Waits for an answer from the portal: what it sent before has arrived by then.
bool roundTrip(const QString &address)
{
    // Named "tollo", this returns the shortcut's own connection. The portal's connection answers
    // the Ping after sending its earlier signals, so those signals arrive on that connection
    // first.
    QDBusPendingCall ping
        = QDBusConnection::connectToBus(address, u"tollo"_s)
              .asyncCall(QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_s,
                  kPortalPath, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s));
    QDeadlineTimer deadline(30000);
    while (!ping.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more pass dispatches whatever arrived along with the answer.
    QCoreApplication::processEvents();
    return ping.isFinished();
}

} // namespace

class TestGlobalShortcut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindsAndForwardsItsKey();
    void quietWithoutOrRefusedByAPortal_data();
    void quietWithoutOrRefusedByAPortal();
};

void TestGlobalShortcut::bindsAndForwardsItsKey()
{
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address(), u"portal"_s);
    FakePortal portal(portalBus, false);
    QVERIFY(portalBus.registerVirtualObject(kPortalPath, &portal));
    QVERIFY(portalBus.registerService(u"org.freedesktop.portal.Desktop"_s));
    {
        GlobalShortcut shortcut(QDBusConnection::connectToBus(bus.address(), u"tollo"_s));
        QSignalSpy pressed(&shortcut, &GlobalShortcut::activated);
        shortcut.bind();
        // bind() does not block: Bound is reached only after the CreateSession and BindShortcuts
        // exchanges have both answered.
        QTRY_COMPARE_WITH_TIMEOUT(shortcut.state(), GlobalShortcut::State::Bound, 30000);
        QCOMPARE(portal.bound, QStringList { u"new-reminder"_s });

        // Another application's session and another shortcut are not ours.
        portal.press(u"/org/freedesktop/portal/desktop/session/1_99/other"_s, u"new-reminder"_s);
        portal.press(portal.session, u"something-else"_s);
        QVERIFY(roundTrip(bus.address()));
        QCOMPARE(pressed.count(), 0);
        portal.press(portal.session, u"new-reminder"_s);
        QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 30000);
    }
    QDBusConnection::disconnectFromBus(u"tollo"_s);
    QDBusConnection::disconnectFromBus(u"portal"_s);
}

void TestGlobalShortcut::quietWithoutOrRefusedByAPortal_data()
{
    QTest::addColumn<bool>("portalRuns");
    QTest::newRow("no portal on the bus") << false;
    QTest::newRow("the user declines") << true;
}

void TestGlobalShortcut::quietWithoutOrRefusedByAPortal()
{
    QFETCH(bool, portalRuns);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address(), u"portal"_s);
    // With refuse set, every request is answered with code 1. In the row without a portal, nothing
    // owns the portal's service name at all.
    FakePortal portal(portalBus, true);
    if (portalRuns) {
        QVERIFY(portalBus.registerVirtualObject(kPortalPath, &portal));
        QVERIFY(portalBus.registerService(u"org.freedesktop.portal.Desktop"_s));
    }
    {
        GlobalShortcut shortcut(QDBusConnection::connectToBus(bus.address(), u"tollo"_s));
        QSignalSpy pressed(&shortcut, &GlobalShortcut::activated);
        shortcut.bind();
        QTRY_COMPARE_WITH_TIMEOUT(shortcut.state(), GlobalShortcut::State::Unavailable, 30000);
        if (portalRuns) {
            // `session` was filled by the refused CreateSession, so this press targets the exact
            // path GlobalShortcut was given.
            portal.press(portal.session, u"new-reminder"_s);
            QVERIFY(roundTrip(bus.address()));
        }
        QCOMPARE(pressed.count(), 0);
    }
    QDBusConnection::disconnectFromBus(u"tollo"_s);
    QDBusConnection::disconnectFromBus(u"portal"_s);
}

QTEST_GUILESS_MAIN(TestGlobalShortcut)
#include "tst_globalshortcut.moc"
