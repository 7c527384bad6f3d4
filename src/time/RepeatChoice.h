#pragma once

/// The repeats the composer offers.
enum class RepeatChoice {
    Never,
    /// Every day at the same wall-clock time.
    Daily,
    /// Monday to Friday.
    Weekdays,
    /// On the same weekday.
    Weekly,
    /// On the same day of the month, or the month's last day where it is shorter.
    Monthly,
    /// On the same day of the same month; 29 February gives 28 February in other years.
    Yearly,
};
