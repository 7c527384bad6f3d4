/*
 * Runs a private dbus-daemon, publishes FakePortal on it as the desktop portal's Settings service,
 * and exports its address as the session bus before any test touches AppearanceState. The tests
 * then drive AppearanceState by emitting the fake's SettingChanged signals and check the resulting
 * appearance and the number of changed() signals. The test functions run in declaration order and
 * share both the single AppearanceState and the fake portal, so each one starts where the previous
 * one stopped. For example, followsPortal expects the colour scheme to have been read exactly once
 * in the whole run, and followsContrast first switches the mode back to system after followsPortal
 * left it on light.
 */
#include "design/AppearanceState.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// The desktop portal's settings interface, as far as the appearance needs it: the colour
// scheme, and GNOME's high contrast but not the portal's own contrast key (an older portal).
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The answer to color-scheme reads. The tests expect 1 to give Dark and 2 to give Light.
    uint scheme = 1;
    // Counts only color-scheme reads.
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // The portal answers a variant wrapped in a variant.
        const auto wrapped = [](const QVariant &value) {
            // The inner QDBusVariant carries the value and the outer one is the method's result,
            // giving the variant-in-variant reply the existing comment describes.
            return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
        };
        if (group == QLatin1String("org.freedesktop.appearance")
            && key == QLatin1String("color-scheme")) {
            ++reads;
            return wrapped(scheme);
        }
        // GNOME's high contrast always reads as on, so the appearance begins as DarkHighContrast.
        if (group == QLatin1String("org.gnome.desktop.a11y.interface")
            && key == QLatin1String("high-contrast"))
            return wrapped(true);
        // Any other key, including the portal's own contrast key, gets a NotFound error. After
        // sendErrorReply, the returned value is not sent.
        sendErrorReply(
            QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("not found"));
        return {};
    }

Q_SIGNALS:
    // Emitted directly by the tests. ExportAllSignals broadcasts it on the bus to every connection
    // listening for it.
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

// Counts the portal's SettingChanged as the application's own bus connection delivers it: once
// it has seen a signal, so has every other receiver of that connection.
class SettingCounter : public QObject
{
    Q_OBJECT
public:
    int seen = 0;

public Q_SLOTS:
    void onSettingChanged(const QString &, const QString &, const QDBusVariant &) { ++seen; }
};

} // namespace

class PortalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsGnomeContrast();
    void followsPortal();
    void followsContrast();

private:
    QTemporaryDir m_runtime;
    // The daemon runs for the whole test case and is stopped in cleanupTestCase.
    QProcess m_bus;
    // Served over its own named connection, separate from the application's session bus, so calls
    // and signals pass through the daemon.
    FakePortal m_portal;
};

