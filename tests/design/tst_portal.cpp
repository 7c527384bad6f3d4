#include "design/AppearanceState.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The desktop portal's settings interface, as far as the appearance needs it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 1;
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        ++reads;
        if (group != QLatin1String("org.freedesktop.appearance")
            || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        // The portal answers a variant wrapped in a variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace

class PortalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void followsPortal();

private:
    QTemporaryDir m_runtime;
    QProcess m_bus;
    FakePortal m_portal;
};

void PortalTest::initTestCase()
{
    const QString socket = m_runtime.path() + QStringLiteral("/bus");
    const QString address = QStringLiteral("unix:path=") + socket;
    m_bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--address=") + address });
    if (!m_bus.waitForStarted())
        QSKIP("dbus-daemon is not available");
    QTRY_VERIFY(QFileInfo::exists(socket));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    QDBusConnection portal = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    QVERIFY(portal.isConnected());
    QVERIFY(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void PortalTest::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    m_bus.terminate();
    m_bus.waitForFinished();
}

void PortalTest::followsPortal()
{
    AppearanceState &state = AppearanceState::instance();
    QTRY_COMPARE(m_portal.reads, 1);
    QTRY_COMPARE(state.systemAppearance(), Appearance::Dark);
    QCOMPARE(state.appearance(), Appearance::Dark);

    QSignalSpy changed(&state, &AppearanceState::changed);
    const auto group = QStringLiteral("org.freedesktop.appearance");
    const auto key = QStringLiteral("color-scheme");

    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(2u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Light);
    QCOMPARE(changed.count(), 1);

    // Other settings, and a scheme of 0 (no preference) after light, change nothing.
    Q_EMIT m_portal.SettingChanged(group, QStringLiteral("accent-color"), QDBusVariant(1u));
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(0u));
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(1u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Dark);
    QCOMPARE(changed.count(), 2);

    state.setMode(QStringLiteral("light"));
    QCOMPARE(state.appearance(), Appearance::Light);
    Q_EMIT m_portal.SettingChanged(group, key, QDBusVariant(2u));
    QTRY_COMPARE(state.systemAppearance(), Appearance::Light);
    QCOMPARE(state.appearance(), Appearance::Light);
}

QTEST_MAIN(PortalTest)
#include "tst_portal.moc"
