#include "delivery/DeliveryJournal.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <memory>
#include <signal.h>

using namespace Qt::StringLiterals;
using namespace IntegrationSupport;

// Reminders that came due while nothing could show them are shown at the next resync, once,
// with the real user manager (or the in-process centre) and a recording notification server.
class TestMissedReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void missedWhileTheManagerWasDownAreShownOnce_data();
    void missedWhileTheManagerWasDownAreShownOnce();
    void fourOrMoreBecomeOneThatOpensTheWindow();
    void windowAndLoginResyncAtOnceShowEachOnce_data();
    void windowAndLoginResyncAtOnceShowEachOnce();
    void inProcessRestartWithinTheSecondShowsNothingAgain();
    void textsArriveAsTheRowShowsThem();

private:
    TolloRun runTollo(const QStringList &arguments)
    {
        return IntegrationSupport::runTollo(arguments, m_session->environment());
    }
    void writeJournal(double sinceUnixSeconds, const QStringList &ids);
    QSet<QString> journalIds();
    void startWindow(QProcess &process);

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
};

namespace {

double nowUnix()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

Reminder dueAt(double unixSeconds, const QString &text)
{
    return Reminder(text, TimePoints::fromUnixSeconds(unixSeconds));
}

QString missedBody(const Reminder &reminder)
{
    return u"Missed — due "_s
        + TimeFormat::recentDayAndTime(
            reminder.date(), TimePoints::fromUnixSeconds(nowUnix()), TimeContext::system());
}

} // namespace

// Starts the private session (skips where the machine cannot host it) and the server on it.
#define START_SESSION(withSystemd)                                                                 \
    do {                                                                                           \
        PrivateSession::Options options;                                                           \
        options.systemd = (withSystemd);                                                           \
        TOLLO_START_SESSION(*m_session, options);                                                  \
        QVERIFY(m_server->connectTo(m_session->busAddress()));                                     \
        QVERIFY(m_server->appear());                                                               \
    } while (false)

void TestMissedReminders::init()
{
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
}

void TestMissedReminders::cleanup()
{
    m_server.reset();
    m_session.reset();
}

void TestMissedReminders::writeJournal(double sinceUnixSeconds, const QStringList &ids)
{
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    QVERIFY(journal.read(sinceUnixSeconds));
    QVERIFY(journal.append(ids));
}

QSet<QString> TestMissedReminders::journalIds()
{
    const DeliveryJournal journal(m_session->stateHome() + u"/Tollo/delivered"_s);
    const auto contents = journal.read(nowUnix());
    return contents ? contents->ids : QSet<QString> { u"unreadable"_s };
}

void TestMissedReminders::startWindow(QProcess &process)
{
    QProcessEnvironment env = m_session->environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(env);
    process.start(tolloPath());
}

void TestMissedReminders::missedWhileTheManagerWasDownAreShownOnce_data()
{
    QTest::addColumn<double>("journalAgeDays");
    QTest::addColumn<double>("tooOldAgeDays");
    // Older than the journal, yet within a week.
    QTest::newRow("journal two days old") << 2.0 << 3.0;
    // Newer than the journal, yet more than a week ago.
    QTest::newRow("journal thirty days old") << 30.0 << 8.0;
}

