#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

/// The store file: its location, its exact compact JSON format and its whole-file reads and
/// atomic writes. Every operation reports failure as a value and logs nothing but debug output.
class ReminderFile
{
public:
    /// Why a load produced no list.
    enum class LoadError {
        /// There is no file (first start). Nothing to keep.
        Missing,
        /// The file exists but could not be read (permissions, a folder in its place).
        Unreadable,
        /// The bytes are not a valid store document. The whole file is rejected.
        Undecodable,
    };

    /// `$XDG_DATA_HOME/Tollo/reminders.json` (default `~/.local/share`). Computes only.
    static QString defaultPath();

    /// Creates the folder that holds `filePath`, the last level private to the user (0700),
    /// missing intermediate levels with default modes. An existing folder is left as it is.
    static bool ensureFolder(const QString &filePath);

    /// Why bytes are not a store document.
    struct Rejection
    {
        enum class Reason {
            NotJson,
            NotAnArray,
            NotAnObject,
            MissingMember,
            DuplicateMember,
            WrongType,
            BadId,
            DateOutOfRange,
            TooDeep,
        };
        Reason reason;
        /// Byte offset of the opening quote of the repeated name for DuplicateMember, else -1.
        qsizetype offset = -1;
    };

    /// Decodes a whole document: an RFC 8259 JSON text (a leading byte order mark skipped) that
    /// is an array of objects, each with exactly one "id" (RFC 4122 text, either case, no
    /// braces), "text" (string) and "date" (number within a double's range; 1e-400 reads as 0).
    /// A repeating reminder also has "repeat" (a recurrence rule) and "zone" (an IANA zone name),
    /// both strings; where either is missing, empty, repeated or not a string the reminder is
    /// read one-shot (and logged), never the file rejected. Other members are ignored whatever
    /// they hold, within a nesting depth of 1024. Nothing partial is returned.
    static std::variant<ReminderList, Rejection> parse(QByteArrayView bytes);

    /// `parse()` without the reason.
    static std::optional<ReminderList> decode(QByteArrayView bytes);

    /// Encodes the list compactly: `[{"id":"UPPER-UUID","text":"...","date":123.5}]`, a
    /// repeating reminder followed by `,"repeat":"FREQ=DAILY","zone":"Europe/Berlin"`, with the
    /// solidus written as `\/`, no whitespace and no trailing newline. Fails (nothing) only for
    /// a date that is not finite, which no JSON number can hold.
    static std::optional<QByteArray> encode(const ReminderList &reminders);

    /// Reads and decodes the file at `path`. The file is only read, never modified.
    static std::variant<ReminderList, LoadError> load(const QString &path);

    /// Writes `bytes` atomically to `path` (temporary file, then rename), mode 0600.
    static bool write(const QString &path, const QByteArray &bytes);

    /// Removes what interrupted atomic writes of `path` left in its folder: our own regular
    /// files named as QSaveFile names its temporaries (`reminders.json.` and six ASCII letters)
    /// and untouched for a minute, so that a save in flight elsewhere keeps its file. Names
    /// whose letters read as a word ("backup", "BACKUP", "Backup") are left alone: they may be
    /// a copy the user made. Returns the names removed.
    static QStringList removeLeftovers(const QString &path);

    /// Moves the file at `path` aside to `<path>.unreadable-<UTC time>` (with a counter when
    /// that name is taken, so no earlier kept file is ever replaced). Returns the new name.
    /// Succeeds with an empty name when there is no file to keep.
    static std::optional<QString> keepAside(const QString &path, double unixSeconds);
};
