#include "delivery/DeliveryJournal.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"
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

// Alerts ahead against real services: a systemd user manager (or the in-process centre) and a
// recording notification server. Each alert is a notification of its own at its second, shown
// once, and offers no snooze; the reminder comes at its own time as ever.
class TestAlertsAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void alertsComeAtTheirSecondsOnce_data();
    void alertsComeAtTheirSecondsOnce();
    void ringingWaitsInAUnitOfItsOwnUntilClosed();

private:
    QProcess *startTollo(const QStringList &arguments);
    int runToEnd(const QStringList &arguments);
    bool tolloRuns();

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    QList<QProcess *> m_processes;
    QString m_connectionName;
};

void TestAlertsAhead::init()
{
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
    m_connectionName = u"alerts-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

void TestAlertsAhead::cleanup()
{
    // Dismissed, as a user does: the deliveries waiting for an answer end.
    for (qsizetype i = 0; m_server && i < m_server->received().size(); ++i)
        m_server->close(RecordingNotificationServer::idOf(i), 2);
    for (QProcess *process : std::as_const(m_processes)) {
        endProcess(*process);
        delete process;
    }
    m_processes.clear();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_server.reset();
    m_session.reset();
}

QProcess *TestAlertsAhead::startTollo(const QStringList &arguments)
{
    auto *process = new QProcess;
    m_processes.append(process);
    QProcessEnvironment env = m_session->environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(tolloPath(), arguments);
    process->waitForStarted(5000);
    return process;
}

int TestAlertsAhead::runToEnd(const QStringList &arguments)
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

bool TestAlertsAhead::tolloRuns()
{
    const auto reply = QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName)
                           .interface()
                           ->isServiceRegistered(u"app.tollo.Tollo"_s);
    return reply.isValid() && reply.value();
}

void TestAlertsAhead::alertsComeAtTheirSecondsOnce_data()
{
    QTest::addColumn<bool>("systemd");
    QTest::newRow("systemd timers, Tollo not running") << true;
    QTest::newRow("in-process centre, window running") << false;
}

void TestAlertsAhead::alertsComeAtTheirSecondsOnce()
{
    QFETCH(bool, systemd);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { systemd, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // Alerts 8 and 4 seconds ahead, the first of them still some seconds off once registered.
    const qint64 due = secondAfter(16000);
    const Reminder reminder
        = Reminder(u"Call the plumber"_s, TimePoints::fromUnixSeconds(double(due)))
              .withAlerts({ 8, 4 });
    const QString file = m_session->dataHome() + u"/Tollo/reminders.json"_s;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(ReminderFile::write(file, *ReminderWriter::encode({ reminder })));

    if (systemd) {
        QCOMPARE(runToEnd({ u"--resync"_s }), 0);
        const QStringList timers
            = listUnits(QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName),
                { u"active"_s }, { u"tollo-*.timer"_s });
        for (const QString &id :
            { reminder.idText(), reminder.alertRequestId(8), reminder.alertRequestId(4) })
            QVERIFY2(timers.contains(u"tollo-%1.timer"_s.arg(id)), qPrintable(timers.join(u' ')));
    } else {
        startTollo({});
        QTRY_VERIFY_WITH_TIMEOUT(tolloRuns(), 60000);
    }

    // Seconds under a minute ahead read as a minute: the alert never claims more time.
    const QString alert = u"In 1 minute: Call the plumber"_s;
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->summaries(), QStringList({ alert, alert, reminder.text() }), 60000);
    const QList<qint64> seconds { due - 8, due - 4, due };
    for (qsizetype i = 0; i < seconds.size(); ++i) {
        const RecordingNotificationServer::Notification &shown = m_server->received().at(i);
        const qint64 latenessMs = shown.receivedMs - seconds.at(i) * 1000;
        QVERIFY2(latenessMs >= 0 && latenessMs <= 1500,
            qPrintable(u"notification %1 late by %2 ms"_s.arg(i).arg(latenessMs)));
        // Only the reminder itself can be snoozed; an alert opens Tollo.
        QCOMPARE(shown.actions.contains(u"snooze"_s), i == 2);
        QVERIFY(shown.actions.contains(u"default"_s));
    }

    // Each counted once in the journal: a resync shows nothing again.
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    const auto contents = journal.read(double(QDateTime::currentSecsSinceEpoch()));
    QVERIFY(contents);
    for (const QString &id :
        { reminder.idText(), reminder.alertRequestId(8), reminder.alertRequestId(4) })
        QVERIFY2(contents->ids.contains(id), qPrintable(id));
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);
    QCOMPARE(m_server->received().size(), 3);
}

// A reminder that rings until the user responds, shown by a server without actions: the wait for
// the close moves to a unit of its own, so the reminder's units are free at once, and the close
// ends it.
void TestAlertsAhead::ringingWaitsInAUnitOfItsOwnUntilClosed()
{
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { true, false, true }));
    m_server->setCapabilities({ u"body"_s, u"sound"_s });
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    const qint64 due = secondAfter(5000);
    const Reminder reminder = Reminder(u"Pills"_s, TimePoints::fromUnixSeconds(double(due)))
                                  .withRingingUntilResponse(true);
    const QString file = m_session->dataHome() + u"/Tollo/reminders.json"_s;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(ReminderFile::write(file, *ReminderWriter::encode({ reminder })));
    QCOMPARE(runToEnd({ u"--resync"_s }), 0);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->summaries(), QStringList { reminder.text() }, 60000);
    QCOMPARE(m_server->received().constFirst().hints.value(u"urgency"_s).value<uchar>(), uchar(2));
    const QDBusConnection bus
        = QDBusConnection::connectToBus(m_session->busAddress(), m_connectionName);
    const QString own = u"tollo-%1.service"_s.arg(reminder.idText());
    const QString waiting = u"tollo-%1-notification-*.service"_s.arg(reminder.idText());
    QTRY_VERIFY_WITH_TIMEOUT(listUnits(bus, { u"active"_s }, { waiting }).size() == 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(listUnits(bus, { u"active"_s }, { own }).isEmpty(), 30000);

    QVERIFY(m_server->close(RecordingNotificationServer::idOf(0), 2));
    QTRY_VERIFY_WITH_TIMEOUT(listUnits(bus, { u"active"_s }, { waiting }).isEmpty(), 30000);
    QCOMPARE(m_server->received().size(), 1);
}

QTEST_GUILESS_MAIN(TestAlertsAhead)
#include "tst_alertsahead.moc"
