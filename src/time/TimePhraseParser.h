#pragma once

#include "time/TimePoint.h"
#include "time/PhraseWords.h"
#include "time/TimeContext.h"
#include "time/TimePhrase.h"

#include <memory>
#include <optional>

/// Recognises a time phrase at the end or, failing that, at the start of a reminder's text
/// ("Walk the dog at 6pm", "Tomorrow 9 dentist") and says what it means in the context's zone
/// and locale. A phrase is whole words. A clock time without a day is its next turn (today while
/// still ahead, else tomorrow); a phrase that means a time already past ("today at 8am" in the
/// afternoon) or a time that does not exist (25:00, 31 February, a wall time in a DST gap) is
/// not recognised, and neither is a phrase that is the whole text. Not thread-safe: it keeps one
/// calendar for its work.
class TimePhraseParser
{
public:
    TimePhraseParser(const TimeContext &context, const PhraseWords &words);
    ~TimePhraseParser();
    TimePhraseParser(const TimePhraseParser &) = delete;
    TimePhraseParser &operator=(const TimePhraseParser &) = delete;

    /// The phrase in `text` and what it means at `now`, or nothing.
    std::optional<TimePhrase> recognise(const QString &text, TimePoint now) const;

    const TimeContext &context() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
