#pragma once

#include "store/Reminder.h"
#include "store/ReminderReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

/// The store file: its location, its whole-file reads (through `ReminderReader`) and atomic
/// writes, and what interrupted writes left. Every operation reports failure as a value and logs
/// nothing but debug output.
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

    /// Creates the folder that holds `filePath`, each missing level private to the user (0700).
    /// An existing folder is left as it is.
    static bool ensureFolder(const QString &filePath);

    /// Reads and decodes the file at `path`. The file is only read, never modified.
    static std::variant<ReminderList, LoadError> load(const QString &path);

    /// A load that gave no list, with the entries that could be brought back.
    struct Failure
    {
        LoadError error;
        /// The whole entries of an undecodable file (`ReminderReader::recover`), else none.
        ReminderList recovered;
    };

    /// `load()`, with what an undecodable file still holds where it fails.
    static std::variant<ReminderList, Failure> loadRecovering(const QString &path);

    /// Writes `bytes` atomically to `path` (temporary file, then rename), mode 0600.
    static bool write(const QString &path, const QByteArray &bytes);

    /// Removes what interrupted atomic writes of `path` left in its folder: our own regular
    /// files named as QSaveFile names its temporaries (`reminders.json.` and six ASCII letters)
    /// and untouched for a minute, so that a save in flight elsewhere keeps its file. Names
    /// whose letters read as a word ("backup", "BACKUP", "Backup") are left alone: they may be
    /// a copy the user made. Returns the names removed.
    static QStringList removeLeftovers(const QString &path);
};
