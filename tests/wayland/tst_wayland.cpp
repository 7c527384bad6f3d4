#include "CompositorSession.h"
#include "FakePortal.h"
#include "app/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb lightCanvas = 0xFEFEFE;
constexpr QRgb darkCanvas = 0x0A0A0B;
constexpr int windowPixels = 440 * 640;

// The installed `tollo` as a Wayland client, its protocol traffic (WAYLAND_DEBUG) and developer
// log collected from its standard error.
class Client
{
public:
    Client(const CompositorSession &compositor, const PrivateBus &bus, const QString &home,
        const QList<std::pair<QString, QString>> &extraEnvironment = {})
    {
        QProcessEnvironment env = compositor.clientEnvironment();
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address());
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
        env.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
        env.insert(u"QT_LOGGING_RULES"_s, u"tollo.app.debug=true"_s);
        env.remove(u"XDG_ACTIVATION_TOKEN"_s);
        // Qt unloads its Wayland plugins at exit, so a sanitizer build's leak report names no
        // library to suppress; leaks are checked where tollo runs on the offscreen platform.
        if (env.contains(u"ASAN_OPTIONS"_s))
            env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
        for (const auto &[name, value] : extraEnvironment)
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s);
    }

    ~Client()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess &process() { return m_process; }

    const QString &log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }

    /// The last match of `pattern` in the log so far.
    QRegularExpressionMatch last(const QString &pattern)
    {
        QRegularExpressionMatch found;
        auto it = QRegularExpression(pattern).globalMatch(log());
        while (it.hasNext())
            found = it.next();
        return found;
    }

    bool has(const QString &pattern) { return last(pattern).hasMatch(); }

    /// The log without the protocol traffic: what the program itself said.
    QString messages()
    {
        QStringList lines = log().split(u'\n');
        lines.removeIf([](const QString &line) { return line.startsWith(u'['); });
        return lines.join(u'\n');
    }

private:
    QProcess m_process;
    QString m_log;
};

int countNear(const QImage &image, QRgb colour, int tolerance = 2)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qRed(line[x]) - qRed(colour)) <= tolerance
                && qAbs(qGreen(line[x]) - qGreen(colour)) <= tolerance
                && qAbs(qBlue(line[x]) - qBlue(colour)) <= tolerance)
                ++count;
        }
    }
    return count;
}

// The window on the screen: the bounds of the long runs of its canvas colour, which nothing else
// on Weston's desktop has (the pointer's image may have a few such pixels).
QRect windowRect(const QImage &image)
{
    constexpr int minRun = 40;
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && (line[x] & 0xFFFFFF) == lightCanvas) {
                ++run;
                continue;
            }
            if (run >= minRun)
                bounds |= QRect(x - run, y, run, 1);
            run = 0;
        }
    }
    return bounds;
}

} // namespace

// Tollo on a real Wayland compositor (Weston): the window is a native xdg-shell toplevel of the
// right size, it follows the portal's dark mode, a second launch hands over the launcher's
// activation token, and moving, resizing, zooming and quitting go through the compositor.
class WaylandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensNativelyAtItsSize();
    void followsThePortalsDarkMode();
    void secondLaunchHandsOverItsToken_data();
    void secondLaunchHandsOverItsToken();
    void movesResizesZoomsAndQuitsThroughTheCompositor();

private:
    QTemporaryDir m_home;
};

#define REQUIRE_COMPOSITOR(session)                                                                \
    do {                                                                                           \
        if ((session).toolMissing())                                                               \
            QSKIP(qPrintable((session).failure()));                                                \
        QVERIFY2((session).failure().isEmpty(), qPrintable((session).failure()));                  \
    } while (false)

void WaylandTest::initTestCase()
{
    QVERIFY(QFile::exists(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s));
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    // Without it Qt would fall back to X11 through XWayland: scripts/setup installs it.
    QVERIFY2(!QDir(plugins + u"/platforms"_s).entryList({ u"libqwayland-*.so"_s }).isEmpty(),
        "Qt's Wayland platform plugin (qt6-wayland) is not installed");
}

void WaylandTest::opensNativelyAtItsSize()
{
    CompositorSession compositor(CompositorSession::Backend::Weston);
    REQUIRE_COMPOSITOR(compositor);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    // A Wayland session also has an X display (XWayland); this one answers nothing, so a window
    // that went through X would never show.
    Client tollo(compositor, bus, m_home.filePath(u"native"_s), { { u"DISPLAY"_s, u":97531"_s } });

    // Nothing forces the platform: Qt picks Wayland in a Wayland session by itself.
    QTRY_VERIFY2_WITH_TIMEOUT(
        tollo.has(uR"(xdg_surface@\d+\.set_window_geometry\(0, 0, 440, 640\))"_s),
        qPrintable(tollo.log().right(3000)), 15000);
    QVERIFY(tollo.has(uR"(xdg_toplevel@\d+\.set_min_size\(400, 520\))"_s));
    QVERIFY(tollo.has(uR"(xdg_toplevel@\d+\.set_app_id\("app\.tollo\.Tollo"\))"_s));
    QVERIFY(tollo.has(uR"(xdg_toplevel@\d+\.set_title\("Tollo"\))"_s));
    QTRY_VERIFY_WITH_TIMEOUT(
        tollo.has(uR"(wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@\d+, \d+, 440, 640,)"_s),
        10000);
    QVERIFY(!tollo.log().contains(u"xcb"_s));

    // And the compositor shows it.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(
        countNear(shot = compositor.screenshot(), lightCanvas) > windowPixels / 2, 10000);
    QCOMPARE(windowRect(shot).size(), QSize(440, 640));
}

