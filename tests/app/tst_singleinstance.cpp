/*
 * Tests single-instance behaviour by starting the built executable, or an in-process
 * SingleInstance, against a private session bus that each test starts for itself. An in-process
 * owner claims the well-known name first. Then a second process, a raw ActivateAction call or a
 * direct Activate reaches it, and spies count the signals it emits. Because that owner answers
 * from this thread's event loop, waits on it use QTRY polling, which keeps events flowing. Each
 * test opens its connections under fixed names and disconnects them by name at the end, so the
 * next test can reuse those names on a new bus.
 */
#include "PrivateBus.h"
#include "app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The real `tollo` executable against a private session bus: a second launch hands over to the
// first and ends; without a bus it simply runs.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void secondLaunchHandsOver_data();
    void secondLaunchHandsOver();
    void unusableTokensAreIgnored_data();
    void unusableTokensAreIgnored();
    void twoRealInstances();
    void actionsFromTheBus_data();
    void actionsFromTheBus();
    void newReminderFromLauncherOrSecondLaunch_data();
    void newReminderFromLauncherOrSecondLaunch();
    void serviceLaunchWhileRunningShowsNothing();
    void silentOwnerIsReported();
    void withoutBusItJustRuns();

private:
    // Path of the built executable under TOLLO_BINARY_DIR. initTestCase checks that it exists, so
    // a missing build fails the run once instead of in every test.
    QString tollo() const;
    // Builds a child process environment that points at `busAddress` and keeps every path the
    // child writes inside m_home.
    QProcessEnvironment environment(const QString &busAddress) const;

    // Scratch home shared by all child processes for the whole run: config, data and runtime
    // directories all point inside it.
    QTemporaryDir m_home;
};

void SingleInstanceTest::initTestCase()
{
    // If the variable is unset, the path becomes "/src/app/tollo" and this check fails with one
    // clear message.
    QVERIFY(QFile::exists(tollo()));
}

QString SingleInstanceTest::tollo() const
{
    return qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s;
}

QProcessEnvironment SingleInstanceTest::environment(const QString &busAddress) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    // The child then needs no display server.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, m_home.path());
    // Otherwise a token inherited from the shell running the tests would reach the child. Rows
    // that want a token insert their own.
    env.remove(u"XDG_ACTIVATION_TOKEN"_s);
    return env;
}

void SingleInstanceTest::secondLaunchHandsOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("token");
    QTest::newRow("plain launch raises the window") << QStringList() << false << QString();
    QTest::newRow("--settings opens the settings")
        << QStringList { u"--settings"_s } << true << QString();
    // The slash, colon, space and non-ASCII letter show that the token is passed through verbatim,
    // not parsed.
    QTest::newRow("launcher's activation token raises the window")
        << QStringList() << false << u"wayland-token/1:2 ä"_s;
    QTest::newRow("--settings with an activation token")
        << QStringList { u"--settings"_s } << true << u"0123456789abcdef"_s;
}

