/*
 * Loads the store file through PrivateFile, decodes it with ReminderReader and reports every
 * failure as a value rather than an exception. load and loadRecovering share readFile and differ
 * only in whether an undecodable file also yields the entries that can still be read from it.
 * Writes and folder creation pass straight to PrivateFile, and removeLeftovers deletes stale
 * temporaries that interrupted saves left beside the file.
 */
#include "store/ReminderFile.h"

#include "store/PrivateFile.h"
#include "store/StoreLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

QString ReminderFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + u"/Tollo/reminders.json"_s;
}

bool ReminderFile::ensureFolder(const QString &filePath)
{
    return PrivateFile::ensureFolder(QFileInfo(filePath).absolutePath());
}

namespace {

enum class Entries { Drop, Recover };

// A Missing read error maps to LoadError::Missing and any other read error to Unreadable. A decode
// rejection becomes Undecodable, carrying recovered entries only when asked for Recover.
std::variant<ReminderList, ReminderFile::Failure> readFile(const QString &path, Entries entries)
{
    using LoadError = ReminderFile::LoadError;
    auto read = PrivateFile::read(path, PrivateFile::Links::Follow);
    if (const auto *error = std::get_if<PrivateFile::ReadError>(&read))
        return ReminderFile::Failure {
            *error == PrivateFile::ReadError::Missing ? LoadError::Missing : LoadError::Unreadable,
            {}
        };
    // Taken by reference because parseInPlace grows its capacity in place for the parser's
    // padding, so the same bytes are then reused for recovery.
    QByteArray &bytes = std::get<QByteArray>(read);
    std::variant<ReminderList, ReminderReader::Rejection> result
        = ReminderReader::parseInPlace(bytes);
    if (const auto *rejection = std::get_if<ReminderReader::Rejection>(&result)) {
        qCDebug(lcStore) << "cannot decode" << path << "reason" << int(rejection->reason) << "at"
                         << rejection->offset;
        return ReminderFile::Failure { LoadError::Undecodable,
            entries == Entries::Recover ? ReminderReader::recover(bytes) : ReminderList() };
    }
    return std::move(std::get<ReminderList>(result));
}

} // namespace

std::variant<ReminderList, ReminderFile::LoadError> ReminderFile::load(const QString &path)
{
    auto result = readFile(path, Entries::Drop);
    if (const auto *failure = std::get_if<Failure>(&result))
        return failure->error;
    return std::move(std::get<ReminderList>(result));
}

std::variant<ReminderList, ReminderFile::Failure> ReminderFile::loadRecovering(const QString &path)
{
    return readFile(path, Entries::Recover);
}

bool ReminderFile::write(const QString &path, const QByteArray &bytes)
{
    return PrivateFile::write(path, bytes);
}

QStringList ReminderFile::removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + u'.';
    const auto isLeftoverName = [&](const QString &name) {
        // With the default path the prefix "reminders.json." has 15 characters, so only names of
        // exactly 21 characters can match.
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            return false;
        int upper = 0;
        for (const QChar c : QStringView(name).sliced(prefix.size())) {
            if (c >= u'A' && c <= u'Z')
                ++upper;
            else if (c < u'a' || c > u'z')
                return false;
        }
        const bool capitalised = upper == 1 && name.at(prefix.size()).isUpper();
        // For example, "qXzTab" has two capitals and is removed, while "abcdef" (none), "ABCDEF"
        // (six) and "Abcdef" (first only) are kept.
        return upper != 0 && upper != 6 && !capitalised;
    };
    const QDir folder = info.absoluteDir();
    const time_t minuteAgo = ::time(nullptr) - 60;
    QStringList removed;
    for (const QString &name : folder.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!isLeftoverName(name))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat status
        {
        };
        // lstat does not follow a symlink, so a link is never taken for a regular file. The file
        // must belong to the effective user and have been modified at least 60 seconds before the
        // scan.
        if (::lstat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid() || status.st_mtime > minuteAgo)
            continue;
        // A failed unlink is only logged, and its name is left out of the returned list.
        if (::unlink(native.constData()) == 0)
            removed.append(name);
        else
            qCDebug(lcStore) << "cannot remove" << name << qt_error_string(errno);
    }
    if (!removed.isEmpty())
        qCDebug(lcStore) << "removed what interrupted saves left:" << removed;
    return removed;
}
