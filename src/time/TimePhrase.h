#pragma once

#include "time/TimePoint.h"

#include <QString>

/// A time phrase recognised in a reminder's text.
struct TimePhrase
{
    /// Where the phrase stands in the text, in UTF-16 code units.
    qsizetype start = 0;
    qsizetype length = 0;
    /// The instant it means (the first occurrence for a repeat).
    TimePoint when = 0;
    /// An RFC 5545 recurrence rule value ("FREQ=WEEKLY;BYDAY=MO"), empty for a one-shot time.
    QString repeat;
    /// The text without the phrase and the spaces and joining punctuation around it.
    QString remaining;
};
