// "Keep ringing until I respond" with a real notification server: dunst under Xvfb on a private
// session bus. It keeps the critical notification, and the user's close there ends the ringing.
#include "delivery/NotificationDelivery.h"
#include "delivery/SoundPlayer.h"
#include "integration/PrivateSession.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "support/ProcessEnd.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counts the sounds asked for; each ends at once.
class CountingSoundPlayer final : public SoundPlayer
{
public:
    // Reports success with an empty optional on a later turn of the event loop through a queued
    // call, so the delivery never sees its callback run inside play().
    void play(const QString &eventId, std::function<void(std::optional<QString>)> done) override
    {
        events.append(eventId);
        QMetaObject::invokeMethod(
            this, [done] { done(std::nullopt); }, Qt::QueuedConnection);
    }
    QStringList events;
};

// Answers the first tool not found on PATH, or nothing when all are found.
std::optional<QString> missing()
{
    for (const QString &tool : { u"Xvfb"_s, u"dunst"_s, u"dunstctl"_s }) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + u" is not installed"_s;
    }
    return std::nullopt;
}

} // namespace

class TestRingOnDunst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void ringsUntilClosedInDunst();

private:
    QProcessEnvironment environment() const;
    QString dunstctl(const QStringList &arguments);

    std::unique_ptr<PrivateSession> m_session;
    QProcess m_xvfb;
    QProcess m_dunst;
    QString m_display;
};

void TestRingOnDunst::initTestCase()
{
    if (const auto why = missing()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
}

void TestRingOnDunst::cleanup()
{
    // dunst ends before the X server it draws on.
    endProcess(m_dunst);
    endProcess(m_xvfb);
    // Dropping the named connection keeps a later connectToBus with the same name from reusing a
    // connection to a session that is gone.
    QDBusConnection::disconnectFromBus(u"dunst-delivery"_s);
    m_session.reset();
}

QProcessEnvironment TestRingOnDunst::environment() const
{
    QProcessEnvironment env = m_session->environment();
    env.insert(u"DISPLAY"_s, m_display);
    // Without WAYLAND_DISPLAY, dunst and dunstctl use the Xvfb display.
    env.remove(u"WAYLAND_DISPLAY"_s);
    return env;
}

QString TestRingOnDunst::dunstctl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(u"dunstctl"_s, arguments);
    // An empty answer on timeout lets the QTRY checks below try again.
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void TestRingOnDunst::ringsUntilClosedInDunst()
{
    m_session = std::make_unique<PrivateSession>();
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    // Xvfb picks a free display and writes its number to stdout.
    m_xvfb.start(u"Xvfb"_s,
        { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s, u"-nolisten"_s,
            u"tcp"_s });
    QVERIFY(m_xvfb.waitForStarted(5000) && m_xvfb.waitForReadyRead(20000));
    // The first line Xvfb prints is the bare display number, so ":" is prepended.
    m_display = u":"_s + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    m_dunst.setProcessEnvironment(environment());
    m_dunst.setProcessChannelMode(QProcess::ForwardedChannels);
    m_dunst.start(u"dunst"_s, {});
    QVERIFY(m_dunst.waitForStarted(5000));
    QDBusConnection bus
        = QDBusConnection::connectToBus(m_session->busAddress(), u"dunst-delivery"_s);
    // dunst is ready once it owns the notification name on the private bus.
    QVERIFY(QTest::qWaitFor(
        [&bus] {
            const auto reply
                = bus.interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s);
            return reply.isValid() && reply.value();
        },
        30000));

    CountingSoundPlayer player;
    NotificationDelivery delivery(bus, &player, uuidText(QUuid::createUuid()), u"Take the pills"_s);
    delivery.setRingsUntilResponse(true);
    delivery.setRingTiming(std::chrono::milliseconds(150), std::chrono::minutes(5));
    bool posted = false;
    bool finished = false;
    // `posted` is set only when start reports no failure; `finished` is set when the delivery
    // ends.
    delivery.start([&posted](const std::optional<QString> &failure) { posted = !failure; },
        [&finished] { finished = true; });
    QTRY_VERIFY_WITH_TIMEOUT(posted, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(dunstctl({ u"count"_s, u"displayed"_s }), u"1"_s, 20000);
    // dunst plays no sound itself: each ring is Tollo's.
    QTRY_VERIFY_WITH_TIMEOUT(player.events.size() >= 3, 20000);
    QVERIFY(delivery.ringing());

    // The user closes it in dunst: the ringing ends, and so does the delivery.
    dunstctl({ u"close"_s });
    QTRY_VERIFY_WITH_TIMEOUT(!delivery.ringing(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
    const qsizetype rings = player.events.size();

    // dunst kept it as critical: its default configuration gives critical notifications no
    // timeout (normal ones 10 s), and its history has no urgency of its own.
    const QJsonArray history = QJsonDocument::fromJson(dunstctl({ u"history"_s }).toUtf8())
                                   .object()
                                   .value(u"data"_s)
                                   .toArray()
                                   .at(0)
                                   .toArray();
    QCOMPARE(history.size(), 1);
    const QJsonObject shown = history.at(0).toObject();
    // A missing timeout reads as -1 and fails; only 0, meaning no timeout, passes.
    QVERIFY2(shown.value(u"timeout"_s).toObject().value(u"data"_s).toInteger(-1) == 0,
        QJsonDocument(shown).toJson().constData());
    QVERIFY(shown.value(u"summary"_s)
                .toObject()
                .value(u"data"_s)
                .toString()
                .contains(u"Take the pills"_s));
    QCOMPARE(player.events.size(), rings);
}

QTEST_GUILESS_MAIN(TestRingOnDunst)
#include "tst_ringondunst.moc"
