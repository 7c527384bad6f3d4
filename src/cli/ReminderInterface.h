#pragma once

#include "store/Reminder.h"

#include <QLatin1StringView>
#include <QList>
#include <QVariantMap>
#include <optional>

/// The D-Bus interface `app.tollo.Tollo1` on `app.tollo.Tollo` at `/app/tollo/Tollo`, which the
/// running Tollo serves and the command line calls (resources/app.tollo.Tollo1.xml describes it):
/// its names and how a reminder travels in it, an `a{sv}` with `id` (s, the id text), `text`
/// (s), `at` (x, Unix seconds), `sent` (b), and `repeat` and `zone` (s) for a series.
namespace ReminderInterface {

inline constexpr QLatin1StringView kName { "app.tollo.Tollo1" };
inline constexpr QLatin1StringView kInvalidArgs { "app.tollo.Tollo1.Error.InvalidArgs" };
inline constexpr QLatin1StringView kTimePassed { "app.tollo.Tollo1.Error.TimePassed" };
inline constexpr QLatin1StringView kBadRule { "app.tollo.Tollo1.Error.BadRule" };
inline constexpr QLatin1StringView kUnknownId { "app.tollo.Tollo1.Error.UnknownId" };
inline constexpr QLatin1StringView kAmbiguousId { "app.tollo.Tollo1.Error.AmbiguousId" };

/// Registers the `aa{sv}` type; before the first call that carries a list.
void registerTypes();

QVariantMap toMap(const Reminder &reminder, bool sent);
/// The reminder a map describes; nothing where a member is missing or of the wrong type, or
/// the id is no UUID.
std::optional<Reminder> fromMap(const QVariantMap &map);

} // namespace ReminderInterface