void WaylandTest::followsThePortalsDarkMode()
{
    CompositorSession compositor(CompositorSession::Backend::Weston);
    REQUIRE_COMPOSITOR(compositor);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    FakePortal portal;
    portal.scheme = 1;
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), u"portal"_s);
    QVERIFY(connection.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(connection.registerService(u"org.freedesktop.portal.Desktop"_s));

    {
        Client tollo(compositor, bus, m_home.filePath(u"portal"_s));
        QTRY_VERIFY_WITH_TIMEOUT(
            countNear(compositor.screenshot(), darkCanvas) > windowPixels / 2, 15000);
        QVERIFY(countNear(compositor.screenshot(), lightCanvas) < windowPixels / 20);

        // The desktop switches back to its default: light, at once, without a restart.
        portal.change(0);
        QTRY_VERIFY_WITH_TIMEOUT(
            countNear(compositor.screenshot(), lightCanvas) > windowPixels / 2, 10000);
        QVERIFY(countNear(compositor.screenshot(), darkCanvas) < windowPixels / 20);
        QCOMPARE(tollo.process().state(), QProcess::Running);
    }
    QDBusConnection::disconnectFromBus(u"portal"_s);
}

void WaylandTest::secondLaunchHandsOverItsToken_data()
{
    QTest::addColumn<CompositorSession::Backend>("backend");
    QTest::newRow("weston") << CompositorSession::Backend::Weston;
    QTest::newRow("sway") << CompositorSession::Backend::Sway;
}

void WaylandTest::secondLaunchHandsOverItsToken()
{
    QFETCH(CompositorSession::Backend, backend);
    CompositorSession compositor(backend);
    REQUIRE_COMPOSITOR(compositor);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    const QString home = m_home.filePath(u"token"_s);
    Client first(compositor, bus, home);
    // sway tiles the window: any size will do here.
    QTRY_VERIFY_WITH_TIMEOUT(first.has(uR"(set_window_geometry\(0, 0, \d+, \d+\))"_s), 15000);
    QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), u"watcher"_s);
    QTRY_VERIFY(watcher.interface()->isServiceRegistered(u"app.tollo.Tollo"_s).value());

    // The launcher (a dock, a shell) starts a second tollo with the token it got from the
    // compositor; the second hands it to the first and ends.
    QProcess second;
    QProcessEnvironment env = first.process().processEnvironment();
    env.remove(u"WAYLAND_DEBUG"_s);
    env.insert(u"XDG_ACTIVATION_TOKEN"_s, u"launcher-token-1234"_s);
    second.setProcessEnvironment(env);
    second.start(first.process().program());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
    QCOMPARE(second.exitCode(), 0);

    QTRY_VERIFY2_WITH_TIMEOUT(
        first.has(uR"(raising with the launcher's activation token "launcher-token-1234")"_s),
        qPrintable(first.log().right(2000)), 10000);
    if (first.has(uR"(wl_registry@\d+\.global\(\d+, "xdg_activation_v1")"_s)) {
        // Qt's Wayland plugin asks the compositor to activate the window with that very token.
        QTRY_VERIFY_WITH_TIMEOUT(
            first.has(uR"(xdg_activation_v1@\d+\.activate\("launcher-token-1234", wl_surface@)"_s),
            10000);
    } else {
        QCOMPARE(backend, CompositorSession::Backend::Weston);
        qInfo("Weston 10 offers no xdg_activation_v1: the token reached the window's "
              "activation, the compositor cannot be asked");
    }
    QCOMPARE(first.process().state(), QProcess::Running);
    QCOMPARE(qint64(watcher.interface()->servicePid(u"app.tollo.Tollo"_s).value()),
        first.process().processId());
    QDBusConnection::disconnectFromBus(u"watcher"_s);
}

