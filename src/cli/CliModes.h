#pragma once

#include <optional>

/// Exit codes of the command line modes (`tollo add`, `list`, `cancel`, `export`, `import`).
namespace CliExit {
inline constexpr int kDone = 0;
/// The store could not be read or written, Tollo did not answer, a file could not be written.
inline constexpr int kFailed = 1;
/// Wrong arguments, or a reminder refused: no time, a time passed, an empty text, a text with
/// control characters, a repeat rule Tollo cannot follow.
inline constexpr int kUsage = 2;
/// No reminder's id begins so, or more than one does.
inline constexpr int kNoSuchReminder = 3;
/// A file to import was refused (unreadable, too large, not iCalendar, a line libical cannot
/// read, a control character): nothing was imported.
inline constexpr int kFileRefused = 4;
} // namespace CliExit

/// Runs a command line mode when argv[1] names one (`add`, `list`, `cancel`, `export`,
/// `import`), without a display, and returns its exit code; nothing otherwise. Where a Tollo
/// runs, the change goes to it over D-Bus (`app.tollo.Tollo1`); otherwise to the store file,
/// under the store's lock.
std::optional<int> runCliMode(int argc, char *argv[]);
