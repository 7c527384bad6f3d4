#include "integration/PrivateSession.h"

#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kSystemdBinary = QStringLiteral("/usr/lib/systemd/systemd");

// True only when the file opened and every byte was written; a short write gives false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every other process whose environment names this session's bus: what the bus started (a
// Tollo started for a call, whatever that started), wherever it was reparented to.
QList<qint64> processesOfBus(const QString &address)
{
    // Compared against whole NUL-separated entries, so an address that is only a prefix of another
    // does not match.
    const QByteArray needle = "DBUS_SESSION_BUS_ADDRESS=" + address.toUtf8();
    QList<qint64> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Non-numeric entries of /proc are skipped, and so is this process, so it never signals
        // itself.
        if (!number || pid == qint64(::getpid()))
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // Processes that cannot be read, such as those of other users or ones that just ended, are
        // left out.
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(needle))
            result.append(pid);
    }
    return result;
}

bool alive(qint64 pid)
{
    // A zombie has ended; it waits only for its parent.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The stat line reads "pid (comm) state ...". Its state letter sits two characters after the
    // last ')', because comm may itself contain ')'. For "42 (a) b) Z 1", the last ')' is followed
    // by " Z", so +2 lands on 'Z'. An unreadable stat counts as ended.
    return !line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

// Ends what the bus started (a Tollo started for a call, its helpers): they would outlive the
// bus and the test otherwise.
void stopActivated(const QString &address)
{
    // Nothing to stop when start() never read an address.
    if (address.isEmpty())
        return;
    // The list is taken once; a process started after this scan is not signalled.
    const QList<qint64> started = processesOfBus(address);
    // SIGTERM first, then up to 5 s polled every 20 ms, then SIGKILL for whatever is still alive.
    for (const qint64 pid : started)
        ::kill(pid_t(pid), SIGTERM);
    const QDeadlineTimer deadline(5000);
    const auto anyAlive
        = [&started] { return std::any_of(started.cbegin(), started.cend(), alive); };
    while (anyAlive() && !deadline.hasExpired())
        QThread::msleep(20);
    for (const qint64 pid : started) {
        if (alive(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

bool nameHasOwner(const QDBusConnection &connection, const QString &name)
{
    const QDBusReply<bool> reply = connection.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

} // namespace

PrivateSession::PrivateSession() = default;

PrivateSession::~PrivateSession()
{
    stop();
}

std::optional<QString> PrivateSession::systemdUnavailableReason()
{
    if (geteuid() != 0)
        return QStringLiteral("a private systemd user manager needs root (mount namespace)");
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return QStringLiteral("unshare is not installed");
    if (!QFileInfo(kSystemdBinary).isExecutable())
        return QStringLiteral("systemd is not installed");
    if (!QFileInfo(QStringLiteral("/run/systemd")).isDir())
        return QStringLiteral("/run/systemd does not exist to mount over");
    return std::nullopt;
}

bool PrivateSession::onCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

std::optional<QString> PrivateSession::start(Options options)
{
    // This folder is runtimeDir(). It and everything in it goes away when stop() resets m_dir.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tollo-it-XXXXXX"));
    if (!m_dir->isValid())
        return QStringLiteral("no temporary folder");
    // Owner-only access (0700), as the XDG base directory spec expects of $XDG_RUNTIME_DIR.
    QFile::setPermissions(
        runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char *folder : { "services", "home", "config", "data" })
        QDir(runtimeDir()).mkdir(QString::fromLatin1(folder));

    // With Exec=/bin/false the name is activatable, but any activation fails, so the name never
    // gets an owner.
    if (options.activatableNotificationServer
        && !writeFile(
            runtimeDir() + QStringLiteral("/services/org.freedesktop.Notifications.service"),
            "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n"))
        return QStringLiteral("cannot write the service file");

    if (options.activatableTollo) {
        // The service runs the build tree's tollo rather than an installed one.
        const QString exec
            = qEnvironmentVariable("TOLLO_BINARY_DIR") + QStringLiteral("/src/app/tollo");
        const QString service = QStringLiteral("[D-BUS Service]\nName=app.tollo.Tollo\n"
                                               "Exec=%1 --gapplication-service\n")
                                    .arg(exec);
        if (!writeFile(runtimeDir() + QStringLiteral("/services/app.tollo.Tollo.service"),
                service.toUtf8()))
            return QStringLiteral("cannot write the service file");
    }

    // Our own configuration, so that no service of the host is activatable on this bus.
    const QString config = QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <keep_umask/>\n"
        "  <listen>unix:path=%1/bus</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <servicedir>%1/services</servicedir>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n")
                               .arg(runtimeDir());
    const QString configPath = runtimeDir() + QStringLiteral("/bus.conf");
    if (!writeFile(configPath, config.toUtf8()))
        return QStringLiteral("cannot write the bus configuration");

    // Stdout stays readable because --print-address writes the address there, read below. Stderr
    // goes to the log shared with activated processes.
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    // What the bus starts inherits its environment and its stderr.
    m_bus.setProcessEnvironment(environment());
    m_bus.setStandardErrorFile(activatedLog());
    m_bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
            QStringLiteral("--print-address") });
    if (!m_bus.waitForStarted(5000))
        return QStringLiteral("dbus-daemon did not start: ") + m_bus.errorString();
    const QDeadlineTimer deadline(5000);
    // Waits up to 5 s, 100 ms at a time, for a whole first line.
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    // If no line arrived, readLine() gives an empty address and start() fails below.
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_address.isEmpty())
        return QStringLiteral("dbus-daemon printed no address");

    m_controlName = QStringLiteral("session-") + QUuid::createUuid().toString(QUuid::Id128);
    // The connection lives on under m_controlName. startManager() queries through it, and stop()
    // closes it.
    if (!QDBusConnection::connectToBus(m_address, m_controlName).isConnected())
        return QStringLiteral("cannot connect to the private bus");
    if (options.systemd)
        return startManager();
    return std::nullopt;
}

std::optional<QString> PrivateSession::startManager()
{
    if (const auto reason = systemdUnavailableReason())
        return reason;
    // Blocks until no other session holds the lock. It returns at once when this session already
    // holds it.
    takeManagerTurn();
    // Fresh state, as after a reboot: no transient units survive from an earlier manager.
    QDir(runtimeDir() + QStringLiteral("/systemd")).removeRecursively();
    // The manager connects to the session bus only while its dbus.socket and dbus.service run.
    // These stand-ins run without touching $XDG_RUNTIME_DIR/bus, where this session's bus
    // already listens (the distribution's dbus.socket would take that path over).
    const QString userUnits = runtimeDir() + QStringLiteral("/config/systemd/user");
    QDir().mkpath(userUnits + QStringLiteral("/default.target.wants"));
    const bool unitsWritten = writeFile(userUnits + QStringLiteral("/dbus.socket"),
                                  "[Unit]\nDescription=Stand-in for the session bus socket\n"
                                  "[Socket]\nListenStream=%t/stand-in-bus-socket\n")
        && writeFile(userUnits + QStringLiteral("/dbus.service"),
            "[Unit]\nDescription=Stand-in for the session bus\n"
            "[Service]\nExecStart=/bin/sleep infinity\n");
    if (!unitsWritten)
        return QStringLiteral("cannot write the stand-in bus units");
    // Linking both units into default.target.wants has the manager start them, so it connects to
    // the session bus.
    for (const char *unit : { "/dbus.socket", "/dbus.service" })
        QFile::link(userUnits + QLatin1String(unit),
            userUnits + QStringLiteral("/default.target.wants") + QLatin1String(unit));

    QProcessEnvironment managerEnvironment = environment();
    // Delivery services inherit this. A sanitizer build's leak report at exit would turn a
    // delivered notification into a failed unit; leaks are checked where tollo runs directly.
    if (managerEnvironment.contains(QStringLiteral("ASAN_OPTIONS")))
        managerEnvironment.insert(QStringLiteral("ASAN_OPTIONS"),
            managerEnvironment.value(QStringLiteral("ASAN_OPTIONS"))
                + QStringLiteral(":detect_leaks=0"));
    m_manager.setProcessEnvironment(managerEnvironment);
    m_manager.setStandardInputFile(QProcess::nullDevice());
    // Appending keeps the output of every startManager() call in one session in a single log.
    m_manager.setStandardOutputFile(
        runtimeDir() + QStringLiteral("/manager.log"), QIODevice::Append);
    m_manager.setStandardErrorFile(
        runtimeDir() + QStringLiteral("/manager.log"), QIODevice::Append);
    // unshare and the shell each exec, so m_manager's process ends up as systemd itself, and
    // stopManager() ends it directly. The tmpfs over /run/systemd, with a fresh system folder
    // inside, is seen only in the private namespace, leaving the host's /run/systemd untouched.
    m_manager.start(QStringLiteral("unshare"),
        { QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("/bin/sh"), QStringLiteral("-c"),
            QStringLiteral("mount -t tmpfs tmpfs /run/systemd && mkdir /run/systemd/system"
                           " && exec %1 --user")
                .arg(kSystemdBinary) });
    if (!m_manager.waitForStarted(5000))
        return QStringLiteral("unshare did not start: ") + m_manager.errorString();
    const QDeadlineTimer deadline(15000);
    // Polls every 50 ms for up to 15 s. An exited manager or an expired deadline fails with
    // whatever output is readable.
    while (
        !nameHasOwner(QDBusConnection(m_controlName), QStringLiteral("org.freedesktop.systemd1"))) {
        if (m_manager.state() == QProcess::NotRunning)
            return QStringLiteral("systemd --user exited: ")
                + QString::fromUtf8(m_manager.readAll()).trimmed();
        if (deadline.hasExpired())
            return QStringLiteral("systemd --user did not appear on the bus: ")
                + QString::fromUtf8(m_manager.readAll()).trimmed();
        QThread::msleep(50);
    }
    return std::nullopt;
}

void PrivateSession::stopManager()
{
    endProcess(m_manager);
}

void PrivateSession::stop()
{
    // The manager goes first, while its bus still runs. Processes the bus started are found by
    // address before the bus itself ends. The folder is removed after those processes. The lock
    // goes last, so the next session's manager starts only once this one's is gone.
    stopManager();
    if (!m_controlName.isEmpty())
        QDBusConnection::disconnectFromBus(std::exchange(m_controlName, QString()));
    stopActivated(m_address);
    endProcess(m_bus);
    m_dir.reset();
    if (m_managerTurn >= 0)
        ::close(std::exchange(m_managerTurn, -1));
}

void PrivateSession::takeManagerTurn()
{
    // The lock is taken once per session. A later startManager() after stopManager() keeps it, and
    // only stop() releases it.
    if (m_managerTurn >= 0)
        return;
    // Two systemd user managers of one user in one cgroup get in each other's way, also when
    // they belong to two test runs (two build trees, a clone beside the work tree): the session
    // waits for its turn on a lock every run shares. Closed on exec, so no child keeps it.
    const QByteArray path = QDir::tempPath().toLocal8Bit() + "/tollo-systemd-manager.lock";
    // Mode 0666, narrowed by the umask, lets other users' runs open the same file. If a read-write
    // open fails, for instance on a file another user created with a narrower mode, a read-only
    // open still allows flock.
    m_managerTurn = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_managerTurn < 0)
        m_managerTurn = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // With neither open working, the manager runs without a turn.
    if (m_managerTurn < 0)
        return;
    // Retries only after a signal interrupts the wait. Any other error leaves the descriptor open
    // without the lock.
    while (::flock(m_managerTurn, LOCK_EX) != 0 && errno == EINTR) { }
}

