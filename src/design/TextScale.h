#pragma once

#include <QtGlobal>
#include <optional>

/// How much larger than designed the application's text is drawn: the desktop's text scaling.
/// Every face and text size of the design goes through pixels(), so at a factor of 1 each is
/// exactly its designed size.
namespace TextScale {

/// The factor in effect; 1 until setFactor() is called.
qreal factor();
/// Sets the factor for the views built from now on; limited to fromDesktop()'s range.
void setFactor(qreal factor);

/// A designed size in logical pixels at the factor in effect.
qreal pixels(qreal designed);
/// The same, rounded to whole pixels and never below 1 (for QFont::setPixelSize).
int wholePixels(qreal designed);

/// The factor the desktop asks for: GNOME's `text-scaling-factor` wherever it is known, else
/// the font resolution (KDE's font DPI, X11's Xft.dpi) over the standard 96. Unknown, not a
/// number or outside what GNOME itself offers (0.5 to 3): ignored. Neither known: 1.
qreal fromDesktop(std::optional<double> gnomeFactor, std::optional<qreal> fontDpi);

} // namespace TextScale