void SingleInstanceTest::secondLaunchHandsOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, settings);
    QFETCH(QString, token);
    // Starting unset makes tokensSeen record only what the owner sets for the raise, and gives the
    // later "not set" check meaning.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    // A private named connection, separate from the process's session bus, so this test owns the
    // name on its own bus.
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"first"_s);
    {
        SingleInstance first(connection);
        // The bus is fresh, so nobody holds the name yet and this claim must win.
        QCOMPARE(
            first.claim(SingleInstance::Request::ShowWindow), SingleInstance::Outcome::Primary);
        QSignalSpy shown(&first, &SingleInstance::showWindowRequested);
        QSignalSpy settingsOpened(&first, &SingleInstance::settingsRequested);
        // What a window raised by the request would hand to the compositor.
        QStringList tokensSeen;
        // Reads the variable at the moment the signal is emitted, which is the only time the owner
        // has the token in place.
        const auto seeToken
            = [&tokensSeen] { tokensSeen.append(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")); };
        connect(&first, &SingleInstance::showWindowRequested, this, seeToken);
        connect(&first, &SingleInstance::settingsRequested, this, seeToken);

        QProcess second;
        QProcessEnvironment env = environment(bus.address());
        if (!token.isEmpty())
            env.insert(u"XDG_ACTIVATION_TOKEN"_s, token);
        second.setProcessEnvironment(env);
        second.start(tollo(), arguments);
        // The first instance answers from this event loop, so wait without blocking it.
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // For example, the "--settings" row expects 0 raises and 1 settings request. Plain
        // launches expect the reverse.
        QCOMPARE(shown.count(), settings ? 0 : 1);
        QCOMPARE(settingsOpened.count(), settings ? 1 : 0);
        // One entry per emission. For rows without a token that entry is the empty string read
        // from the unset variable.
        QCOMPARE(tokensSeen, QStringList { token });
        // Used for this raise only: nothing Tollo starts later inherits it.
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
        // The second launch handed over and left the name with the in-process owner.
        QVERIFY(connection.interface()->serviceOwner(SingleInstance::serviceName()).value()
            == connection.baseService());
    }
    // Gone with the object: the next launch may own the name.
    QVERIFY(!connection.interface()->isServiceRegistered(SingleInstance::serviceName()).value());
    // Done after the scope ends, so the instance has already released its name on this connection.
    QDBusConnection::disconnectFromBus(u"first"_s);
}

void SingleInstanceTest::actionsFromTheBus_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("parameter");
    QTest::addColumn<QString>("snoozed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("synced");
    const QString id = u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"_s;
    QTest::newRow("snooze with the id")
        << u"snooze"_s << QVariantList { id } << id << false << false << false;
    QTest::newRow("snooze without a parameter")
        << u"snooze"_s << QVariantList() << QString() << false << false << false;
    QTest::newRow("snooze with a number")
        << u"snooze"_s << QVariantList { 42 } << QString() << false << false << false;
    QTest::newRow("snooze with two")
        << u"snooze"_s << QVariantList { id, id } << QString() << false << false << false;
    QTest::newRow("activate") << u"activate"_s << QVariantList() << QString() << true << false
                              << false;
    QTest::newRow("advance") << u"advance"_s << QVariantList() << QString() << false << true
                             << false;
    // Parameterless actions that receive a parameter emit nothing.
    QTest::newRow("advance with a parameter")
        << u"advance"_s << QVariantList { id } << QString() << false << false << false;
    QTest::newRow("sync") << u"sync"_s << QVariantList() << QString() << false << false << true;
    QTest::newRow("sync with a parameter")
        << u"sync"_s << QVariantList { id } << QString() << false << false << false;
    // An unknown action name also succeeds at the D-Bus level and emits nothing.
    QTest::newRow("unknown") << u"delete-all"_s << QVariantList { id } << QString() << false
                             << false << false;
}

void SingleInstanceTest::actionsFromTheBus()
{
    QFETCH(QString, action);
    QFETCH(QVariantList, parameter);
    QFETCH(QString, snoozed);
    QFETCH(bool, shown);
    QFETCH(bool, advanced);
    QFETCH(bool, synced);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"owner"_s);
    QDBusConnection caller = QDBusConnection::connectToBus(bus.address(), u"caller"_s);
    {
        SingleInstance instance(connection);
        QCOMPARE(
            instance.claim(SingleInstance::Request::ShowWindow), SingleInstance::Outcome::Primary);
        QSignalSpy snoozes(&instance, &SingleInstance::snoozeRequested);
        QSignalSpy shows(&instance, &SingleInstance::showWindowRequested);
        QSignalSpy advances(&instance, &SingleInstance::advanceRequested);
        QSignalSpy syncs(&instance, &SingleInstance::syncRequested);

        // ActivateAction takes (s action, av parameter, a{sv} platform data). A QVariantList
        // marshals as av.
        QDBusMessage call = QDBusMessage::createMethodCall(SingleInstance::serviceName(),
            SingleInstance::objectPath(), u"org.freedesktop.Application"_s, u"ActivateAction"_s);
        call << action << parameter << QVariantMap();
        // Asynchronous because the owner answers from this thread's event loop, which the QTRY
        // wait keeps turning.
        QDBusPendingCall pending = caller.asyncCall(call);
        QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 5000);
        QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
        QCOMPARE(snoozes.count(), snoozed.isEmpty() ? 0 : 1);
        if (!snoozed.isEmpty())
            QCOMPARE(snoozes.first().first().toString(), snoozed);
        QCOMPARE(shows.count(), shown ? 1 : 0);
        QCOMPARE(advances.count(), advanced ? 1 : 0);
        QCOMPARE(syncs.count(), synced ? 1 : 0);
    }
    // Each named connection is dropped after the owner object is gone.
    QDBusConnection::disconnectFromBus(u"caller"_s);
    QDBusConnection::disconnectFromBus(u"owner"_s);
}

