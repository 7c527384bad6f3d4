#pragma once

#include <QString>

/// A reminder's text as a desktop notification carries it. The notification server draws what it
/// is given, so the text is made safe to draw first: no control characters, its direction kept
/// to itself, and the summary one line of bounded length. The store keeps the text as typed.
namespace NotificationText {

/// The most grapheme clusters (characters as the user sees them) a summary shows, the ellipsis
/// included.
inline constexpr int kMaxSummaryCharacters = 200;
/// The most UTF-16 code units a summary's text holds: a character with hundreds of combining
/// marks counts once above, so this bounds what is sent too.
inline constexpr int kMaxSummaryUnits = 1000;

/// The notification's summary for `title`: NUL and lone surrogates as the row shows them
/// (`ShownText`: U+FFFD), one line (each line break and tab a space), without the other C0 and
/// C1 control characters and DEL, without explicit direction marks that open or close
/// nothing (an override that would run to the end, a stray pop), cut after
/// `kMaxSummaryCharacters` - 1 characters with "…" (on a character's boundary, never within one),
/// and wrapped in FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE, so that its direction neither
/// takes from nor gives to what the server draws around it.
QString summary(const QString &title);

/// The notification's body for `text`: as `summary` filters, but its line breaks stay (as
/// "\n") and it is neither cut nor isolated.
QString body(const QString &text);

} // namespace NotificationText
