#include "integration/IntegrationSupport.h"
#include "integration/PhoneClient.h"
#include "integration/PrivateKeyring.h"
#include "integration/PrivateSession.h"
#include "integration/RadicaleServer.h"
#include "store/ReminderFile.h"
#include "sync/BackgroundSyncTimer.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"
#include "syncnet/KeychainPasswordKeeper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <memory>
#include <variant>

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
    void windowWithoutAccountLoadsNoNetworkLibrary();
    void windowWithAccountLoadsTheModuleAndSyncs();

private:
    /// Starts the session (with a user manager where `systemd`), a Secret Service where
    /// `keyring`, and the server with an empty task list; connects this process to them. A
    /// failure fails the test (check `QTest::currentTestFailed()`).
    void startAll(bool systemd, bool keyring);
    /// Writes the connected account's state and, where `password`, its password.
    void connectAccount(bool password);
    /// A task made on the phone, due `dueSecond`; returns its reminder id text.
    QString phoneTask(const QString &text, qint64 dueSecond);
    ReminderList storedReminders() const;
    /// Starts the window (offscreen) in the session; it is killed at the test's end.
    QProcess *startWindow();
    /// What the window has mapped now.
    QString mappedByWindow() const;

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<PrivateKeyring> m_keyring;
    std::unique_ptr<RadicaleServer> m_server;
    std::unique_ptr<PhoneClient> m_phone;
    QUrl m_list;
    QString m_busName;
    std::unique_ptr<QProcess> m_window;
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
    for (const auto &why :
        { RadicaleServer::unavailableReason(), PrivateKeyring::unavailableReason() }) {
        if (why) {
            if (PrivateSession::onCi())
                QFAIL(qPrintable(*why));
            QSKIP(qPrintable(*why));
        }
    }
    m_session = std::make_unique<PrivateSession>();
}

void TestHeadlessSync::cleanup()
{
    if (m_window) {
        // SIGTERM is ignored here, and so in every child too.
        m_window->kill();
        m_window->waitForFinished(30000);
        m_window.reset();
    }
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(std::exchange(m_busName, QString()));
    m_phone.reset();
    m_server.reset();
    m_keyring.reset();
    m_session.reset();
}

void TestHeadlessSync::startAll(bool systemd, bool keyring)
{
    if (const auto error = m_session->start(PrivateSession::Options { systemd }))
        QFAIL(qPrintable(*error));
    // This process reads and writes the state, the password and the store the program uses.
    const QProcessEnvironment env = m_session->environment();
    for (const QString &name : { u"DBUS_SESSION_BUS_ADDRESS"_s, u"XDG_RUNTIME_DIR"_s,
             u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"HOME"_s })
        qputenv(name.toUtf8().constData(), env.value(name).toUtf8());
    m_busName = u"headless-sync-test"_s;
    QVERIFY(QDBusConnection::connectToBus(m_session->busAddress(), m_busName).isConnected());
    if (keyring) {
        m_keyring = std::make_unique<PrivateKeyring>();
        if (const auto error = m_keyring->start(*m_session))
            QFAIL(qPrintable(*error));
    }
    m_server = std::make_unique<RadicaleServer>();
    if (const auto error = m_server->start())
        QFAIL(qPrintable(*error));
    m_phone
        = std::make_unique<PhoneClient>(m_server->url(), m_server->user(), m_server->password());
    m_list = m_phone->makeList(u"Tollo"_s);
    QVERIFY(!m_list.isEmpty());
}

void TestHeadlessSync::connectAccount(bool password)
{
    SyncState state(SyncState::defaultPath());
    state.account
        = SyncService::Account { m_server->url(), m_server->user(), { m_list, u"Tollo"_s } };
    QVERIFY(state.save());
    if (!password)
        return;
    KeychainPasswordKeeper keeper;
    std::optional<PasswordKeeper::Outcome> written;
    keeper.write(SyncState::keychainAccount(m_server->url(), m_server->user()),
        m_server->password(), [&written](PasswordKeeper::Outcome outcome) { written = outcome; });
    QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 30000);
    QCOMPARE(*written, PasswordKeeper::Outcome::Done);
}

QString TestHeadlessSync::phoneTask(const QString &text, qint64 dueSecond)
{
    const QString uid
        = u"20261217T101500Z-%1@phone"_s.arg(QUuid::createUuid().toString(QUuid::Id128));
    const PhoneClient::Reply made
        = m_phone->put(m_list, uid, text, { u"--due"_s, QString::number(dueSecond) });
    if (!made.ok())
        qWarning("the phone could not make the task: %s", qPrintable(made.error));
    return uuidText(TaskMapping::reminderIdFor(uid));
}

