// A snooze the delivery program applies itself while a window starts at the same moment: the
// two never overwrite each other's store.
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

class TestSnoozeWhileStarting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test function runs against a fresh session, server and connection name.
    void init();
    void cleanup();
    void snoozeAndWindowStartAtOnce_data();
    void snoozeAndWindowStartAtOnce();

private:
    // The store file lives under the session's data home, the same file that both the delivery
    // program and the window read and write.
    QString storeFile() const { return m_session->dataHome() + u"/Tollo/reminders.json"_s; }
    std::optional<Reminder> stored(const QUuid &id) const;
    QProcess *start(const QString &program, const QStringList &arguments);
    QDBusConnection bus();

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    QList<QProcess *> m_processes;
    QString m_connectionName;
};

void TestSnoozeWhileStarting::init()
{
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    m_connectionName = u"race-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

void TestSnoozeWhileStarting::cleanup()
{
    // Each started process is asked to terminate, given 10 s, and killed only if it is still
    // running; every process is deleted either way.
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
    // Processes are stopped before the bus connection and the session go, so none of them outlives
    // the bus it uses.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

std::optional<Reminder> TestSnoozeWhileStarting::stored(const QUuid &id) const
{
    // A load result that is not a ReminderList, or a list without the id, both give nullopt, so
    // callers can poll this while the file is being rewritten.
    const auto loaded = ReminderFile::load(storeFile());
    if (const auto *list = std::get_if<ReminderList>(&loaded)) {
        for (const Reminder &reminder : *list) {
            if (reminder.id() == id)
                return reminder;
        }
    }
    return std::nullopt;
}

QProcess *TestSnoozeWhileStarting::start(const QString &program, const QStringList &arguments)
{
    // The process is owned through m_processes; cleanup stops and deletes it.
    auto *process = new QProcess;
    m_processes.append(process);
    QProcessEnvironment env = m_session->environment();
    // The offscreen platform lets the window program start with no display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, arguments);
    process->waitForStarted(5000);
    return process;
}

QDBusConnection TestSnoozeWhileStarting::bus()
{
    // After the first call this returns the same named connection, so running() and the later
    // D-Bus call share one connection.
    return QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
}

void TestSnoozeWhileStarting::snoozeAndWindowStartAtOnce_data()
{
    // -1: the window has its name before the snooze; 0: both at once; 1: the snooze is applied
    // before the window starts.
    QTest::addColumn<int>("order");
    // Waits until the window owns its bus name before the snooze action is invoked.
    QTest::newRow("window first") << -1;
    QTest::newRow("at once") << 0;
    // Waits until the snooze is in the store before the window is started.
    QTest::newRow("snooze first") << 1;
}

void TestSnoozeWhileStarting::snoozeAndWindowStartAtOnce()
{
    QFETCH(int, order);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false, false }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const double now = double(QDateTime::currentSecsSinceEpoch());
    // Both reminders are already due, one and two seconds ago, so the delivery program can show
    // the first at once.
    const Reminder first(u"first"_s, TimePoints::fromUnixSeconds(now - 1));
    const Reminder second(u"second"_s, TimePoints::fromUnixSeconds(now - 2));
    QVERIFY(QDir().mkpath(QFileInfo(storeFile()).absolutePath()));
    QVERIFY(ReminderFile::write(storeFile(), *ReminderWriter::encode({ first, second })));

    const QString deliver = QFileInfo(tolloPath()).dir().filePath(u"tollo-deliver"_s);
    // The delivery program shows the first reminder and keeps running, so it can handle the snooze
    // action on that notification.
    start(deliver, { u"--deliver-and-wait"_s, first.idText(), first.text() });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);

    const auto running = [this] {
        const auto reply = bus().interface()->isServiceRegistered(u"app.tollo.Tollo"_s);
        // An invalid reply, for example while the bus is busy, counts as not running.
        return reply.isValid() && reply.value();
    };
    const auto snoozed = [&] {
        // A reminder counts as snoozed once its stored date differs from the date written here.
        return stored(first.id()) && stored(first.id())->date() != first.date();
    };
    QProcess *window = nullptr;
    // Orders -1 and 0 start the window before the action; -1 also waits for its bus name.
    if (order <= 0)
        window = start(tolloPath(), {});
    if (order < 0)
        QTRY_VERIFY_WITH_TIMEOUT(running(), 20000);
    const qint64 actionMs = QDateTime::currentMSecsSinceEpoch();
    // Invokes the snooze action on the first notification the server received, the one the
    // delivery program showed.
    QVERIFY(m_server->invokeAction(RecordingNotificationServer::idOf(0), u"snooze"_s));
    if (order > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(snoozed(), 30000);
        window = start(tolloPath(), {});
    }
    QTRY_VERIFY_WITH_TIMEOUT(snoozed(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(running(), 20000);

    // The window now writes its own list: the first snooze must be in it.
    QDBusMessage snooze = QDBusMessage::createMethodCall(u"app.tollo.Tollo"_s,
        u"/app/tollo/Tollo"_s, u"org.freedesktop.Application"_s, u"ActivateAction"_s);
    // The org.freedesktop.Application ActivateAction arguments: the action name, its parameters
    // (here the second reminder's id) and empty platform data.
    snooze << u"snooze"_s << QVariantList { second.idText() } << QVariantMap();
    // A blocking call with a 30 s timeout; anything but a normal reply fails the test.
    QCOMPARE(bus().call(snooze, QDBus::Block, 30000).type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(
        stored(second.id()) && stored(second.id())->date() != second.date(), 30000);
    const double firstSnoozed = TimePoints::toUnixSeconds(stored(first.id())->date());
    // Expects the first reminder 600 s after the action within 5 s. An action at 1000.0 s must
    // leave it between 1595 and 1605. If the window had rewritten the store without that snooze,
    // the first reminder would keep its old date and this would fail.
    QVERIFY2(qAbs(firstSnoozed - (actionMs / 1000.0 + 600)) < 5,
        qPrintable(QString::number(firstSnoozed - actionMs / 1000.0)));
    // The window must still be running after both snoozes.
    QCOMPARE(window->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSnoozeWhileStarting)
#include "tst_snoozewhilestarting.moc"
