/*
 * Implements the private-file helpers with POSIX calls where Qt's own would widen the mode, block,
 * or replace a file. Writes go through QSaveFile with an explicit mode and a checked flush.
 * Creation writes a temporary file and hard-links it into place. Reads open without blocking and
 * accept only a regular file. An unreadable file is renamed aside under a time-stamped name, and
 * an existing name is never overwritten. Failures come back as return values, with the reason on
 * lcStore debug lines.
 */
#include "store/PrivateFile.h"

#include "store/StoreLogging.h"
#include "time/TimePoint.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Loops because write() may take only part of the bytes. An interrupted call is retried; an error
// or a write of zero bytes ends with false.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Moves whatever is at `from` (a file, a folder, a pipe, a link itself) without ever replacing
// something at `to`, and without QFile::rename's copying fallback, which would read a pipe or
// an endless device.
bool renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the check for an existing target and the move one step.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    // Only a refused flag (EINVAL or ENOSYS) falls back; EEXIST and every other error is returned
    // with errno as rename left it.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: checked, then renamed.
    struct stat status
    {
    };
    // lstat, not stat, so a dangling link at the target also counts as taken.
    if (::lstat(target.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

} // namespace

bool PrivateFile::ensureFolder(const QString &folder)
{
    // Recurses up to the first existing level, then creates each missing level on the way back
    // down with mode 0700.
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    // The root's absolute path is itself, which ends the recursion there.
    if (parent != folder && !ensureFolder(parent))
        return false;
    // EEXIST is accepted, so a level another process made meanwhile does not count as a failure.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        qCDebug(lcStore) << "cannot create" << folder << qt_error_string(errno);
        return false;
    }
    return true;
}

bool PrivateFile::write(
    const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    // QSaveFile writes into a temporary file beside the path and renames it over the path only on
    // commit(), so a failure leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcStore) << "cannot write" << path << file.errorString();
        return false;
    }
    // QSaveFile would give a new file the umask's mode and keep an old file's mode.
    file.setPermissions(permissions);
    // The bytes sit in QFile's buffer until the flush, and commit() ignores a failed flush: on a
    // full disk it would put an empty or truncated file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        qCDebug(lcStore) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

bool PrivateFile::createIfMissing(const QString &path, const QByteArray &bytes)
{
    // mkostemp replaces the six X's with a unique name and creates the file exclusively; O_CLOEXEC
    // keeps the descriptor out of child processes.
    QByteArray temporary = QFile::encodeName(path) + ".new-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcStore) << "cannot create a file beside" << path << qt_error_string(errno);
        return false;
    }
    // The steps short-circuit in order. fdatasync puts the bytes on disk before the file gets its
    // real name, so nobody finds an empty file at the path.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    ::close(fd);
    // link() never replaces: a file another process made meanwhile wins.
    const bool linked = written
        && (::link(temporary.constData(), QFile::encodeName(path).constData()) == 0
            || errno == EEXIST);
    ::unlink(temporary.constData());
    // EEXIST counts as success because a file is at the path either way. The temporary name is
    // unlinked in every case; after a link the bytes stay reachable through the path.
    return linked;
}

std::variant<QByteArray, PrivateFile::ReadError> PrivateFile::read(const QString &path, Links links)
{
    // O_NONBLOCK makes opening a named pipe with no writer return at once instead of waiting.
    // O_NOCTTY keeps a terminal from becoming the controlling one. O_NOFOLLOW makes a link at the
    // last component fail to open, which is reported as Unreadable.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY
        | (links == Links::DoNotFollow ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        // Only a path with nothing at it is Missing; every other failure, a refused link included,
        // is Unreadable.
        if (errno == ENOENT)
            return ReadError::Missing;
        qCDebug(lcStore) << "cannot read" << path << qt_error_string(errno);
        return ReadError::Unreadable;
    }
    struct stat status
    {
    };
    // fstat checks the descriptor already open, the very file that will be read, rather than
    // looking the path up again.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        qCDebug(lcStore) << "not a regular file" << path;
        return ReadError::Unreadable;
    }
    QFile file;
    // With AutoCloseHandle the QFile owns the descriptor and closes it when it goes out of scope;
    // only a failed open leaves the close to this code.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        qCDebug(lcStore) << "cannot read" << path << file.errorString();
        return ReadError::Unreadable;
    }
    QByteArray bytes = file.readAll();
    // The error check tells a read that failed apart from an empty file, which is returned as zero
    // bytes.
    if (file.error() != QFileDevice::NoError) {
        qCDebug(lcStore) << "cannot read" << path << file.errorString();
        return ReadError::Unreadable;
    }
    return bytes;
}

std::optional<QString> PrivateFile::keepAside(const QString &path, double unixSeconds)
{
    // exists() follows links, so a dangling link is checked separately; only when neither is there
    // does it succeed with an empty name.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(
        TimePoints::saturatingTruncate(std::floor(unixSeconds)), Qt::UTC);
    // A time QDateTime cannot hold gives an invalid value, and the stamp reads "unknown".
    const QString stamp = when.isValid() ? when.toString(u"yyyyMMdd'T'HHmmss'Z'"_s) : u"unknown"_s;
    const QString base = path + u".unreadable-"_s + stamp;
    // Tries the base name, then base-2 up to base-999. Taken names are skipped, and an EEXIST from
    // the rename (the name appeared in between) moves on to the next one. Any other error stops at
    // once, and running out of names also gives nullopt.
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? base : base + u'-' + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (renameWithoutReplacing(path, target))
            return target;
        if (errno != EEXIST) {
            qCDebug(lcStore) << "cannot keep" << path << "aside as" << target
                             << qt_error_string(errno);
            return std::nullopt;
        }
    }
    return std::nullopt;
}
