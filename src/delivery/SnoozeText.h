#pragma once

#include <QString>

/// The label of a notification's snooze button.
namespace SnoozeText {

/// "Snooze 10 min" for the default length, "Snooze 1 hour" for an hour: one text for each of
/// `SnoozeSetting::choices()`, translated whole; another length reads as the default's.
QString action(int minutes);

/// The label for the length the user chose in the settings.
QString action();

} // namespace SnoozeText
