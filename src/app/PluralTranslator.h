#pragma once

class QCoreApplication;

/// The English plural forms ("1 reminder", "3 reminders"): the sources are English, but Qt
/// takes the forms of a `%n` text from a translation only, so the English one is always
/// installed, under the user's own language where one exists.
namespace PluralTranslator {

/// Installs the English translation built into the program; false where it was not built.
bool install(QCoreApplication &app);

} // namespace PluralTranslator
