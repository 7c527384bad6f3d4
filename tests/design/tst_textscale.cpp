/*
 * Tests the text-size factor. TextScale::fromDesktop chooses between a GNOME factor and a font
 * DPI. Fonts and Eyebrow measurements must grow with a factor set through TextScale::setFactor.
 * Outside X11, DesktopTextScale::fontDpi reads QT_WAYLAND_FORCE_DPI, and
 * DesktopTextScale::gnomeFactor reads GNOME's factor over D-Bus. The portal test starts its own
 * dbus-daemon on its first data row and serves FakePortal from a separate thread; later rows reuse
 * both, and cleanupTestCase tears down only what was started.
 */
#include "design/CorvaneFont.h"
#include "design/DesktopTextScale.h"
#include "design/Eyebrow.h"
#include "design/TextScale.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The settings portal, answering text-scaling-factor with whatever `answer` holds (nothing:
// the key is not offered). Lives in a thread of its own, since the application reads the
// factor with a blocking call.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Called from the test thread while Read runs on the portal thread, hence the mutex.
    void setAnswer(const QVariant &answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answer = answer;
    }

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        QMutexLocker lock(&m_mutex);
        // Answers only GNOME's text-scaling-factor, and only while the answer is valid. The value
        // is passed as it is, of whatever type, so rejecting a wrong type is left to the reader.
        if (group == QLatin1String("org.gnome.desktop.interface")
            && key == QLatin1String("text-scaling-factor") && m_answer.isValid())
            return QDBusVariant(QVariant::fromValue(QDBusVariant(m_answer)));
        // NotFound stands for the key not being offered; the returned value is not sent after the
        // error reply.
        sendErrorReply(
            QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("not found"));
        return {};
    }

private:
    QMutex m_mutex;
    QVariant m_answer;
};

// A factor for the length of a test, then 1 again.
struct FactorScope
{
    // The destructor restores 1 even when a failed check returns from the test early.
    explicit FactorScope(qreal factor) { TextScale::setFactor(factor); }
    ~FactorScope() { TextScale::setFactor(1); }
};

std::optional<double> optionalOf(const QVariant &value)
{
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

} // namespace

class TextScaleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void factorFromDesktop_data();
    void factorFromDesktop();
    void labelsGrowWithFactor_data();
    void labelsGrowWithFactor();
    void fontDpiOutsideX11_data();
    void fontDpiOutsideX11();
    void readsGnomeFactorFromPortal_data();
    void readsGnomeFactorFromPortal();

private:
    QTemporaryDir m_runtime;
    QProcess m_bus;
    QThread m_portalThread;
    FakePortal *m_portal = nullptr;
};

void TextScaleTest::initTestCase()
{
    CorvaneFont::registerBundled();
    QVERIFY(!CorvaneFont::family(CorvaneFont::labelFace).isEmpty());
}

void TextScaleTest::cleanupTestCase()
{
    if (m_portal) {
        // Closes the portal connection before its object is deleted and its thread stopped.
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_portal->deleteLater();
        m_portalThread.quit();
        m_portalThread.wait();
    }
    // The daemon may never have started if the portal test did not run or was skipped.
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished();
    }
}

void TextScaleTest::factorFromDesktop_data()
{
    // Invalid QVariant: the desktop does not say.
    QTest::addColumn<QVariant>("gnome");
    QTest::addColumn<QVariant>("dpi");
    QTest::addColumn<qreal>("expected");
    const QVariant none;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The expected values follow DPI / 96 where no usable GNOME factor is given: 144 gives 1.5,
    // 192 gives 2.0 and 120 gives 1.25. A valid GNOME factor wins over the DPI. Zero, NaN and
    // out-of-range values give 1.0 or fall back to the DPI.
    QTest::newRow("nothing known") << none << none << 1.0;
    QTest::newRow("standard dpi") << none << QVariant(96.0) << 1.0;
    QTest::newRow("GNOME 1.25") << QVariant(1.25) << QVariant(96.0) << 1.25;
    QTest::newRow("GNOME decides over the dpi") << QVariant(1.5) << QVariant(192.0) << 1.5;
    QTest::newRow("GNOME smaller text") << QVariant(0.75) << none << 0.75;
    QTest::newRow("KDE font dpi 144") << none << QVariant(144.0) << 1.5;
    QTest::newRow("Xft.dpi 192") << none << QVariant(192.0) << 2.0;
    QTest::newRow("GNOME 0 falls back to the dpi") << QVariant(0.0) << QVariant(120.0) << 1.25;
    QTest::newRow("GNOME beyond 3") << QVariant(4.0) << none << 1.0;
    QTest::newRow("GNOME not a number") << QVariant(nan) << QVariant(96.0) << 1.0;
    QTest::newRow("dpi 0") << none << QVariant(0.0) << 1.0;
    QTest::newRow("dpi far beyond") << none << QVariant(960.0) << 1.0;
}

