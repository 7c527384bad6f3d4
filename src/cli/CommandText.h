#pragma once

#include <QString>

/// Checks of a reminder's text that comes from outside the window (an argument, a D-Bus call, a
/// file) and the form in which the command line prints one.
namespace CommandText {

/// Whether `text` holds a control character (C0 but the tab, DEL, C1): iCalendar cannot carry
/// them, and printed to a terminal they would be taken as its commands.
bool hasControlCharacters(const QString &text);

/// `text` as one line that is safe to print to a terminal: each control character (a line break
/// and a tab too) and each lone surrogate becomes U+FFFD.
QString printable(const QString &text);

} // namespace CommandText
