// A reminder answered on the phone while this machine was off is no missed one at the window's
// start, against a private CalDAV server, Secret Service and recording notification server.
// One test per program: this process's keyring connection stays with the first session.
#include "integration/IntegrationSupport.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SyncScenario.h"

#include <QDateTime>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

class TestAnsweredElsewhere : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void answeredOnThePhoneIsNoMissedOne();

private:
    std::unique_ptr<SyncScenario> m_sync;
    std::unique_ptr<QProcess> m_window;
};

void TestAnsweredElsewhere::initTestCase()
{
    // Keeping the password opens GLib's shared connection to the session bus (libsecret), which
    // raises SIGTERM once that bus goes away at the test's end.
    std::signal(SIGTERM, SIG_IGN);
    if (const auto why = SyncScenario::unavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    m_sync = std::make_unique<SyncScenario>();
}

void TestAnsweredElsewhere::cleanup()
{
    if (m_window) {
        // SIGTERM is ignored here, and so in every child too.
        m_window->kill();
        m_window->waitForFinished(30000);
        m_window.reset();
    }
    m_sync.reset();
}

void TestAnsweredElsewhere::answeredOnThePhoneIsNoMissedOne()
{
    if (const auto error = m_sync->start(false, true))
        QFAIL(qPrintable(*error));
    QCOMPARE(m_sync->connectAccount(true), std::nullopt);
    RecordingNotificationServer notifications;
    notifications.setCapabilities({ u"body"_s, u"sound"_s });
    QVERIFY(notifications.connectTo(m_sync->session.busAddress()));
    QVERIFY(notifications.appear());

    // Two tasks of the phone, synced here while they were ahead; then this machine is off while
    // they come due, and the phone's alarm for the first is answered.
    const qint64 due = QDateTime::currentSecsSinceEpoch() + 15;
    const QString uid = u"answered-1@phone"_s;
    QVERIFY(m_sync->phone
                ->put(m_sync->list, uid, u"Call Bo"_s,
                    { u"--due"_s, QString::number(due), u"--alarm"_s, QString::number(due) })
                .ok());
    m_sync->phoneTask(u"Water the plants"_s, due + 1);
    QProcess sync;
    sync.setProcessEnvironment(m_sync->session.environment());
    sync.start(tolloPath(), { u"--sync"_s });
    QVERIFY(sync.waitForFinished(60000));
    QCOMPARE(sync.exitCode(), 0);
    QCOMPARE(m_sync->storedReminders().size(), 2);
    // The login's resync before they came due began the delivery journal: what comes due after
    // it and is not shown is missed.
    QProcess resync;
    resync.setProcessEnvironment(m_sync->session.environment());
    resync.start(tolloPath(), { u"--resync"_s });
    QVERIFY(resync.waitForFinished(60000));
    QCOMPARE(resync.exitCode(), 0);
    QVERIFY(notifications.received().isEmpty());
    QVERIFY(QDateTime::currentSecsSinceEpoch() < due);
    waitUntil((due + 2) * 1000);
    QVERIFY(
        m_sync->phone->modify(m_sync->list, uid, { u"--acknowledged"_s, QString::number(due + 1) })
            .ok());

    // The window's catch-up comes after its first sync. The one not answered is missed, and
    // shown after the answered one would be (it is the later): it says the catch-up has run.
    m_window = std::make_unique<QProcess>();
    QProcessEnvironment env = m_sync->session.environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    m_window->setProcessEnvironment(env);
    m_window->setProcessChannelMode(QProcess::ForwardedChannels);
    m_window->start(tolloPath(), {});
    QVERIFY(m_window->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(notifications.summaries().contains(u"Water the plants"_s), 60000);
    QCOMPARE(notifications.summaries(), QStringList { u"Water the plants"_s });
    QVERIFY(notifications.received().constFirst().body.startsWith(u"Missed"_s));
    const ReminderList stored = m_sync->storedReminders();
    QCOMPARE(stored.size(), 2);
    for (const Reminder &reminder : stored)
        QCOMPARE(reminder.isAcknowledged(), reminder.text() == u"Call Bo"_s);
}

QTEST_GUILESS_MAIN(TestAnsweredElsewhere)
#include "tst_answeredelsewhere.moc"