void WaylandTest::movesResizesZoomsAndQuitsThroughTheCompositor()
{
    CompositorSession compositor(CompositorSession::Backend::WestonInXvfb);
    REQUIRE_COMPOSITOR(compositor);
    PrivateBus bus;
    QVERIFY(bus.isRunning());
    Client tollo(compositor, bus, m_home.filePath(u"input"_s));
    QTRY_VERIFY_WITH_TIMEOUT(tollo.has(uR"(set_window_geometry\(0, 0, 440, 640\))"_s), 15000);
    const QString toplevel
        = tollo.last(uR"((xdg_toplevel@\d+)\.set_app_id\("app\.tollo\.Tollo"\))"_s).captured(1);
    QVERIFY(!toplevel.isEmpty());

    QRect before;
    QTRY_COMPARE_WITH_TIMEOUT(
        (before = windowRect(compositor.screenshot())).size(), QSize(440, 640), 10000);
    // The pointer enters Weston's window from outside, as a user's would.
    QVERIFY(compositor.xdotool({ u"mousemove"_s, u"%1"_s.arg(CompositorSession::width + 50),
        u"%1"_s.arg(CompositorSession::height + 50) }));
    auto pointerTo = [&compositor](const QPoint &p) {
        QVERIFY(
            compositor.xdotool({ u"mousemove"_s, QString::number(p.x()), QString::number(p.y()) }));
        QTest::qWait(150);
    };
    auto button = [&compositor](bool down) {
        QVERIFY(compositor.xdotool({ down ? u"mousedown"_s : u"mouseup"_s, u"1"_s }));
        QTest::qWait(150);
    };

    // A drag on the top bar's empty middle moves the window: the compositor does it.
    const int dx = before.x() >= 80 ? -70 : 70;
    const QPoint grip = before.topLeft() + QPoint(220, 26);
    pointerTo(grip);
    button(true);
    QTRY_VERIFY_WITH_TIMEOUT(tollo.has(toplevel + uR"(\.move\(wl_seat@\d+, \d+\))"_s), 5000);
    pointerTo(grip + QPoint(dx / 2, 0));
    pointerTo(grip + QPoint(dx, 0));
    button(false);
    QTRY_COMPARE_WITH_TIMEOUT(windowRect(compositor.screenshot()), before.translated(dx, 0), 10000);
    const QRect moved = before.translated(dx, 0);

    // A drag on the right edge resizes it through the compositor, never below 400 wide.
    const QPoint edge = moved.topLeft() + QPoint(437, 320);
    pointerTo(edge);
    button(true);
    QTRY_VERIFY_WITH_TIMEOUT(tollo.has(toplevel + uR"(\.resize\(wl_seat@\d+, \d+, 8\))"_s), 5000);
    const QString geometry = uR"(set_window_geometry\(0, 0, (\d+), (\d+)\))"_s;
    pointerTo(edge + QPoint(-15, 0));
    pointerTo(edge + QPoint(-30, 0));
    QTRY_COMPARE_WITH_TIMEOUT(tollo.last(geometry).captured(1), u"410"_s, 5000);
    pointerTo(edge + QPoint(-120, 0));
    pointerTo(edge + QPoint(-240, 0));
    QTRY_COMPARE_WITH_TIMEOUT(tollo.last(geometry).captured(1), u"400"_s, 10000);
    // ... and stays there however far the pointer goes.
    QTest::qWait(300);
    QCOMPARE(tollo.last(geometry).captured(1), u"400"_s);
    QCOMPARE(tollo.last(geometry).captured(2), u"640"_s);
    button(false);
    QTRY_COMPARE_WITH_TIMEOUT(
        windowRect(compositor.screenshot()), QRect(moved.topLeft(), QSize(400, 640)), 10000);

    // The bar's zoom control maximises through the compositor, and restores.
    const QPoint zoom(67, 26);
    pointerTo(moved.topLeft() + zoom);
    button(true);
    button(false);
    QTRY_VERIFY_WITH_TIMEOUT(tollo.has(toplevel + uR"(\.set_maximized\(\))"_s), 5000);
    QRect maximised;
    QTRY_COMPARE_WITH_TIMEOUT(
        (maximised = windowRect(compositor.screenshot())).width(), CompositorSession::width, 10000);
    pointerTo(maximised.topLeft() + zoom);
    button(true);
    button(false);
    QTRY_VERIFY_WITH_TIMEOUT(tollo.has(toplevel + uR"(\.unset_maximized\(\))"_s), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(tollo.last(geometry).captured(1), u"400"_s, 5000);
    QCOMPARE(tollo.last(geometry).captured(2), u"640"_s);

    // Ctrl+Q quits: the process ends by itself, its bus name is free, nothing of it remains.
    QVERIFY(compositor.xdotool({ u"key"_s, u"ctrl+q"_s }));
    QTRY_COMPARE_WITH_TIMEOUT(tollo.process().state(), QProcess::NotRunning, 10000);
    QCOMPARE(tollo.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(tollo.process().exitCode() == 0, qPrintable(tollo.messages().right(3000)));
    QDBusConnection watcher = QDBusConnection::connectToBus(bus.address(), u"quit-watcher"_s);
    QVERIFY(!watcher.interface()->isServiceRegistered(u"app.tollo.Tollo"_s).value());
    QDBusConnection::disconnectFromBus(u"quit-watcher"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        countNear(compositor.screenshot(), lightCanvas) < windowPixels / 20, 5000);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
