#pragma once

#include <QDBusConnection>
#include <QtGlobal>
#include <optional>

/// Where the desktop's text scaling is read: GNOME's `org.gnome.desktop.interface`
/// `text-scaling-factor` through the settings portal, and the font resolution the toolkit was
/// given (KDE's font DPI and GNOME's own X11 setting both reach it as Xft.dpi; Plasma on
/// Wayland passes its font DPI as QT_WAYLAND_FORCE_DPI).
namespace DesktopTextScale {

/// GNOME's factor as the portal on `bus` reports it; nothing where the portal does not answer
/// within half a second or does not offer the key.
std::optional<double> gnomeFactor(const QDBusConnection &bus);

/// The desktop's font resolution: on X11 the one the toolkit turns points into pixels with
/// (Xft.dpi), on Wayland `QT_WAYLAND_FORCE_DPI` where set; nothing otherwise.
std::optional<qreal> fontDpi();

/// The factor to draw text at: TextScale::fromDesktop() of the two above; on X11 the font
/// resolution alone (the toolkit already scales its windows by Xft.dpi, which follows GNOME's
/// factor there, so the result is 1 unless that scaling is turned off).
qreal read(const QDBusConnection &bus);

} // namespace DesktopTextScale
