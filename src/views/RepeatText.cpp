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

QString RepeatText::forRule(const QString &rule)
{
    if (const std::optional<RepeatChoice> choice = RepeatRule::choiceOf(rule))
        return forChoice(*choice);
    // Rules written elsewhere (every other week, the second Monday): said in general terms.
    return tr("Repeats");
}
