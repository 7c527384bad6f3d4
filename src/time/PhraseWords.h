#pragma once

#include <QString>
#include <QStringList>
#include <array>

class QTranslator;

/// The words of typed time phrases in one language ("in 20 min", "tomorrow 9", "every day").
/// Each rule is one translatable text listing its ways of saying, separated by "|"; a way is
/// words, numbers and punctuation with slots: `#` a number, `{time}` a clock time (5, 5pm,
/// 17:30, with the AM and PM words), `{weekday}` and `{month}` the locale's names (from ICU),
/// `{day}` a day of the month with an optional ordinal ending, `{date}` a numeric date in the
/// locale's order. Case does not matter. Adding a language is translating these texts.
class PhraseWords
{
public:
    enum Rule {
        InMinutes,
        InHours,
        InHoursMinutes,
        InHalfHour,
        InOneHour,
        InSeconds,
        ClockTime,
        AmWords,
        PmWords,
        Noon,
        Midnight,
        Tonight,
        Morning,
        Afternoon,
        Evening,
        Today,
        Tomorrow,
        DayAfterTomorrow,
        InDays,
        OnWeekday,
        NextWeekday,
        OnMonthDay,
        OnDate,
        OrdinalEndings,
        EveryDay,
        EveryWeekday,
        EveryNamedDay,
        EveryWeek,
        EveryMonth,
        EveryYear,
        EveryDays,
        EveryWeeks,
        EveryMonthDay,
        RuleCount
    };

    /// The English sources, untranslated.
    static PhraseWords english();
    /// The translations installed in the application (QCoreApplication::translate).
    static PhraseWords installed();
    /// The translations of `translator`; a text it lacks stays English.
    static PhraseWords fromTranslator(const QTranslator &translator);

    /// The ways of saying `rule`, as written in the table ("in # min", "in # minutes", ...).
    const QStringList &ways(Rule rule) const { return m_ways[rule]; }

private:
    std::array<QStringList, RuleCount> m_ways;
};