ReminderList TestHeadlessSync::storedReminders() const
{
    auto loaded = ReminderFile::load(m_session->storePath());
    return std::holds_alternative<ReminderList>(loaded) ? std::get<ReminderList>(loaded)
                                                        : ReminderList();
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
    connectAccount(true);
    const QString program = QFileInfo(tolloPath()).absolutePath() + u"/tollo-deliver"_s;
    BackgroundSyncTimer timer(QDBusConnection(m_busName), program);
    std::optional<std::optional<QString>> installed;
    timer.install([&installed](std::optional<QString> failure) { installed = failure; });
    QTRY_VERIFY_WITH_TIMEOUT(installed.has_value(), 60000);
    QCOMPARE(*installed, std::nullopt);

    // Made on the phone while no window runs.
    const qint64 due = QDateTime::currentSecsSinceEpoch() + 3600;
    const QString id = phoneTask(u"Water the plants"_s, due);

    // What the timer starts, started now through the manager.
    QDBusMessage start = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s,
        u"/org/freedesktop/systemd1"_s, u"org.freedesktop.systemd1.Manager"_s, u"StartUnit"_s);
    start << u"tollo-sync.service"_s << u"replace"_s;
    const QDBusMessage started = QDBusConnection(m_busName).call(start);
    QVERIFY2(started.type() == QDBusMessage::ReplyMessage, qPrintable(started.errorMessage()));

    const QString reminderTimer = u"tollo-"_s + id + u".timer"_s;
    QTRY_VERIFY_WITH_TIMEOUT(
        listUnits(QDBusConnection(m_busName), { u"active"_s }, { reminderTimer })
            == QStringList { reminderTimer },
        60000);
    const ReminderList stored = storedReminders();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.constFirst().idText(), id);
    QCOMPARE(stored.constFirst().text(), u"Water the plants"_s);
    QCOMPARE(qint64(TimePoints::toUnixSeconds(stored.constFirst().date())), due);
    // The service ended well: a failed run stays listed as failed.
    QTRY_COMPARE_WITH_TIMEOUT(
        listUnits(QDBusConnection(m_busName), { u"active"_s, u"activating"_s, u"failed"_s },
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
    connectAccount(false);
    // A task that a sync of the file would bring in.
    phoneTask(u"Call back"_s, QDateTime::currentSecsSinceEpoch() + 3600);

    RecordingApplication application;
    QDBusConnection app = QDBusConnection(m_busName);
    QVERIFY(
        app.registerObject(u"/app/tollo/Tollo"_s, &application, QDBusConnection::ExportAllSlots));
    QVERIFY(app.registerService(u"app.tollo.Tollo"_s));

    const TolloRun run = runTollo({ u"--sync"_s }, m_session->environment());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(application.actions, QStringList { u"sync"_s });
    // The running Tollo owns the store: nothing wrote it.
    QVERIFY(!QFileInfo::exists(m_session->storePath()));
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
    connectAccount(false);
    phoneTask(u"Call back"_s, QDateTime::currentSecsSinceEpoch() + 3600);

    const TolloRun run = runTollo({ u"--sync"_s }, m_session->environment());
    QCOMPARE(run.exitCode, 3);
    // One line that says why; never a prompt.
    QVERIFY2(run.err.startsWith("tollo: ") && run.err.count('\n') == 1, run.err.constData());
    QVERIFY2(run.err.contains("password"), run.err.constData());
    QVERIFY(!QFileInfo::exists(m_session->storePath()));
}

QProcess *TestHeadlessSync::startWindow()
{
    m_window = std::make_unique<QProcess>();
    QProcessEnvironment env = m_session->environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    m_window->setProcessEnvironment(env);
    m_window->setProcessChannelMode(QProcess::ForwardedChannels);
    m_window->start(tolloPath(), {});
    return m_window.get();
}

QString TestHeadlessSync::mappedByWindow() const
{
    QFile maps(u"/proc/%1/maps"_s.arg(m_window->processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}

void TestHeadlessSync::windowWithoutAccountLoadsNoNetworkLibrary()
{
    if (const auto error = m_session->start(PrivateSession::Options { false }))
        QFAIL(qPrintable(*error));
    QProcess *window = startWindow();
    QVERIFY(window->waitForStarted(10000));
    // Written right after the sync service has started, after the first frame.
    const QString entry = m_session->environment().value(u"XDG_CONFIG_HOME"_s)
        + u"/autostart/app.tollo.Tollo-resync.desktop"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(entry), 60000);
    QCOMPARE(window->state(), QProcess::Running);
    const QString mapped = mappedByWindow();
    QVERIFY(mapped.contains(u"libQt6Gui"_s));
    for (const QString &library :
        { u"tollo-syncnet.so"_s, u"libQt6Network"_s, u"libqt6keychain"_s, u"libsecret"_s })
        QVERIFY2(!mapped.contains(library), qPrintable(library));
}

void TestHeadlessSync::windowWithAccountLoadsTheModuleAndSyncs()
{
    startAll(false, true);
    if (QTest::currentTestFailed())
        return;
    connectAccount(true);
    const qint64 due = QDateTime::currentSecsSinceEpoch() + 3600;
    const QString id = phoneTask(u"Water the plants"_s, due);

    QProcess *window = startWindow();
    QVERIFY(window->waitForStarted(10000));
    // The first sync at start brings the phone's task in.
    QTRY_VERIFY_WITH_TIMEOUT(
        !storedReminders().isEmpty() && storedReminders().constFirst().idText() == id, 60000);
    QCOMPARE(storedReminders().constFirst().text(), u"Water the plants"_s);
    QVERIFY(mappedByWindow().contains(u"tollo-syncnet.so"_s));
}

QTEST_GUILESS_MAIN(TestHeadlessSync)
#include "tst_headlesssync.moc"
