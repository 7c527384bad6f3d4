#pragma once

#include <QString>

/// A reminder's text as it is drawn and as a notification carries it.
namespace ShownText {

/// `text` with each U+0000 and each lone surrogate replaced by U+FFFD, the replacement
/// character: what the row draws for a lone surrogate, and the only form a D-Bus string or a
/// command-line argument can carry. Every other character stays.
QString of(const QString &text);

} // namespace ShownText
