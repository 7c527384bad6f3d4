/*
 * Starts a private Wayland compositor for tests and records why it failed. The constructor
 * restricts the temporary runtime folder to its owner, then starts either sway or Weston, the
 * latter headless or nested in an Xvfb started first. Both paths end in waitForSocket, which polls
 * until the socket file exists and, for Weston, a ready line appears in the log. A failing step
 * sets m_failure and returns, and needs also sets m_toolMissing. clientEnvironment, screenshot and
 * xdotool reuse the socket name and X display stored during startup.
 */
#include "CompositorSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A process that is not running returns at once. Otherwise it is asked to terminate and given five
// seconds, then killed and given two seconds more.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// Used as both the user id and the group id when sway must not run as root.
constexpr uint nobody = 65534;

} // namespace

CompositorSession::CompositorSession(Backend backend)
{
    // Limits the runtime folder to owner read, write and search before any compositor uses it as
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (backend == Backend::Sway)
        startSway();
    else
        startWeston(backend);
}

CompositorSession::~CompositorSession()
{
    // The compositor is stopped before Xvfb, because a nested Weston draws into the Xvfb display.
    stop(m_compositor);
    stop(m_xvfb);
}

bool CompositorSession::needs(const QStringList &programs)
{
    // Checks the programs in order and stops at the first one missing, so the failure names only
    // that program.
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            m_failure = program + u" is not installed (scripts/setup installs it)"_s;
            m_toolMissing = true;
            return false;
        }
    }
    return true;
}

bool CompositorSession::startXvfb()
{
    if (!needs({ u"Xvfb"_s, u"xdotool"_s }))
        return false;
    // Xvfb picks a free display and writes its number to stdout.
    m_xvfb.start(u"Xvfb"_s,
        { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s,
            u"%1x%2x24"_s.arg(width + 100).arg(height + 100), u"-nolisten"_s, u"tcp"_s });
    // Waiting for readable output, not only for the start, ensures the display number is written
    // before readLine reads it.
    if (!m_xvfb.waitForStarted(5000) || !m_xvfb.waitForReadyRead(10000)) {
        m_failure = u"Xvfb did not start"_s;
        return false;
    }
    // A number such as 5 becomes ":5". The Xvfb screen is 100 pixels larger each way than the
    // compositor output, 1100 by 860.
    m_xDisplay = u":"_s + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    return true;
}

void CompositorSession::startWeston(Backend backend)
{
    if (!needs({ u"weston"_s, u"weston-screenshooter"_s }))
        return;
    if (backend == Backend::WestonInXvfb && !startXvfb())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    // WAYLAND_DISPLAY and DISPLAY are removed so Weston cannot attach to the session the test runs
    // in. Only the X11 backend gets DISPLAY back, pointing at the private Xvfb.
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    // Weston takes its socket name from --socket, so the name is known before start. sway's socket
    // is discovered later.
    m_socket = u"tollo-test"_s;
    QStringList arguments { u"--socket="_s + m_socket, u"--no-config"_s, u"--idle-time=0"_s,
        u"--use-pixman"_s, u"--width=%1"_s.arg(width), u"--height=%1"_s.arg(height),
        // The screenshooter is a debug facility.
        u"--debug"_s, u"--log="_s + m_runtime.filePath(u"compositor.log"_s) };
    if (backend == Backend::Weston) {
        arguments.prepend(u"--backend=headless-backend.so"_s);
    } else {
        arguments.prepend(u"--backend=x11-backend.so"_s);
        env.insert(u"DISPLAY"_s, m_xDisplay);
    }
    m_compositor.setProcessEnvironment(env);
    // Weston's output is discarded because --log already writes compositor.log.
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.start(u"weston"_s, arguments);
    // Its shell is up once it has launched its panel; before that, new windows may be lost.
    waitForSocket(u"launching '"_s);
}

