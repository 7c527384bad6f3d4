#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <optional>

/// Writes the store file's format, byte for byte what earlier versions wrote.
class ReminderWriter
{
public:
    /// Encodes the list compactly: `[{"id":"UPPER-UUID","text":"...","date":123.5}]`, a
    /// repeating reminder followed by `,"repeat":"FREQ=DAILY","zone":"Europe/Berlin"`, with the
    /// solidus written as `\/`, no whitespace and no trailing newline. Fails (nothing) only for
    /// a date that is not finite, which no JSON number can hold.
    static std::optional<QByteArray> encode(const ReminderList &reminders);
};