void TestMissedReminders::missedWhileTheManagerWasDownAreShownOnce()
{
    QFETCH(double, journalAgeDays);
    QFETCH(double, tooOldAgeDays);
    START_SESSION(true);

    const double now = nowUnix();
    const Reminder missed = dueAt(now - 3600, u"Pay $HOME rent 100%"_s);
    const Reminder tooOld = dueAt(now - tooOldAgeDays * 86400, u"too old"_s);
    const Reminder shown = dueAt(now - 1800, u"shown before"_s);
    const qint64 soonSecond = secondAfter(5000);
    const Reminder soon = dueAt(double(soonSecond) + 0.5, u"soon"_s);
    QVERIFY(m_session->writeStore({ tooOld, missed, shown, soon }));
    writeJournal(now - journalAgeDays * 86400, { shown.idText() });

    // A logout: the manager and its transient units are gone; the login resync runs.
    m_session->stopManager();
    if (const auto error = m_session->startManager())
        QFAIL(qPrintable(*error));
    const TolloRun first = runTollo({ u"--resync"_s });
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(m_server->summaries(), QStringList { missed.text() });
    QCOMPARE(m_server->received().constFirst().body, missedBody(missed));
    QCOMPARE(m_server->received().constFirst().actions, QStringList());

    // The upcoming one fires at its time, as itself.
    waitUntil((soonSecond + 2) * 1000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->summaries(), (QStringList { missed.text(), soon.text() }), 15000);
    QCOMPARE(m_server->received().constLast().body, QString());

    // Another resync, and a late timer of the missed one: nothing more.
    QCOMPARE(runTollo({ u"--resync"_s }).exitCode, 0);
    QCOMPARE(runTollo({ u"--deliver"_s, missed.idText(), missed.text() }).exitCode, 0);
    QCOMPARE(m_server->received().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(
        journalIds(), (QSet<QString> { shown.idText(), missed.idText(), soon.idText() }), 30000);
}

void TestMissedReminders::fourOrMoreBecomeOneThatOpensTheWindow()
{
    // The Tollo the bus starts for the click says when it paints its window.
    qputenv("QT_LOGGING_RULES", "tollo.app.debug=true");
    const auto quiet = qScopeGuard([] { qunsetenv("QT_LOGGING_RULES"); });
    PrivateSession::Options options;
    options.activatableTollo = true;
    TOLLO_START_SESSION(*m_session, options);
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    const double now = nowUnix();
    ReminderList missed;
    QSet<QString> ids;
    for (int i = 0; i < 4; ++i) {
        missed.append(dueAt(now - 7200 + 60 * i, u"missed %1"_s.arg(i)));
        ids.insert(missed.constLast().idText());
    }
    QVERIFY(m_session->writeStore(missed));
    writeJournal(now - 86400, {});

    QProcess resync;
    resync.setProcessEnvironment(m_session->environment());
    resync.start(tolloPath(), { u"--resync"_s });
    const auto stop = qScopeGuard([&] { endProcess(resync); });
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 15000);
    const auto &summary = m_server->received().constFirst();
    QCOMPARE(RecordingNotificationServer::read(summary.summary), u"4 reminders were missed"_s);
    QCOMPARE(summary.body, QString());
    QVERIFY(summary.actions.contains(u"default"_s));
    // Recorded once the server has answered the resync, a moment after it received it.
    QTRY_COMPARE_WITH_TIMEOUT(journalIds(), ids, 30000);
    // It waits for the click.
    QTest::qWait(300);
    QCOMPARE(resync.state(), QProcess::Running);

    // The click opens the window (the bus starts Tollo for it), and the resync is done.
    QVERIFY(m_server->invokeAction(1, u"default"_s));
    const auto frames = [&] {
        QFile log(m_session->activatedLog());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("first frame painted")) : 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(frames(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(resync.state(), QProcess::NotRunning, 30000);
    QCOMPARE(resync.exitCode(), 0);
    QCOMPARE(m_server->received().size(), 1);
}

void TestMissedReminders::windowAndLoginResyncAtOnceShowEachOnce_data()
{
    QTest::addColumn<bool>("systemd");
    QTest::addColumn<int>("count");
    QTest::newRow("systemd, two") << true << 2;
    QTest::newRow("systemd, five") << true << 5;
    QTest::newRow("in-process, two") << false << 2;
    QTest::newRow("in-process, five") << false << 5;
}

void TestMissedReminders::windowAndLoginResyncAtOnceShowEachOnce()
{
    QFETCH(bool, systemd);
    QFETCH(int, count);
    START_SESSION(systemd);
    const double now = nowUnix();
    ReminderList missed;
    for (int i = 0; i < count; ++i)
        missed.append(dueAt(now - 600 - i, u"missed %1"_s.arg(i)));
    QVERIFY(m_session->writeStore(missed));
    writeJournal(now - 86400, {});

    // The window's launch resync and the login resync at the same moment.
    QProcess window;
    QProcess login;
    const auto stop = qScopeGuard([&] {
        endProcess(window);
        endProcess(login);
    });
    startWindow(window);
    login.setProcessEnvironment(m_session->environment());
    login.start(tolloPath(), { u"--resync"_s });
    const int expected = count > 3 ? 1 : count;
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), expected, 15000);
    // The login resync may wait for a click on a summary; give it none.
    QTest::qWait(1500);
    endProcess(login);
    QCOMPARE(m_server->received().size(), expected);

    // Quick restarts of the window: nothing more.
    for (int i = 0; i < 2; ++i) {
        endProcess(window);
        startWindow(window);
        QVERIFY(window.waitForStarted(5000));
        QTest::qWait(1500);
    }
    QCOMPARE(m_server->received().size(), expected);
}

void TestMissedReminders::inProcessRestartWithinTheSecondShowsNothingAgain()
{
    START_SESSION(false);
    // At the very end of its second: a window started again within that second still lists it
    // as upcoming, though it has been shown.
    const qint64 second = secondAfter(4000);
    const Reminder reminder = dueAt(double(second) + 0.999, u"once"_s);
    QVERIFY(m_session->writeStore({ reminder }));

    QProcess window;
    const auto stop = qScopeGuard([&] { endProcess(window); });
    startWindow(window);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 1, 10000);
    window.kill();
    window.waitForFinished(2000);
    startWindow(window);
    QVERIFY(window.waitForStarted(5000));
    QVERIFY2(QDateTime::currentMSecsSinceEpoch() < (second + 1) * 1000,
        "the window started again too late to show the fault");
    QTest::qWait(2500);
    QCOMPARE(m_server->summaries(), QStringList { reminder.text() });
}

void TestMissedReminders::textsArriveAsTheRowShowsThem()
{
    START_SESSION(true);
    const QString nul = u"before"_s + QChar(0) + u"after"_s;
    const QString lone = u"high "_s + QChar(0xD83D) + u" low "_s + QChar(0xDE00) + u" pair 🎉"_s;
    const qint64 second = secondAfter(4000);
    const Reminder withNul = dueAt(double(second), nul);
    const Reminder withLone = dueAt(double(second), lone);
    QVERIFY(m_session->writeStore({ withNul, withLone }));
    // Registered by the login resync, delivered by the user manager.
    QCOMPARE(runTollo({ u"--resync"_s }).exitCode, 0);
    waitUntil((second + 2) * 1000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 2, 30000);
    QStringList summaries = m_server->summaries();
    summaries.sort();
    QCOMPARE(
        summaries, (QStringList { u"before\uFFFDafter"_s, u"high \uFFFD low \uFFFD pair 🎉"_s }));
}

QTEST_GUILESS_MAIN(TestMissedReminders)
#include "tst_missedreminders.moc"