void CompositorSession::startSway()
{
    if (!needs({ u"sway"_s }))
        return;
    // The configuration gives the headless output the same size as width and height.
    QFile config(m_runtime.filePath(u"sway.config"_s));
    if (!config.open(QIODevice::WriteOnly)
        || config.write("output HEADLESS-1 resolution 1000x760\n") < 0) {
        m_failure = u"cannot write sway's configuration"_s;
        return;
    }
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    env.insert(u"HOME"_s, m_runtime.path());
    // These wlroots variables select a headless backend with no input devices and the software
    // pixman renderer.
    env.insert(u"WLR_BACKENDS"_s, u"headless"_s);
    env.insert(u"WLR_LIBINPUT_NO_DEVICES"_s, u"1"_s);
    env.insert(u"WLR_RENDERER"_s, u"pixman"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    m_compositor.setProcessEnvironment(env);
    m_compositor.setStandardOutputFile(m_runtime.filePath(u"compositor.log"_s));
    // stderr is merged into stdout, and both go to compositor.log, which waitForSocket quotes on
    // failure.
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments { u"-c"_s, config.fileName() };
    if (geteuid() == 0) {
        // sway refuses to run as root: run it as nobody, in a runtime folder nobody owns.
        if (!needs({ u"setpriv"_s })
            || chown(QFile::encodeName(m_runtime.path()).constData(), nobody, nobody) != 0) {
            m_failure = u"cannot hand the runtime folder to nobody"_s;
            return;
        }
        m_compositor.start(u"setpriv"_s,
            QStringList { u"--reuid=%1"_s.arg(nobody), u"--regid=%1"_s.arg(nobody),
                u"--clear-groups"_s, u"sway"_s }
                + arguments);
    } else {
        m_compositor.start(u"sway"_s, arguments);
    }
    // An empty ready line makes waitForSocket wait only for the socket file.
    waitForSocket(QString());
}

// Polls every 50 ms for up to 15 seconds while the compositor runs. Success needs a socket name,
// its file in the runtime folder, and the ready line in the log unless readyLine is empty, plus a
// further 300 ms sleep. On a timeout or an early exit, the last 2000 bytes of the log become the
// failure.
void CompositorSession::waitForSocket(const QString &readyLine)
{
    if (!m_compositor.waitForStarted(5000)) {
        m_failure = u"the compositor did not start: "_s + m_compositor.errorString();
        return;
    }
    const QString log = m_runtime.filePath(u"compositor.log"_s);
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_compositor.state() == QProcess::Running) {
        if (m_socket.isEmpty()) {
            // sway names its socket itself.
            const QStringList sockets
                = QDir(m_runtime.path()).entryList({ u"wayland-*"_s }, QDir::System);
            // Lock files match the wayland-* pattern too and are skipped. If several sockets are
            // listed, the last one wins.
            for (const QString &name : sockets) {
                if (!name.endsWith(u".lock"_s))
                    m_socket = name;
            }
        }
        QFile file(log);
        if (!m_socket.isEmpty() && QFile::exists(m_runtime.filePath(m_socket))
            && (readyLine.isEmpty()
                || (file.open(QIODevice::ReadOnly)
                    && file.readAll().contains(readyLine.toUtf8())))) {
            QThread::msleep(300);
            return;
        }
        QThread::msleep(50);
    }
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    m_failure
        = u"the compositor did not come up: "_s + QString::fromUtf8(file.readAll().right(2000));
}

QProcessEnvironment CompositorSession::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    // A client resolves the socket name inside XDG_RUNTIME_DIR, so both variables must point at
    // this session.
    env.insert(u"WAYLAND_DISPLAY"_s, m_socket);
    env.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    return env;
}

QImage CompositorSession::screenshot()
{
    // The screenshooter names its file by the second: one folder per shot.
    const QString folder = m_runtime.filePath(u"shot-%1"_s.arg(++m_shots));
    QDir().mkpath(folder);
    QProcess shooter;
    shooter.setProcessEnvironment(clientEnvironment());
    shooter.setWorkingDirectory(folder);
    shooter.start(u"weston-screenshooter"_s, QStringList());
    // A timeout or a non-zero exit gives a null image, and so does a folder holding no PNG.
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList files = QDir(folder).entryList({ u"*.png"_s }, QDir::Files);
    return files.isEmpty() ? QImage() : QImage(QDir(folder).filePath(files.first()));
}

bool CompositorSession::xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // m_xDisplay is set only by startXvfb, so this reaches a display only with the WestonInXvfb
    // backend.
    env.insert(u"DISPLAY"_s, m_xDisplay);
    tool.setProcessEnvironment(env);
    tool.start(u"xdotool"_s, arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}
