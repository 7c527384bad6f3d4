#pragma once

#include <QLatin1StringView>

/// The D-Bus names Tollo owns and the freedesktop services it talks to, in one place. Constant
/// expressions, so they are ready before any static initialiser that uses them.
namespace DBusNames {

/// The application's id: its bus name, desktop file, icon and notification `desktop-entry`.
inline constexpr QLatin1StringView kAppId { "app.tollo.Tollo" };
/// The object the application exports for `org.freedesktop.Application`.
inline constexpr QLatin1StringView kAppPath { "/app/tollo/Tollo" };
inline constexpr QLatin1StringView kApplicationInterface { "org.freedesktop.Application" };

inline constexpr QLatin1StringView kNotifications { "org.freedesktop.Notifications" };
inline constexpr QLatin1StringView kNotificationsPath { "/org/freedesktop/Notifications" };

inline constexpr QLatin1StringView kSystemd { "org.freedesktop.systemd1" };
inline constexpr QLatin1StringView kSystemdPath { "/org/freedesktop/systemd1" };
inline constexpr QLatin1StringView kSystemdManager { "org.freedesktop.systemd1.Manager" };
inline constexpr QLatin1StringView kSystemdUnitExists { "org.freedesktop.systemd1.UnitExists" };
inline constexpr QLatin1StringView kSystemdJob { "org.freedesktop.systemd1.Job" };

inline constexpr QLatin1StringView kBus { "org.freedesktop.DBus" };
inline constexpr QLatin1StringView kBusPath { "/org/freedesktop/DBus" };
inline constexpr QLatin1StringView kPeer { "org.freedesktop.DBus.Peer" };
inline constexpr QLatin1StringView kProperties { "org.freedesktop.DBus.Properties" };

inline constexpr QLatin1StringView kPortal { "org.freedesktop.portal.Desktop" };
inline constexpr QLatin1StringView kPortalPath { "/org/freedesktop/portal/desktop" };
inline constexpr QLatin1StringView kPortalSettings { "org.freedesktop.portal.Settings" };

} // namespace DBusNames
