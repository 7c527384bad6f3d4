#pragma once

#include "store/Reminder.h"

#include <QString>
#include <variant>

class ReminderStore;

/// What the command line and the D-Bus interface do to a store: the same checks and the same
/// changes whether the running Tollo does them or the command line on the store file.
namespace ReminderCommands {

enum class AddError {
    EmptyText,
    ControlCharacters,
    /// Not after the store's clock (or not a number).
    Passed,
    /// A repeat rule the recurrence engine refuses, or one with no occurrence ahead.
    BadRule,
};

/// Keeps a reminder (a series where `repeat` is set, repeating in `zone`) and returns it as
/// kept: trimmed, at its first occurrence. Registers its request and saves.
std::variant<Reminder, AddError> add(ReminderStore &store, const QString &text, TimePoint at,
    const QString &repeat, const QByteArray &zone);

enum class FindError {
    /// No reminder's id begins so (or the beginning is empty).
    Unknown,
    /// More than one reminder's id begins so.
    Ambiguous,
};

/// The reminder whose id text (upper-case, no braces) begins with `prefix`, read in either case
/// and with or without braces.
std::variant<Reminder, FindError> find(const ReminderList &reminders, const QString &prefix);

/// Removes the reminder `find` names and withdraws its request; returns it.
std::variant<Reminder, FindError> cancel(ReminderStore &store, const QString &prefix);

/// How an import went.
struct Imported
{
    qsizetype added = 0;
    /// Ids the store holds already (an earlier import of the same file): left as they are.
    qsizetype present = 0;
};

/// Adds each reminder whose id the store does not hold yet, with its own id, in one save; those
/// whose time has passed go among the sent ones without a notification, a series moves on to
/// its next occurrence. Reminders are taken as they are: the caller checked them.
Imported import(ReminderStore &store, const ReminderList &reminders);

} // namespace ReminderCommands