void SingleInstanceTest::newReminderFromLauncherOrSecondLaunch_data()
{
    // A launcher activates the desktop file's action over the bus (DBusActivatable); a key
    // binding or a launcher without that runs its Exec line.
    QTest::addColumn<bool>("overTheBus");
    QTest::newRow("ActivateAction new-reminder") << true;
    // Both routes must end in the same single request.
    QTest::newRow("tollo --new") << false;
}

void SingleInstanceTest::newReminderFromLauncherOrSecondLaunch()
{
    QFETCH(bool, overTheBus);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"owner"_s);
    QDBusConnection caller = QDBusConnection::connectToBus(bus.address(), u"caller"_s);
    {
        SingleInstance instance(connection);
        QCOMPARE(
            instance.claim(SingleInstance::Request::ShowWindow), SingleInstance::Outcome::Primary);
        QSignalSpy fresh(&instance, &SingleInstance::newReminderRequested);
        QSignalSpy shows(&instance, &SingleInstance::showWindowRequested);
        QSignalSpy settings(&instance, &SingleInstance::settingsRequested);
        if (overTheBus) {
            QDBusMessage call = QDBusMessage::createMethodCall(SingleInstance::serviceName(),
                SingleInstance::objectPath(), u"org.freedesktop.Application"_s,
                u"ActivateAction"_s);
            call << u"new-reminder"_s << QVariantList() << QVariantMap();
            QDBusPendingCall pending = caller.asyncCall(call);
            QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 5000);
            QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
        } else {
            QProcess second;
            second.setProcessEnvironment(environment(bus.address()));
            second.start(tollo(), { u"--new"_s });
            // Polled so that this thread's owner can answer the second process while it waits.
            QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
            QCOMPARE(second.exitCode(), 0);
        }
        // A new reminder is its own request: it neither raises the window nor opens the settings.
        QCOMPARE(fresh.count(), 1);
        QCOMPARE(shows.count(), 0);
        QCOMPARE(settings.count(), 0);
    }
    QDBusConnection::disconnectFromBus(u"caller"_s);
    QDBusConnection::disconnectFromBus(u"owner"_s);
}

void SingleInstanceTest::serviceLaunchWhileRunningShowsNothing()
{
    // The bus starts Tollo for a call only when nobody owns the name; should a start race a
    // running Tollo, the late one leaves quietly and the running one raises nothing.
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"running"_s);
    {
        SingleInstance first(connection);
        QCOMPARE(
            first.claim(SingleInstance::Request::ShowWindow), SingleInstance::Outcome::Primary);
        QSignalSpy shown(&first, &SingleInstance::showWindowRequested);
        QSignalSpy settingsOpened(&first, &SingleInstance::settingsRequested);
        QProcess late;
        late.setProcessEnvironment(environment(bus.address()));
        // Started as the bus would start it for a call. Finding the name taken, it exits 0 and
        // asks the owner for nothing.
        late.start(tollo(), { u"--gapplication-service"_s });
        QTRY_COMPARE_WITH_TIMEOUT(late.state(), QProcess::NotRunning, 15000);
        QCOMPARE(late.exitCode(), 0);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(settingsOpened.count(), 0);
    }
    QDBusConnection::disconnectFromBus(u"running"_s);
}