void TextScaleTest::factorFromDesktop()
{
    QFETCH(QVariant, gnome);
    QFETCH(QVariant, dpi);
    QFETCH(qreal, expected);
    const std::optional<double> fontDpi = optionalOf(dpi);
    // QCOMPARE compares qreal values fuzzily, so 1.25 computed as 120 / 96 matches.
    QCOMPARE(TextScale::fromDesktop(optionalOf(gnome), fontDpi), expected);
}

void TextScaleTest::labelsGrowWithFactor_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TextScaleTest::labelsGrowWithFactor()
{
    QFETCH(qreal, factor);
    const QString label = QStringLiteral("+15 min");
    // Measured before the scope, at factor 1.
    const QSizeF designed = Eyebrow::measure(label, 8);
    const int designedTime = CorvaneFont::font(CorvaneFont::displayFace, 30).pixelSize();
    // At factor 1 the display face keeps its designed 30-pixel size exactly.
    QCOMPARE(designedTime, 30);

    const FactorScope scope(factor);
    // The face and its tracking both grow: the label keeps its shape, only larger (within the
    // rounding of the pixel size to whole pixels and the tracking to 1/64).
    const QSizeF larger = Eyebrow::measure(label, 8);
    // With factor 1.5, for example, any width ratio between 1.42 and 1.58 passes.
    QVERIFY2(std::abs(larger.width() / designed.width() - factor) < 0.08,
        qPrintable(QString::number(larger.width() / designed.width())));
    // The height check is looser: at factor 2 the height must exceed 1.85 times the designed
    // height.
    QVERIFY(larger.height() > designed.height() * (factor - 0.15));
    // The pixel size is rounded to whole pixels: 30 * 1.25 = 37.5 becomes 38, while 1.5 and 2 give
    // 45 and 60 exactly.
    QCOMPARE(CorvaneFont::font(CorvaneFont::displayFace, 30).pixelSize(), qRound(30 * factor));
}

void TextScaleTest::fontDpiOutsideX11_data()
{
    // Unset: the variable is not there. The screen's own resolution is no user's setting.
    QTest::addColumn<QByteArray>("forced");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("unset") << QByteArray() << QVariant();
    QTest::newRow("Plasma 144") << "144"_ba << QVariant(144.0);
    QTest::newRow("zero") << "0"_ba << QVariant();
    QTest::newRow("not a number") << "large"_ba << QVariant();
}

void TextScaleTest::fontDpiOutsideX11()
{
    QFETCH(QByteArray, forced);
    QFETCH(QVariant, expected);
    // Fails under xcb rather than skipping, so this test must run on another platform.
    QVERIFY(QGuiApplication::platformName() != QLatin1String("xcb"));
    // isNull separates the unset row from a set but empty value.
    if (forced.isNull())
        qunsetenv("QT_WAYLAND_FORCE_DPI");
    else
        qputenv("QT_WAYLAND_FORCE_DPI", forced);
    const std::optional<qreal> dpi = DesktopTextScale::fontDpi();
    // Unset right after reading, so later rows and tests see no forced DPI.
    qunsetenv("QT_WAYLAND_FORCE_DPI");
    // The zero and non-numeric rows both expect nullopt, the same as the unset row.
    QCOMPARE(dpi, optionalOf(expected));
}

void TextScaleTest::readsGnomeFactorFromPortal_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("1.5") << QVariant(1.5) << QVariant(1.5);
    QTest::newRow("not offered") << QVariant() << QVariant();
    // A string "1.5" must be rejected and not parsed into 1.5.
    QTest::newRow("wrong type") << QVariant(QStringLiteral("1.5")) << QVariant();
}

void TextScaleTest::readsGnomeFactorFromPortal()
{
    QFETCH(QVariant, answer);
    QFETCH(QVariant, expected);
    // The bus and portal are set up on the first row only, and later rows reuse them.
    if (!m_portal) {
        const QString socket = m_runtime.path() + QStringLiteral("/bus");
        const QString address = QStringLiteral("unix:path=") + socket;
        m_bus.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--address=") + address });
        if (!m_bus.waitForStarted())
            QSKIP("dbus-daemon is not available");
        // Allows up to 20 s for the daemon to create its socket.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        // Without a portal on the bus: nothing, at once.
        QCOMPARE(DesktopTextScale::gnomeFactor(QDBusConnection::sessionBus()), std::nullopt);

        m_portal = new FakePortal;
        // Moved before the thread starts. QtDBus delivers calls to an object in its own thread, so
        // Read can answer while the test thread waits in its blocking call.
        m_portal->moveToThread(&m_portalThread);
        m_portalThread.start();
        // A separate named connection, so the portal and the reader are distinct clients of the
        // daemon.
        QDBusConnection portal = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
        QVERIFY(portal.isConnected());
        QVERIFY(portal.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_portal,
            QDBusConnection::ExportAllSlots));
        QVERIFY(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    // Sets this row's answer before the read, and every row replaces the previous answer.
    m_portal->setAnswer(answer);
    QCOMPARE(DesktopTextScale::gnomeFactor(QDBusConnection::sessionBus()), optionalOf(expected));
}

// Uses the full main, which creates an application object that the platform check in
// fontDpiOutsideX11 depends on.
QTEST_MAIN(TextScaleTest)
#include "tst_textscale.moc"
