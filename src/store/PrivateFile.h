#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>
#include <variant>

/// Files that belong to the user alone (the store file, the delivery journal, the login entry):
/// explicit modes whatever the umask, atomic replacement, reads that never block or follow into
/// devices, and keeping an unreadable file aside instead of overwriting it. Failures are values
/// and debug lines, never shown to the user.
namespace PrivateFile {

/// Read and write for the owner alone (0600).
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner
    | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

/// Creates the missing levels of `folder` with mode 0700, whatever the umask says; levels that
/// exist are left as they are. Returns whether `folder` is a folder afterwards.
bool ensureFolder(const QString &folder);

/// Replaces the file at `path` with `bytes` atomically (a temporary file named `<name>.` and six
/// letters, then a rename), with `permissions` whatever the umask or an older file said. Fails
/// rather than putting a short file in place (a full disk).
bool write(const QString &path, const QByteArray &bytes,
    QFileDevice::Permissions permissions = kOwnerOnly);

/// Creates the file at `path` holding `bytes` (0600, synced) unless something is there already,
/// which is never replaced. True when a file is at `path` afterwards, whoever made it.
bool createIfMissing(const QString &path, const QByteArray &bytes);

/// Why a read gave no bytes.
enum class ReadError {
    /// Nothing is at the path.
    Missing,
    /// Something is there, but no regular file that could be read.
    Unreadable,
};
/// Whether a read follows a symbolic link at the path itself.
enum class Links { Follow, DoNotFollow };

/// The whole file at `path`, if it is a regular file that can be read. Opened without blocking
/// and checked before reading: a named pipe in its place would hold the caller forever, and a
/// link to a device such as /dev/zero would never end.
std::variant<QByteArray, ReadError> read(const QString &path, Links links);

/// Moves the file at `path` aside to `<path>.unreadable-<UTC time>` (with a counter when that
/// name is taken, so no earlier kept file is ever replaced). Returns the new name. Succeeds with
/// an empty name when there is no file to keep.
std::optional<QString> keepAside(const QString &path, double unixSeconds);

} // namespace PrivateFile
