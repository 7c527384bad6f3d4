/*
 * Keeps a text file whose first line is a magic prefix plus creation milliseconds and whose other
 * lines are reminder ids in canonical UUID form. parse rejects the whole file on any malformed
 * line, and read then keeps it aside and creates a fresh one, reading again once. Locking is a
 * nonblocking flock on a sibling .lock file, retried by timer. append adds lines in one O_APPEND
 * write, while prune and remove rewrite the whole file through rewriteKeeping.
 */
#include "delivery/DeliveryJournal.h"

#include "delivery/CentersLogging.h"
#include "store/PrivateFile.h"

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
// The bounded whenLocked subtracts this from waitMs on each retry: waitMs 25 goes 25, 15, 5, -5,
// so four attempts at about 0, 10, 20 and 30 ms before gaveUp.
constexpr int kRetryMs = 10;

bool isHex(char c)
{
    // Only upper-case letters count, so a lower-case id line makes the whole parse fail.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The canonical id text: 8-4-4-4-12 upper-case hexadecimal digits (the nil UUID included).
bool isIdLine(QByteArrayView line)
{
    // 36 is 32 hex digits plus the four dashes at offsets 8, 13, 18 and 23.
    if (line.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? line[i] != '-' : !isHex(line[i]))
            return false;
    }
    return true;
}

struct Parsed
{
    DeliveryJournal::Contents contents;
    QByteArray header;
    QList<QByteArray> lines;
};

std::optional<Parsed> parse(const QByteArray &bytes)
{
    // An empty file, or one whose last line lacks its newline, is treated as unparseable.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    // Chopping the final newline before splitting avoids a trailing empty element; a header-only
    // file leaves lines empty after takeFirst.
    QList<QByteArray> lines = bytes.chopped(1).split('\n');
    const QByteArray header = lines.takeFirst();
    if (!header.startsWith(kMagic))
        return std::nullopt;
    // sizeof kMagic counts the terminating NUL, hence the minus one.
    const QByteArray millis = header.mid(qsizetype(sizeof kMagic) - 1);
    bool ok = false;
    const qint64 since = millis.toLongLong(&ok);
    // The round trip through QByteArray::number accepts only the canonical decimal form, so "0123"
    // fails because it prints back as "123".
    if (!ok || since < 0 || millis.startsWith('+') || millis != QByteArray::number(since))
        return std::nullopt;
    Parsed parsed;
    // Milliseconds to seconds: a header ending in 1500 gives 1.5.
    parsed.contents.sinceUnixSeconds = double(since) / 1000.0;
    parsed.contents.ids.reserve(lines.size());
    for (const QByteArray &line : lines) {
        if (!isIdLine(line))
            return std::nullopt;
        // Duplicate lines collapse in the set, while parsed.lines keeps every line for
        // rewriteKeeping.
        parsed.contents.ids.insert(QString::fromLatin1(line));
    }
    parsed.header = header;
    parsed.lines = std::move(lines);
    return parsed;
}

} // namespace

DeliveryJournal::Lock::Lock(int fd)
    : m_fd(fd)
{ }

