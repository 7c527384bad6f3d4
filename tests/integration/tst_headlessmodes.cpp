/*
 * Runs the tollo program in its headless modes, --deliver and --resync, against a private session
 * bus and user manager with a recording notification server. It checks exit codes, standard error
 * and what the server received. init gives every test a fresh PrivateSession and
 * RecordingNotificationServer, and cleanup destroys them. Each test starts the session first, then
 * connects the server to that session's bus and makes it appear, and only then runs tollo. The
 * resync tests also read the manager's state back: through a SystemdNotificationCenter on a
 * private named connection, or by listing active timer units, and each such connection is
 * disconnected afterwards.
 */
#include "delivery/NotificationText.h"
#include "delivery/SystemdNotificationCenter.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace IntegrationSupport;

class TestHeadlessModes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void deliverPostsTheTitleVerbatim_data();
    void deliverPostsTheTitleVerbatim();
    void deliverFailsWithOneLine_data();
    void deliverFailsWithOneLine();
    void resyncRegistersUpcomingAfterTheManagerRestarted();
    void managerHoldsOnlyTheSoonestAndDeliveriesMoveTheNextUp();

private:
    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
};

void TestHeadlessModes::init()
{
    // The binary must exist and be executable; a failure here fails the test before any session is
    // built.
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    m_session = std::make_unique<PrivateSession>();
    m_server = std::make_unique<RecordingNotificationServer>();
}

void TestHeadlessModes::cleanup()
{
    // Torn down in reverse order of creation, so the server, which is connected to the session's
    // bus, goes before the session.
    m_server.reset();
    m_session.reset();
}

void TestHeadlessModes::deliverPostsTheTitleVerbatim_data()
{
    QTest::addColumn<QString>("title");
    // Each row is a title that a shell, an option parser or an encoding step could alter; the test
    // requires it to reach the poster unchanged.
    QTest::newRow("plain") << QStringLiteral("Call the dentist");
    QTest::newRow("dollar") << QStringLiteral("Pay $HOME rent");
    QTest::newRow("leading dash") << QStringLiteral("-n leading dash");
    QTest::newRow("a mode's name") << QStringLiteral("--resync");
    QTest::newRow("a Qt option") << QStringLiteral("-platform");
    QTest::newRow("line break and quotes") << QStringLiteral("\"a\"\nb \\ c");
    QTest::newRow("emoji and umlaut") << QStringLiteral("emoji 🎉 and ümlaut");
    // A 2,000-character title checks that length alone neither truncates nor rejects it.
    QTest::newRow("2,000 characters") << QString(2000, QLatin1Char('z'));
}

void TestHeadlessModes::deliverPostsTheTitleVerbatim()
{
    QFETCH(QString, title);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false }));
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    const TolloRun run
        = runTollo({ QStringLiteral("--deliver"), uuidText(QUuid::createUuid()), title },
            m_session->environment());
    QCOMPARE(run.exitCode, 0);
    // Any output on standard error counts as a failure, even when the exit code is 0.
    QCOMPARE(run.err, QByteArray());
    // Exactly one notification: no retries and no duplicates.
    QCOMPARE(m_server->received().size(), 1);
    // The title came whole as the argument; the summary is what the poster makes of it.
    QCOMPARE(m_server->received().constFirst().summary, NotificationText::summary(title));
    QCOMPARE(m_server->received().constFirst().appName, QStringLiteral("Tollo"));
}

void TestHeadlessModes::deliverFailsWithOneLine_data()
{
    // True keeps the real bus but connects no notification server; false points the bus address at
    // a socket in the runtime directory that the shown code never creates.
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("no notification server") << true;
    QTest::newRow("no session bus") << false;
}

void TestHeadlessModes::deliverFailsWithOneLine()
{
    QFETCH(bool, busRuns);
    TOLLO_START_SESSION(*m_session, (PrivateSession::Options { false, false }));
    QProcessEnvironment env = m_session->environment();
    if (!busRuns)
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=%1/no-bus-here").arg(m_session->runtimeDir()));

    const TolloRun run = runTollo(
        { QStringLiteral("--deliver"), uuidText(QUuid::createUuid()), QStringLiteral("lost") },
        env);
    // Any positive exit code passes; a 0 or a crash-style negative code does not.
    QVERIFY(run.exitCode > 0);
    // The error must be exactly one newline-terminated line prefixed "tollo: ".
    QVERIFY2(run.err.count('\n') == 1, run.err.constData());
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(run.err.startsWith("tollo: "), run.err.constData());
}

