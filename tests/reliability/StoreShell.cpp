/*
 * Runs the store worker in shell mode as a child process and talks to it one line at a time over
 * stdin and stdout. start() must come first: it makes the mount point inside a temporary folder
 * and launches the worker, through unshare on a private tmpfs when namespaceUnavailableReason()
 * allows it, or directly otherwise. It then uses list() as a handshake. Every path the test
 * inspects goes through mountView(), which switches on the mode chosen in start(). fill(),
 * unfill() and setReadOnly() then cause disk faults under the running worker.
 */
#include "StoreShell.h"

#include "store/ReminderFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// True only if the program exits normally with code 0 within 10 s; a timeout counts as failure.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

StoreShell::StoreShell() = default;

// Kills a worker still running, for example when a test fails before quit(), so no child outlives
// the test.
StoreShell::~StoreShell()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<QString> StoreShell::namespaceUnavailableReason()
{
    // Root is checked first, because without it the tools below would be found but could not
    // mount.
    if (geteuid() != 0)
        return u"a private mount namespace with a tmpfs needs root"_s;
    for (const QString &tool : { u"unshare"_s, u"nsenter"_s, u"mount"_s }) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + u" is not installed"_s;
    }
    return std::nullopt;
}

std::optional<QString> StoreShell::start(int sizeKiB)
{
    if (!m_dir.isValid())
        return u"no temporary folder"_s;
    m_mountPoint = m_dir.filePath(u"data"_s);
    if (!QDir().mkpath(m_mountPoint))
        return u"cannot create the mount point"_s;
    const QString worker = qEnvironmentVariable("TOLLO_STORE_WORKER");
    if (!QFileInfo(worker).isExecutable())
        return u"no store worker at "_s + worker;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Decided once here; mountView(), fill() and setReadOnly() all branch on it afterwards.
    m_namespaced = !namespaceUnavailableReason();
    const QString file = m_mountPoint + u"/Tollo/reminders.json"_s;
    // The values go in as positional parameters $1 to $4 after the name "sh", so paths with spaces
    // are never split by the script. Because unshare and then exec replace one another, the
    // QProcess pid ends up being the worker's own pid, which mountView() and setReadOnly() rely
    // on.
    if (m_namespaced) {
        // The store creates its folder "Tollo" on the fresh tmpfs.
        m_process.start(u"unshare"_s,
            { u"--mount"_s, u"--propagation"_s, u"private"_s, u"/bin/sh"_s, u"-c"_s,
                u"mount -t tmpfs -o size=\"$1\"k,mode=0700 tmpfs \"$2\" && exec \"$3\" shell \"$4\""_s,
                u"sh"_s, QString::number(sizeKiB), m_mountPoint, worker, file });
    } else {
        m_process.start(worker, { u"shell"_s, file });
    }
    if (!m_process.waitForStarted(5000))
        return u"the worker did not start: "_s + m_process.errorString();
    // The first answer also proves the mount is in place and the store was built.
    if (!list())
        return u"the worker did not answer"_s;
    if (!QFileInfo(folder()).isDir())
        return u"the data folder is not visible at "_s + folder();
    return std::nullopt;
}

// Waits up to 10 s, in 100 ms steps, for one whole answer line, and returns early if the worker
// exits.
QString StoreShell::command(const QString &line)
{
    if (m_process.state() != QProcess::Running)
        return {};
    m_process.write(line.toUtf8() + '\n');
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return {};
        m_process.waitForReadyRead(100);
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

std::optional<ReminderList> StoreShell::list()
{
    const QString answer = command(u"list"_s);
    // A missing or different prefix, including the empty string from a timeout, means no answer.
    if (!answer.startsWith(u"list "_s))
        return std::nullopt;
    return ReminderReader::decode(QByteArray::fromBase64(answer.mid(5).toLatin1()));
}

int StoreShell::quit()
{
    m_process.write("quit\n");
    // Returns -1 on a timeout or a crash.
    if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

// The tmpfs exists only in the worker's namespace, so it is reached through the worker's root. For
// example, pid 4242 and mount point /tmp/x/data give /proc/4242/root/tmp/x/data.
QString StoreShell::mountView() const
{
    if (!m_namespaced)
        return m_mountPoint;
    return u"/proc/%1/root%2"_s.arg(m_process.processId()).arg(m_mountPoint);
}

QString StoreShell::folder() const
{
    return mountView() + u"/Tollo"_s;
}

QString StoreShell::file() const
{
    return folder() + u"/reminders.json"_s;
}

bool StoreShell::fill()
{
    if (!m_namespaced)
        return false;
    const QByteArray path = QFile::encodeName(mountView() + u"/filler"_s);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Zeroed once and only read from, so the same buffer serves every write.
    static const char block[4096] = {};
    bool full = false;
    // Whole pages first, then single bytes into whatever the last page has left.
    for (size_t chunk : { sizeof block, size_t(1) }) {
        for (;;) {
            const ssize_t written = ::write(fd, block, chunk);
            // A short write still counts as progress; the next call then reports what space is
            // left.
            if (written > 0)
                continue;
            // Overwritten on each pass, so only the 1-byte pass decides the result. A zero return
            // or any error other than ENOSPC leaves it false.
            full = written < 0 && errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return full;
}

void StoreShell::unfill()
{
    QFile::remove(mountView() + u"/filler"_s);
}

bool StoreShell::setReadOnly(bool readOnly)
{
    // Without the namespace the folder's mode switches between owner rwx and owner r-x.
    if (!m_namespaced) {
        const QFileDevice::Permissions owner
            = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner;
        return QFile::setPermissions(folder(),
            readOnly ? owner & ~QFileDevice::Permissions(QFileDevice::WriteOwner) : owner);
    }
    // Enters the worker's mount namespace by its pid and remounts the tmpfs in place, so the
    // worker's open view changes immediately.
    return run(u"nsenter"_s,
        { u"--mount=/proc/%1/ns/mnt"_s.arg(m_process.processId()), u"mount"_s, u"-o"_s,
            readOnly ? u"remount,ro"_s : u"remount,rw"_s, m_mountPoint });
}
