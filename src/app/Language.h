#pragma once

#include <QLocale>

/// The user's language and formats for the whole application, decided once before the first
/// view is built.
namespace Language {

/// Loads Tollo's and Qt's translations for `messages`, mirrors the layout for a right-to-left
/// language and makes the format locale (the one the clock and rows are formatted in, from
/// `TimeContext::system()`) Qt's default, so the date field agrees with them.
void apply(const QLocale &messages);

/// The Qt locale for an ICU locale name ("de_DE", "en_US_POSIX"; "en_US_POSIX" is Qt's "C").
QLocale formatLocale(const QByteArray &icuName);

} // namespace Language