void TestHeadlessModes::resyncRegistersUpcomingAfterTheManagerRestarted()
{
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // Ample lead: the manager restarts and the resync process starts before the first fires.
    const qint64 first = secondAfter(6000);
    // Due 600 s before first, so resync must not register it; the expected pending list holds only
    // soon and later.
    const Reminder past(
        QStringLiteral("already sent"), TimePoints::fromUnixSeconds(double(first - 600)));
    const Reminder soon(QStringLiteral("soon $HOME"), TimePoints::fromUnixSeconds(double(first)));
    // Due at first + 1.25 s, while its lateness is measured from first + 1, so any arrival in
    // [first + 1, first + 2] s passes.
    const Reminder later(
        QStringLiteral("later 100%"), TimePoints::fromUnixSeconds(double(first + 1) + 0.25));
    const QString file = m_session->storePath();
    // The exact bytes expected in the file, compared at the end with what writeStore left.
    const auto bytes = ReminderWriter::encode({ past, soon, later });
    QVERIFY(bytes);
    QVERIFY(m_session->writeStore({ past, soon, later }));
    // Recorded so the end of the test can show that resync never rewrote the file.
    const QDateTime modified = QFileInfo(file).lastModified();

    // A logout or reboot: the manager and its transient units are gone.
    m_session->stopManager();
    if (const auto error = m_session->startManager())
        QFAIL(qPrintable(*error));

    // The resync process exits long before the reminders are due; they fire without it.
    const TolloRun run = runTollo({ QStringLiteral("--resync") }, m_session->environment());
    QCOMPARE(run.exitCode, 0);
    // Resync finished before the first due second, so both deliveries must come from the
    // registered timers.
    QVERIFY(QDateTime::currentMSecsSinceEpoch() < first * 1000);

    const QString connectionName
        = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // Scoped so the centre is destroyed before its connection is disconnected.
        SystemdNotificationCenter center(
            QDBusConnection::connectToBus(m_session->busAddress(), connectionName), tolloPath());
        QStringList pending;
        bool answered = false;
        // The answer arrives asynchronously; the QTRY macro spins the event loop for up to 10 s.
        center.pendingIdentifiers([&](QStringList ids) {
            pending = ids;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        // Both lists are sorted, so the comparison ignores the order of the manager's answer.
        pending.sort();
        QStringList expected { soon.idText(), later.idText() };
        expected.sort();
        QCOMPARE(pending, expected);
    }
    QDBusConnection::disconnectFromBus(connectionName);

    QTRY_COMPARE_WITH_TIMEOUT(m_server->received().size(), 2, 15000);
    // Waiting until first + 3 s gives a third, unwanted notification such as "already sent" time
    // to show up before the exact comparison.
    waitUntil((first + 3) * 1000);
    QCOMPARE(m_server->summaries(), (QStringList { soon.text(), later.text() }));
    // Lateness example: with first = 1000 and receipt at 1 000 400 ms, the lateness is 400 ms,
    // inside the 0–1000 ms window.
    const qint64 soonLateness = m_server->received().at(0).receivedMs - first * 1000;
    const qint64 laterLateness = m_server->received().at(1).receivedMs - (first + 1) * 1000;
    QVERIFY2(soonLateness >= 0 && soonLateness <= 1000, qPrintable(QString::number(soonLateness)));
    QVERIFY2(
        laterLateness >= 0 && laterLateness <= 1000, qPrintable(QString::number(laterLateness)));

    // The store file is only read.
    QFile readBack(file);
    QVERIFY(readBack.open(QIODevice::ReadOnly));
    // The contents are byte-for-byte unchanged and the modification time is the same, so resync
    // only read the store.
    QCOMPARE(readBack.readAll(), *bytes);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
}

void TestHeadlessModes::managerHoldsOnlyTheSoonestAndDeliveriesMoveTheNextUp()
{
    TOLLO_START_SESSION(*m_session, PrivateSession::Options {});
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());

    // 200 upcoming: the first two due soon, the rest an hour apart.
    const qint64 first = secondAfter(6000);
    ReminderList list;
    for (int i = 0; i < 200; ++i) {
        // The first two are due at first and first + 1; then i = 2 is at first + 7200, i = 3 at
        // first + 10800, and so on.
        const qint64 second = i < 2 ? first + i : first + 3600 * i;
        list.append(
            Reminder(QStringLiteral("r%1").arg(i), TimePoints::fromUnixSeconds(double(second))));
    }
    QVERIFY(m_session->writeStore(list));
    // Builds the expected sorted timer unit names for list indices [from, to), in the form
    // listUnits returns.
    const auto waiting = [&](int from, int to) {
        QStringList units;
        for (int i = from; i < to; ++i)
            units.append(QStringLiteral("tollo-%1.timer").arg(list.at(i).idText()));
        units.sort();
        return units;
    };
    const QString connectionName
        = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128);
    const QDBusConnection bus
        = QDBusConnection::connectToBus(m_session->busAddress(), connectionName);
    // The guard disconnects the named connection on every exit, including an early return from a
    // failed QCOMPARE.
    const auto disconnect
        = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connectionName); });

    const TolloRun run = runTollo({ QStringLiteral("--resync") }, m_session->environment());
    QCOMPARE(run.exitCode, 0);
    // After resync, only the 64 soonest reminders (indices 0–63) have active timers, out of 200.
    QCOMPARE(listUnits(bus, { QStringLiteral("active") }, { QStringLiteral("tollo-*.timer") }),
        waiting(0, 64));

    // Each delivery, with no window running, registers the next reminder in its place.
    waitUntil((first + 2) * 1000);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->summaries(), (QStringList { list.at(0).text(), list.at(1).text() }), 30000);
    // Delivering indices 0 and 1 must bring 64 and 65 in, keeping 64 active timers, now indices
    // 2–65.
    QTRY_COMPARE_WITH_TIMEOUT(
        listUnits(bus, { QStringLiteral("active") }, { QStringLiteral("tollo-*.timer") }),
        waiting(2, 66), 10000);
}

// Creates a QCoreApplication with no GUI and runs every test slot.
QTEST_GUILESS_MAIN(TestHeadlessModes)
#include "tst_headlessmodes.moc"
