#include "views/RepeatText.h"

#include "time/RepeatRule.h"

QString RepeatText::forChoice(RepeatChoice choice)
{
    switch (choice) {
    case RepeatChoice::Never:
        return tr("Never");
    case RepeatChoice::Daily:
        return tr("Every day");
    case RepeatChoice::Weekdays:
        return tr("Every weekday");
    case RepeatChoice::Weekly:
        return tr("Every week");
    case RepeatChoice::Monthly:
        return tr("Every month");
    case RepeatChoice::Yearly:
        return tr("Every year");
    }
    return {};
}

QString RepeatText::shortForChoice(RepeatChoice choice)
{
    switch (choice) {
    case RepeatChoice::Never:
        return tr("Never");
    case RepeatChoice::Daily:
        return tr("Daily");
    case RepeatChoice::Weekdays:
        return tr("Weekdays");
    case RepeatChoice::Weekly:
        return tr("Weekly");
    case RepeatChoice::Monthly:
        return tr("Monthly");
    case RepeatChoice::Yearly:
        return tr("Yearly");
    }
    return {};
}

QString RepeatText::forRepeat(Repeat repeat)
{
    if (repeat.interval <= 1)
        return forChoice(repeat.choice);
    switch (repeat.choice) {
    case RepeatChoice::Daily:
        //: A reminder's repeat, in the composer's menu and under a reminder in the list.
        return tr("Every %n days", nullptr, repeat.interval);
    case RepeatChoice::Weekly:
        //: A reminder's repeat, in the composer's menu and under a reminder in the list.
        return tr("Every %n weeks", nullptr, repeat.interval);
    default:
        return tr("Repeats");
    }
}

QString RepeatText::shortForRepeat(Repeat repeat)
{
    if (repeat.interval <= 1)
        return shortForChoice(repeat.choice);
    switch (repeat.choice) {
    case RepeatChoice::Daily:
        //: The composer's narrow repeat button, drawn in capitals beside the date field; keep it
        //: as short as the other repeats ("Daily", "Weekly").
        return tr("Every %n days", "short", repeat.interval);
    case RepeatChoice::Weekly:
        //: The composer's narrow repeat button, drawn in capitals beside the date field; keep it
        //: as short as the other repeats ("Daily", "Weekly"); abbreviate "weeks" if need be.
        return tr("Every %n wks", "short", repeat.interval);
    default:
        return tr("Repeats");
    }
}

QString RepeatText::forRule(const QString &rule)
{
    if (const std::optional<Repeat> repeat = RepeatRule::repeatOf(rule))
        return forRepeat(*repeat);
    // Rules written elsewhere (the second Monday, weekends): said in general terms.
    return tr("Repeats");
}
