#pragma once

#include <QLocale>
#include <QString>

/// Tollo's texts in the user's language, for the window and for the delivery program alike
/// (QtCore only, so a program without widgets loads the same translations).
namespace Translations {

/// The folder holding the compiled translations: `share/tollo/translations` beside an installed
/// program (in `bin/` or `libexec/tollo/`), else the build tree's.
QString directory();

/// Replaces the translations this function installed before with Tollo's and Qt's own for
/// `locale`'s languages. The sources are English, so English needs none (its file may add
/// plural forms). Returns whether a file of Tollo's texts was found for the locale.
bool install(const QLocale &locale);

} // namespace Translations