void SingleInstanceTest::unusableTokensAreIgnored_data()
{
    QTest::addColumn<QVariant>("token");
    // Each row is unusable in its own way: empty, an int, bytes instead of a string, an embedded
    // NUL, or 5000 characters, which is longer than any accepted token.
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("not a string") << QVariant(42);
    QTest::newRow("bytes") << QVariant(QByteArray("token"));
    QTest::newRow("with a NUL") << QVariant(u"to\0ken"_s);
    QTest::newRow("longer than any token") << QVariant(QString(5000, u'a'));
}

void SingleInstanceTest::unusableTokensAreIgnored()
{
    // Any peer on the session bus may call Activate: what it sends is not put in the environment
    // unless it can be a token. The window is raised all the same.
    QFETCH(QVariant, token);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    // handleActivate is called directly, so no name is claimed and nothing crosses the bus.
    SingleInstance instance(QDBusConnection::sessionBus());
    QStringList tokensSeen;
    connect(&instance, &SingleInstance::showWindowRequested, this,
        [&tokensSeen] { tokensSeen.append(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")); });
    // The platform-data map of Activate, carrying only the token under its expected key.
    instance.handleActivate({ { SingleInstance::activationTokenKey(), token } });
    // Exactly one raise happens, and during it the variable stays unset.
    QCOMPARE(tokensSeen, QStringList { QString() });
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

void SingleInstanceTest::twoRealInstances()
{
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QProcess first;
    first.setProcessEnvironment(environment(bus.address()));
    first.start(tollo());
    QVERIFY(first.waitForStarted());
    QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), u"watcher"_s);
    // The first process claims the name asynchronously after it starts, so the test polls until
    // the name is registered.
    QTRY_VERIFY_WITH_TIMEOUT(
        watcher.interface()->isServiceRegistered(SingleInstance::serviceName()).value(), 15000);
    // The owning PID confirms that it is the process just started, not some other client.
    const uint owner = watcher.interface()->servicePid(SingleInstance::serviceName()).value();
    QCOMPARE(qint64(owner), first.processId());

    QProcess second;
    second.setProcessEnvironment(environment(bus.address()));
    second.start(tollo(), { u"--settings"_s });
    // Blocking is fine here because the owner is another process.
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    // The handover leaves both the owner process and its ownership unchanged.
    QCOMPARE(qint64(watcher.interface()->servicePid(SingleInstance::serviceName()).value()),
        first.processId());

    // The first process runs until it is stopped.
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QDBusConnection::disconnectFromBus(u"watcher"_s);
}

void SingleInstanceTest::silentOwnerIsReported()
{
    // Someone owns the name but exports nothing there: the launch says so and fails.
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    QDBusConnection squatter = QDBusConnection::connectToBus(bus.address(), u"squatter"_s);
    // Holds the name without exporting the object, so the launch finds an owner it cannot talk to.
    QVERIFY(squatter.registerService(SingleInstance::serviceName()));

    QProcess second;
    second.setProcessEnvironment(environment(bus.address()));
    second.start(tollo());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
    // Exit code 1 distinguishes this case from a handover, which exits 0.
    QCOMPARE(second.exitCode(), 1);
    const QString err = QString::fromUtf8(second.readAllStandardError()).trimmed();
    QVERIFY2(err.contains(u"already running"_s), qPrintable(err));
    QDBusConnection::disconnectFromBus(u"squatter"_s);
}

void SingleInstanceTest::withoutBusItJustRuns()
{
    QProcess alone;
    // A socket path that exists nowhere in the temporary directory, so the child's bus connection
    // fails.
    alone.setProcessEnvironment(environment(u"unix:path="_s + m_home.filePath(u"no-bus"_s)));
    alone.start(tollo());
    QVERIFY(alone.waitForStarted());
    // waitForFinished returning false after 2 s means the app went on as a standalone instance.
    QVERIFY(!alone.waitForFinished(2000)); // still running
    alone.terminate();
    QVERIFY(alone.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
