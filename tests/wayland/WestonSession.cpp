/*
 * Starts a Weston compositor of its own, optionally nested in its own Xvfb, and records in
 * m_failure why when it cannot. The constructor checks the tools, starts Xvfb first for the nested
 * backend so its display can become Weston's DISPLAY, launches Weston, then polls its socket and
 * log until it is ready; each failure path sets a message and returns early. screenshot and
 * xdotool run short helper processes against the running session, and the destructor stops Weston
 * before Xvfb.
 */
#include "WestonSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Asks the process to end, waits up to 5 s, then kills it and waits 2 s more; returns at once if
// it never ran or already ended.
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

} // namespace

WestonSession::WestonSession(Backend backend)
{
    if (QStandardPaths::findExecutable(u"weston"_s).isEmpty()) {
        m_failure = u"weston is not installed (scripts/setup installs it)"_s;
        m_toolMissing = true;
        return;
    }
    // The XDG runtime directory rules require a directory only its owner can use (mode 0700).
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (backend == Backend::NestedInXvfb && !startXvfb())
        return;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    // Weston sees only the displays set here; the nested branch puts DISPLAY back as the Xvfb one.
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    QStringList arguments { u"--socket="_s + socketName(), u"--no-config"_s, u"--idle-time=0"_s,
        u"--use-pixman"_s, u"--width=%1"_s.arg(width), u"--height=%1"_s.arg(height),
        // The screenshooter is a debug facility.
        u"--debug"_s, u"--log="_s + m_runtime.filePath(u"weston.log"_s) };
    if (backend == Backend::Headless) {
        arguments.prepend(u"--backend=headless-backend.so"_s);
    } else {
        arguments.prepend(u"--backend=x11-backend.so"_s);
        env.insert(u"DISPLAY"_s, m_xDisplay);
    }
    m_weston.setProcessEnvironment(env);
    // Weston's standard error stays visible in the test output, its standard output is dropped,
    // and its own log goes to weston.log.
    m_weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_weston.setStandardOutputFile(QProcess::nullDevice());
    m_weston.start(u"weston"_s, arguments);
    if (!m_weston.waitForStarted(5000)) {
        m_failure = u"weston did not start: "_s + m_weston.errorString();
        return;
    }
    // Its shell is up once its panel client has connected; before that, new windows may be lost.
    const QString log = m_runtime.filePath(u"weston.log"_s);
    // Polls every 50 ms for up to 15 s, stopping early if Weston exits; ready needs both the
    // socket file and a "launching '" line in the log, then 300 ms more.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_weston.state() == QProcess::Running) {
        QFile file(log);
        if (QFile::exists(m_runtime.filePath(socketName())) && file.open(QIODevice::ReadOnly)
            && file.readAll().contains("launching '")) {
            QThread::msleep(300);
            return;
        }
        QThread::msleep(50);
    }
    // On timeout or exit the log's last 2000 bytes go into the message; if the log cannot be
    // opened, readAll yields nothing and only the prefix remains.
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    m_failure = u"weston did not come up: "_s + QString::fromUtf8(file.readAll().right(2000));
}

WestonSession::~WestonSession()
{
    // Weston stops before the Xvfb it may be drawing on.
    stop(m_weston);
    stop(m_xvfb);
}

bool WestonSession::startXvfb()
{
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty()
        || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()) {
        m_failure = u"Xvfb or xdotool is not installed (scripts/setup installs them)"_s;
        m_toolMissing = true;
        return false;
    }
    // Xvfb picks a free display and writes its number to stdout.
    m_xvfb.start(u"Xvfb"_s,
        { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s,
            u"%1x%2x24"_s.arg(width + 100).arg(height + 100), u"-nolisten"_s, u"tcp"_s });
    // The first output is the display number; the screen is 100 px wider and taller than Weston's
    // window, 1100x860 for 1000x760, at depth 24.
    if (!m_xvfb.waitForStarted(5000) || !m_xvfb.waitForReadyRead(10000)) {
        m_failure = u"Xvfb did not start"_s;
        return false;
    }
    // A line such as "5\n" becomes ":5".
    m_xDisplay = u":"_s + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    return true;
}

QProcessEnvironment WestonSession::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // WAYLAND_DISPLAY is a bare name that clients resolve inside XDG_RUNTIME_DIR, so both must
    // point at this session.
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
    env.insert(u"WAYLAND_DISPLAY"_s, socketName());
    env.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    return env;
}

QImage WestonSession::screenshot()
{
    // The screenshooter names its file by the second: one folder per shot.
    const QString folder = m_runtime.filePath(u"shot-%1"_s.arg(++m_shots));
    // Each call gets a fresh folder, shot-1, shot-2 and so on, so the PNG found there is this
    // call's.
    QDir().mkpath(folder);
    QProcess shooter;
    shooter.setProcessEnvironment(clientEnvironment());
    shooter.setWorkingDirectory(folder);
    shooter.start(u"weston-screenshooter"_s, QStringList());
    // A timeout or nonzero exit gives a null QImage, as does an empty folder below.
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList files = QDir(folder).entryList({ u"*.png"_s }, QDir::Files);
    // Takes the first PNG in name order; a file that fails to load also gives a null image.
    return files.isEmpty() ? QImage() : QImage(QDir(folder).filePath(files.first()));
}

bool WestonSession::xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // On the headless backend m_xDisplay is empty, so DISPLAY is set to an empty string.
    env.insert(u"DISPLAY"_s, m_xDisplay);
    tool.setProcessEnvironment(env);
    tool.start(u"xdotool"_s, arguments);
    // Success needs the tool to finish within 10 s and exit with 0.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}
