#include "integration/IntegrationSupport.h"
#include "integration/SyncScenario.h"
#include "sync/BackgroundSyncTimer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the running application: records the actions it is asked for.
class RecordingApplication : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    QStringList actions;

public Q_SLOTS:
    void Activate(const QVariantMap &) { actions.append(u"(activate)"_s); }
    void ActivateAction(const QString &action, const QVariantList &, const QVariantMap &)
    {
        actions.append(action);
    }
};

} // namespace

// `--sync` without a window, against a private CalDAV server and Secret Service: the background
// timer's service brings a phone's reminder in and registers its timer; a running Tollo is asked
// instead; without a password nothing is synced.
class TestHeadlessSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void timerServiceBringsPhoneReminderIn();
    void runningTolloIsAskedInstead();
    void withoutPasswordNothingIsSynced_data();
    void withoutPasswordNothingIsSynced();

private:
    /// Starts the scenario; a failure fails the test (check `QTest::currentTestFailed()`).
    void startAll(bool systemd, bool keyring);

    std::unique_ptr<SyncScenario> m_sync;
};

void TestHeadlessSync::initTestCase()
{
    // Keeping the password in this process opens GLib's shared connection to the session bus
    // (libsecret), which raises SIGTERM once that bus goes away: each test's private bus does
    // at its end, and the next test must not be ended by it.
    std::signal(SIGTERM, SIG_IGN);
}

void TestHeadlessSync::init()
{
    if (const auto why = SyncScenario::unavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    m_sync = std::make_unique<SyncScenario>();
}

void TestHeadlessSync::cleanup()
{
    m_sync.reset();
}

void TestHeadlessSync::startAll(bool systemd, bool keyring)
{
    if (const auto error = m_sync->start(systemd, keyring))
        QFAIL(qPrintable(*error));
}

void TestHeadlessSync::timerServiceBringsPhoneReminderIn()
{
    if (const auto why = PrivateSession::systemdUnavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    startAll(true, true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_sync->connectAccount(true), std::nullopt);
    const QString program = QFileInfo(tolloPath()).absolutePath() + u"/tollo-deliver"_s;
    BackgroundSyncTimer timer(QDBusConnection(m_sync->busName), program);
    std::optional<std::optional<QString>> installed;
    timer.install([&installed](std::optional<QString> failure) { installed = failure; });
    QTRY_VERIFY_WITH_TIMEOUT(installed.has_value(), 60000);
    QCOMPARE(*installed, std::nullopt);

    // Made on the phone while no window runs.
    const qint64 due = QDateTime::currentSecsSinceEpoch() + 3600;
    const QString id = m_sync->phoneTask(u"Water the plants"_s, due);

    // What the timer starts, started now through the manager.
    QDBusMessage start = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"StartUnit"_s);
    start << u"tollo-sync.service"_s << u"replace"_s;
    const QDBusMessage started = QDBusConnection(m_sync->busName).call(start);
    QVERIFY2(started.type() == QDBusMessage::ReplyMessage, qPrintable(started.errorMessage()));

    const QString reminderTimer = u"tollo-"_s + id + u".timer"_s;
    QTRY_VERIFY_WITH_TIMEOUT(
        listUnits(QDBusConnection(m_sync->busName), { u"active"_s }, { reminderTimer })
            == QStringList { reminderTimer },
        60000);
    const ReminderList stored = m_sync->storedReminders();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.constFirst().idText(), id);
    QCOMPARE(stored.constFirst().text(), u"Water the plants"_s);
    QCOMPARE(qint64(TimePoints::toUnixSeconds(stored.constFirst().date())), due);
    // The service ended well: a failed run stays listed as failed.
    QTRY_COMPARE_WITH_TIMEOUT(
        listUnits(QDBusConnection(m_sync->busName), { u"active"_s, u"activating"_s, u"failed"_s },
            { u"tollo-sync.service"_s }),
        QStringList(), 60000);
}

void TestHeadlessSync::runningTolloIsAskedInstead()
{
    // No password kept: the running Tollo is asked before the password is ever needed. (This
    // process's keyring connection belongs to the first test's bus, gone by now.)
    startAll(false, false);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_sync->connectAccount(false), std::nullopt);
    // A task that a sync of the file would bring in.
    m_sync->phoneTask(u"Call back"_s, QDateTime::currentSecsSinceEpoch() + 3600);

    RecordingApplication application;
    QDBusConnection app = QDBusConnection(m_sync->busName);
    QVERIFY(
        app.registerObject(u"/app/tollo/Tollo"_s, &application, QDBusConnection::ExportAllSlots));
    QVERIFY(app.registerService(u"app.tollo.Tollo"_s));

    const TolloRun run = runTollo({ u"--sync"_s }, m_sync->session.environment());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(application.actions, QStringList { u"sync"_s });
    // The running Tollo owns the store: nothing wrote it.
    QVERIFY(!QFileInfo::exists(m_sync->session.storePath()));
}

void TestHeadlessSync::withoutPasswordNothingIsSynced_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("no password kept") << true;
    QTest::newRow("no Secret Service") << false;
}

void TestHeadlessSync::withoutPasswordNothingIsSynced()
{
    QFETCH(bool, keyring);
    startAll(false, keyring);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_sync->connectAccount(false), std::nullopt);
    m_sync->phoneTask(u"Call back"_s, QDateTime::currentSecsSinceEpoch() + 3600);

    const TolloRun run = runTollo({ u"--sync"_s }, m_sync->session.environment());
    QCOMPARE(run.exitCode, 3);
    // One line that says why; never a prompt.
    QVERIFY2(run.err.startsWith("tollo: ") && run.err.count('\n') == 1, run.err.constData());
    QVERIFY2(run.err.contains("password"), run.err.constData());
    QVERIFY(!QFileInfo::exists(m_sync->session.storePath()));
}

QTEST_GUILESS_MAIN(TestHeadlessSync)
#include "tst_headlesssync.moc"
