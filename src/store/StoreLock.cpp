#include "store/StoreLock.h"

#include "store/StoreLogging.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Locks this process holds, by folder: a second `flock` on another descriptor of the same
// folder would wait for the first one.
QHash<QString, int> &heldHere()
{
    static QHash<QString, int> held;
    return held;
}

} // namespace

StoreLock::StoreLock(const QString &storePath, std::chrono::milliseconds bound)
    : m_folder(QFileInfo(storePath).absolutePath())
{
    auto &held = heldHere();
    if (auto it = held.find(m_folder); it != held.end()) {
        ++*it;
        m_counted = true;
        m_held = true;
        return;
    }
    m_fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        // A folder that does not exist yet or cannot be read: nobody else can hold it either.
        m_held = true;
        return;
    }
    const QDeadlineTimer deadline(bound);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: nobody else can hold it either.
            qCDebug(lcStore) << "cannot lock" << m_folder << qt_error_string(errno);
            m_held = true;
            break;
        }
        if (deadline.hasExpired()) {
            qCWarning(lcStore) << "the store in" << m_folder << "stayed locked by another process";
            break;
        }
        QThread::msleep(5);
    }
    if (m_held) {
        held.insert(m_folder, 1);
        m_counted = true;
    }
}

StoreLock::~StoreLock()
{
    if (m_counted) {
        auto &held = heldHere();
        if (auto it = held.find(m_folder); it != held.end() && --*it == 0)
            held.erase(it);
    }
    if (m_fd >= 0)
        ::close(m_fd); // releases the flock
}