QString PrivateSession::busAddress() const
{
    return m_address;
}

QString PrivateSession::runtimeDir() const
{
    // Empty before start() and after stop(), so every derived path is then relative to the root.
    return m_dir ? m_dir->path() : QString();
}

QString PrivateSession::dataHome() const
{
    return runtimeDir() + QStringLiteral("/data");
}

QString PrivateSession::activatedLog() const
{
    return runtimeDir() + QStringLiteral("/activated.log");
}

QString PrivateSession::stateHome() const
{
    return runtimeDir() + QStringLiteral("/state");
}

QProcessEnvironment PrivateSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // The same socket path the bus configuration listens on. environment() is therefore right
    // before the bus has started, as start() needs it to be for m_bus.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=%1/bus").arg(runtimeDir()));
    env.insert(QStringLiteral("HOME"), runtimeDir() + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtimeDir() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("XDG_STATE_HOME"), stateHome());
    return env;
}

QString PrivateSession::storePath() const
{
    return dataHome() + QStringLiteral("/Tollo/reminders.json");
}

bool PrivateSession::writeStore(const ReminderList &reminders) const
{
    const auto bytes = ReminderWriter::encode(reminders);
    // Stops at the first failing step: encoding, making the folder, then writing.
    return bytes && ReminderFile::ensureFolder(storePath())
        && ReminderFile::write(storePath(), *bytes);
}
