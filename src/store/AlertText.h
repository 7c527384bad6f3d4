#pragma once

#include <QString>

/// The title of an alert ahead's notification: "In 15 minutes: Call the plumber".
namespace AlertText {

/// How far ahead, in the largest whole unit (days, hours, else minutes), then the text.
/// Translated through the "AlertText" context of the installed translator.
QString title(int secondsBefore, const QString &text);

} // namespace AlertText