DeliveryJournal::Lock::~Lock()
{
    // An fd of -1 marks a lock granted without a lock file, so nothing is closed.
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
    // The result is not checked: if the folder is missing, open fails below and a lock with fd -1
    // is granted.
    PrivateFile::ensureFolder(QFileInfo(m_path).absolutePath());
    const int fd = ::open(QFile::encodeName(m_path + u".lock"_s).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        qCDebug(lcCenters) << "no lock file for" << m_path << qt_error_string(errno);
        return std::make_shared<Lock>(-1);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // Only contention or an interrupted call means wait; any other flock error grants a lock
        // that holds nothing, as a missing lock file does.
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
    // The retry copies the journal (just its path), so it does not depend on this object living
    // on.
    QTimer::singleShot(kRetryMs, context, [journal = *this, context, locked = std::move(locked)] {
        journal.whenLocked(context, locked);
    });
}

void DeliveryJournal::whenLocked(QObject *context, int waitMs,
    std::function<void(std::shared_ptr<Lock>)> locked, std::function<void()> gaveUp) const
{
    if (auto lock = tryLock())
        return locked(std::move(*lock));
    if (waitMs <= 0)
        return gaveUp();
    QTimer::singleShot(kRetryMs, context,
        [journal = *this, context, waitMs, locked = std::move(locked),
            gaveUp = std::move(gaveUp)]() mutable {
            journal.whenLocked(context, waitMs - kRetryMs, std::move(locked), std::move(gaveUp));
        });
}

std::optional<DeliveryJournal::Contents> DeliveryJournal::read(double nowUnixSeconds) const
{
    // At most two passes: the first reads an existing journal, the second the one just created,
    // which is why fresh is set only when attempt is 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto raw = PrivateFile::read(m_path, PrivateFile::Links::DoNotFollow);
        if (const auto *bytes = std::get_if<QByteArray>(&raw)) {
            if (auto parsed = parse(*bytes)) {
                parsed->contents.fresh = attempt > 0;
                return std::move(parsed->contents);
            }
        }
        // Unparseable bytes, or a read PrivateFile reports as Unreadable, are kept aside first;
        // other read errors go straight to creating.
        if (std::get_if<QByteArray>(&raw)
            || std::get<PrivateFile::ReadError>(raw) == PrivateFile::ReadError::Unreadable) {
            // Counting it as empty would show every recent reminder again: only reminders due
            // from now on are measured against the fresh journal.
            const auto kept = PrivateFile::keepAside(m_path, nowUnixSeconds);
            if (!kept)
                return std::nullopt;
            qCDebug(lcCenters) << "kept the unreadable journal aside as" << *kept;
        }
        // Failing to create ends the read with nothing; otherwise the next pass reads the file now
        // in place.
        if (!create(nowUnixSeconds))
            return std::nullopt;
    }
    // Reached when the second pass still finds no parseable journal.
    return std::nullopt;
}

bool DeliveryJournal::create(double nowUnixSeconds) const
{
    if (!PrivateFile::ensureFolder(QFileInfo(m_path).absolutePath()))
        return false;
    // floor keeps the recorded time at or before now: 12.3456 s becomes 12345 ms.
    const qint64 millis = qint64(std::floor(nowUnixSeconds * 1000.0));
    // Never replaces: a journal another process made meanwhile wins.
    return PrivateFile::createIfMissing(m_path, kMagic + QByteArray::number(millis) + '\n');
}

bool DeliveryJournal::append(const QStringList &ids) const
{
    if (ids.isEmpty())
        return true;
    QByteArray lines;
    // 37 bytes per line: a 36-character id and its newline.
    lines.reserve(ids.size() * 37);
    for (const QString &id : ids)
        lines += id.toLatin1() + '\n';
    // Without O_CREAT, appending to a missing journal fails rather than making a file with no
    // header, which parse would reject.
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
    // A partial write counts as failure too.
    if (written != lines.size()) {
        qCDebug(lcCenters) << "cannot append to" << m_path << qt_error_string(errno);
        return false;
    }
    return true;
}

bool DeliveryJournal::prune(const QSet<QString> &keep) const
{
    // Unlike remove, prune takes the lock itself and returns false at once when another process
    // holds it; the lock is released as this function returns.
    const auto lock = tryLock();
    if (!lock)
        return false;
    return rewriteKeeping([&keep](const QString &id) { return keep.contains(id); });
}

bool DeliveryJournal::remove(const QSet<QString> &drop) const
{
    // A missing journal has nothing to drop, so this counts as success.
    if (!QFileInfo::exists(m_path))
        return true;
    return rewriteKeeping([&drop](const QString &id) { return !drop.contains(id); });
}

bool DeliveryJournal::rewriteKeeping(const std::function<bool(const QString &)> &keep) const
{
    const auto raw = PrivateFile::read(m_path, PrivateFile::Links::DoNotFollow);
    const auto *bytes = std::get_if<QByteArray>(&raw);
    // An unreadable or malformed journal is left untouched and reported as false.
    if (!bytes)
        return false;
    const auto parsed = parse(*bytes);
    if (!parsed)
        return false;
    // The header is copied as read, so the journal's since-time survives a rewrite.
    QByteArray kept = parsed->header + '\n';
    bool dropped = false;
    for (const QByteArray &line : parsed->lines) {
        if (keep(QString::fromLatin1(line)))
            kept += line + '\n';
        else
            dropped = true;
    }
    // When nothing is dropped the file is not rewritten at all.
    if (!dropped)
        return true;
    return PrivateFile::write(m_path, kept);
}
