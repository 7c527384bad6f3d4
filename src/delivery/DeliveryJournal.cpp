#include "delivery/DeliveryJournal.h"

#include "store/ReminderFile.h"
#include "delivery/CentersLogging.h"
#include "delivery/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// First line: the format's name, its version and the journal's creation in Unix milliseconds.
constexpr char kMagic[] = "tollo-delivered 1 ";
constexpr int kRetryMs = 10;

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The canonical id text: 8-4-4-4-12 upper-case hexadecimal digits (the nil UUID included).
bool isIdLine(QByteArrayView line)
{
    if (line.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? line[i] != '-' : !isHex(line[i]))
            return false;
    }
    return true;
}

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

// Writes `bytes` to a new private file beside `path` and returns its name.
std::optional<QByteArray> writeTemporary(const QString &path, const QByteArray &bytes)
{
    QByteArray name = QFile::encodeName(path) + ".new-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcCenters) << "cannot create a file beside" << path << qt_error_string(errno);
        return std::nullopt;
    }
    const bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(name.constData());
        return std::nullopt;
    }
    return name;
}

struct Parsed
{
    DeliveryJournal::Contents contents;
    QByteArray header;
    QList<QByteArray> lines;
};

std::optional<Parsed> parse(const QByteArray &bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.chopped(1).split('\n');
    const QByteArray header = lines.takeFirst();
    if (!header.startsWith(kMagic))
        return std::nullopt;
    const QByteArray millis = header.mid(qsizetype(sizeof kMagic) - 1);
    bool ok = false;
    const qint64 since = millis.toLongLong(&ok);
    if (!ok || since < 0 || millis.startsWith('+') || millis != QByteArray::number(since))
        return std::nullopt;
    Parsed parsed;
    parsed.contents.sinceUnixSeconds = double(since) / 1000.0;
    parsed.contents.ids.reserve(lines.size());
    for (const QByteArray &line : lines) {
        if (!isIdLine(line))
            return std::nullopt;
        parsed.contents.ids.insert(QString::fromLatin1(line));
    }
    parsed.header = header;
    parsed.lines = std::move(lines);
    return parsed;
}

enum class Raw { Missing, Unreadable };

// The whole file, if it is a regular file that can be read.
std::variant<QByteArray, Raw> readRaw(const QString &path)
{
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Raw::Missing : Raw::Unreadable;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Raw::Unreadable;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Raw::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Raw::Unreadable;
    return bytes;
}

} // namespace

DeliveryJournal::Lock::Lock(int fd)
    : m_fd(fd)
{ }

DeliveryJournal::Lock::~Lock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the flock
}

DeliveryJournal::DeliveryJournal(QString path)
    : m_path(std::move(path))
{ }

QString DeliveryJournal::defaultPath()
{
    // Qt 6.4 knows no state location; the XDG rule: an absolute $XDG_STATE_HOME, else the default.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/Tollo/delivered"_s;
}

std::optional<std::shared_ptr<DeliveryJournal::Lock>> DeliveryJournal::tryLock() const
{
    ensurePrivateFolder(QFileInfo(m_path).absolutePath());
    const int fd = ::open(QFile::encodeName(m_path + u".lock"_s).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        qCDebug(lcCenters) << "no lock file for" << m_path << qt_error_string(errno);
        return std::make_shared<Lock>(-1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK || error == EINTR)
            return std::nullopt;
        qCDebug(lcCenters) << "cannot lock" << m_path << qt_error_string(error);
        return std::make_shared<Lock>(-1);
    }
    return std::make_shared<Lock>(fd);
}

void DeliveryJournal::whenLocked(
    QObject *context, std::function<void(std::shared_ptr<Lock>)> locked) const
{
    if (auto lock = tryLock())
        return locked(std::move(*lock));
    QTimer::singleShot(kRetryMs, context, [journal = *this, context, locked = std::move(locked)] {
        journal.whenLocked(context, locked);
    });
}

std::optional<DeliveryJournal::Contents> DeliveryJournal::read(double nowUnixSeconds) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto raw = readRaw(m_path);
        if (const auto *bytes = std::get_if<QByteArray>(&raw)) {
            if (auto parsed = parse(*bytes)) {
                parsed->contents.fresh = attempt > 0;
                return std::move(parsed->contents);
            }
        }
        if (std::get_if<QByteArray>(&raw) || std::get<Raw>(raw) == Raw::Unreadable) {
            // Counting it as empty would show every recent reminder again: only reminders due
            // from now on are measured against the fresh journal.
            const auto kept = ReminderFile::keepAside(m_path, nowUnixSeconds);
            if (!kept)
                return std::nullopt;
            qCDebug(lcCenters) << "kept the unreadable journal aside as" << *kept;
        }
        if (!create(nowUnixSeconds))
            return std::nullopt;
    }
    return std::nullopt;
}

bool DeliveryJournal::create(double nowUnixSeconds) const
{
    if (!ensurePrivateFolder(QFileInfo(m_path).absolutePath()))
        return false;
    const qint64 millis = qint64(std::floor(nowUnixSeconds * 1000.0));
    const auto temporary = writeTemporary(m_path, kMagic + QByteArray::number(millis) + '\n');
    if (!temporary)
        return false;
    // link() never replaces: a journal another process made meanwhile wins.
    const bool linked = ::link(temporary->constData(), QFile::encodeName(m_path).constData()) == 0
        || errno == EEXIST;
    ::unlink(temporary->constData());
    return linked;
}

bool DeliveryJournal::append(const QStringList &ids) const
{
    if (ids.isEmpty())
        return true;
    QByteArray lines;
    lines.reserve(ids.size() * 37);
    for (const QString &id : ids)
        lines += id.toLatin1() + '\n';
    const int fd = ::open(
        QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcCenters) << "cannot open" << m_path << qt_error_string(errno);
        return false;
    }
    // One write: lines appended by deliveries at the same moment never interleave.
    ssize_t written;
    do
        written = ::write(fd, lines.constData(), size_t(lines.size()));
    while (written < 0 && errno == EINTR);
    ::close(fd);
    if (written != lines.size()) {
        qCDebug(lcCenters) << "cannot append to" << m_path << qt_error_string(errno);
        return false;
    }
    return true;
}

bool DeliveryJournal::prune(const QSet<QString> &keep) const
{
    const auto lock = tryLock();
    if (!lock)
        return false;
    const auto raw = readRaw(m_path);
    const auto *bytes = std::get_if<QByteArray>(&raw);
    if (!bytes)
        return false;
    const auto parsed = parse(*bytes);
    if (!parsed)
        return false;
    QByteArray kept = parsed->header + '\n';
    bool dropped = false;
    for (const QByteArray &line : parsed->lines) {
        if (keep.contains(QString::fromLatin1(line)))
            kept += line + '\n';
        else
            dropped = true;
    }
    if (!dropped)
        return true;
    const auto temporary = writeTemporary(m_path, kept);
    if (!temporary)
        return false;
    if (::rename(temporary->constData(), QFile::encodeName(m_path).constData()) != 0) {
        qCDebug(lcCenters) << "cannot replace" << m_path << qt_error_string(errno);
        ::unlink(temporary->constData());
        return false;
    }
    return true;
}