void PortalTest::initTestCase()
{
    const QString socket = m_runtime.path() + QStringLiteral("/bus");
    const QString address = QStringLiteral("unix:path=") + socket;
    m_bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--address=") + address });
    // Without dbus-daemon, the whole test case is skipped.
    if (!m_bus.waitForStarted())
        QSKIP("dbus-daemon is not available");
    // Waits for the socket file, since the daemon creates it only after the process has started.
    QTRY_VERIFY(QFileInfo::exists(socket));
    // Must happen before AppearanceState::instance() is first called, which is in
    // readsGnomeContrast.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    QDBusConnection portal = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    QVERIFY(portal.isConnected());
    QVERIFY(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    // Claims the portal's well-known name, so the application's calls on its session bus reach
    // m_portal.
    QVERIFY(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void PortalTest::cleanupTestCase()
{
    // Closes the client connection before the daemon it talks to is terminated.
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    m_bus.terminate();
    m_bus.waitForFinished();
}

void PortalTest::readsGnomeContrast()
{
    // Where the portal has no contrast key of its own, GNOME's setting decides, live.
    AppearanceState &state = AppearanceState::instance();
    // Waits, because the initial answers may reach the state after the first call.
    QTRY_VERIFY(state.highContrast());
    QTRY_COMPARE(state.appearance(), Appearance::DarkHighContrast);

    QSignalSpy changed(&state, &AppearanceState::changed);
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.gnome.desktop.a11y.interface"),
        QStringLiteral("high-contrast"), QDBusVariant(false));
    QTRY_COMPARE(state.appearance(), Appearance::Dark);
    // Exactly one changed() must follow the single contrast change.
    QCOMPARE(changed.count(), 1);
}

void PortalTest::followsPortal()
{
    AppearanceState &state = AppearanceState::instance();
    // Counts reads since the first test, so the state must have read the scheme once and not
    // again.
    QTRY_COMPARE(m_portal.reads, 1);
    QTRY_COMPARE(state.systemAppearance(), Appearance::Dark);
    QCOMPARE(state.appearance(), Appearance::Dark);

    QSignalSpy changed(&state, &AppearanceState::changed);
    const auto group = QStringLiteral("org.freedesktop.appearance");
    const auto key = QStringLiteral("color-scheme");

    // Scheme 2 turns the system appearance Light, with exactly one changed().
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(2u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Light);
    QCOMPARE(changed.count(), 1);

    // Other settings, and a scheme of 0 (no preference) after light, change nothing.
    Q_EMIT m_portal.SettingChanged(group, QStringLiteral("accent-color"), QDBusVariant(1u));
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(0u));
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(1u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Dark);
    // The total of two changes shows that accent-color and the 0 scheme caused none of their own.
    QCOMPARE(changed.count(), 2);

    // With the mode forced to light, systemAppearance still follows the portal while appearance
    // stays Light.
    state.setMode(QStringLiteral("light"));
    QCOMPARE(state.appearance(), Appearance::Light);
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(2u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Light);
    QCOMPARE(state.appearance(), Appearance::Light);
}

void PortalTest::followsContrast()
{
    AppearanceState &state = AppearanceState::instance();
    state.setMode(QStringLiteral("system"));
    SettingCounter counter;
    // Subscribes on the same session connection the state uses, so each step can wait for delivery
    // even when no changed() is expected and a spy alone would have nothing to wait for.
    QVERIFY(QDBusConnection::sessionBus().connect(QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
        &counter, SLOT(onSettingChanged(QString, QString, QDBusVariant))));
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
        QStringLiteral("color-scheme"), QDBusVariant(2u));
    QTRY_COMPARE(counter.seen, 1);
    QCOMPARE(state.appearance(), Appearance::Light);

    struct Step
    {
        const char *group;
        const char *key;
        QVariant value;
        Appearance expected;
        int changes;
    };
    const auto portal = "org.freedesktop.appearance";
    const auto gnome = "org.gnome.desktop.a11y.interface";
    // Tracing the steps: GNOME on gives LightHighContrast. The portal's contrast 0 then gives
    // Light, and from then on GNOME's value is ignored. Contrast 1 gives high contrast again, a
    // string value is rejected, and 0 returns to Light.
    const Step steps[] = {
        { gnome, "high-contrast", true, Appearance::LightHighContrast, 1 },
        // Once the portal offers its own key, it decides over GNOME's.
        { portal, "contrast", 0u, Appearance::Light, 1 },
        { gnome, "high-contrast", true, Appearance::Light, 0 },
        { portal, "contrast", 1u, Appearance::LightHighContrast, 1 },
        { gnome, "high-contrast", false, Appearance::LightHighContrast, 0 },
        // A value of the wrong type changes nothing.
        { portal, "contrast", QStringLiteral("high"), Appearance::LightHighContrast, 0 },
        { portal, "contrast", 0u, Appearance::Light, 1 },
    };
    for (const Step &step : steps) {
        // A fresh spy for each step makes the changes column count that step only.
        QSignalSpy changed(&state, &AppearanceState::changed);
        const int before = counter.seen;
        Q_EMIT m_portal.SettingChanged(QString::fromLatin1(step.group),
            QString::fromLatin1(step.key), QDBusVariant(step.value));
        QTRY_COMPARE(counter.seen, before + 1);
        QCOMPARE(state.appearance(), step.expected);
        QCOMPARE(changed.count(), step.changes);
    }

    // The forced dark setting and the settings window keep the desktop's contrast.
    Q_EMIT m_portal.SettingChanged(
        QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), QDBusVariant(1u));
    // Waits until the portal's contrast 1 has been applied.
    QTRY_VERIFY(state.highContrast());
    state.setMode(QStringLiteral("dark"));
    // Forcing dark keeps the desktop's high contrast.
    QCOMPARE(state.appearance(), Appearance::DarkHighContrast);
    QWidget settings;
    AppearanceState::setFollowsSystem(&settings);
    // A widget set to follow the system resolves to the system's Light, from the last scheme 2,
    // still with high contrast.
    QCOMPARE(state.appearanceFor(&settings), Appearance::LightHighContrast);
    // Restores the system mode for anything that runs afterwards.
    state.setMode(QStringLiteral("system"));
}

QTEST_MAIN(PortalTest)
#include "tst_portal.moc"
