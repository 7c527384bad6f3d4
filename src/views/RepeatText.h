#pragma once

#include "time/Repeat.h"
#include "time/RepeatChoice.h"

#include <QCoreApplication>
#include <QString>

/// The words for repeat rules: the composer's menu and a repeating row's secondary line.
class RepeatText
{
    Q_DECLARE_TR_FUNCTIONS(RepeatText)

public:
    /// "Never", "Every day", "Every weekday", …
    static QString forChoice(RepeatChoice choice);
    /// The same, short, for the composer's narrow button: "Never", "Daily", "Weekdays", …
    static QString shortForChoice(RepeatChoice choice);
    /// "Every 2 days", "Every 3 weeks"; a choice's words for an interval of 1.
    static QString forRepeat(Repeat repeat);
    /// The same, short, for the composer's button: "Every 2 days", "Every 3 wks".
    static QString shortForRepeat(Repeat repeat);
    /// The words for a stored rule: its repeat's, or "Repeats" for a rule of another shape.
    static QString forRule(const QString &rule);
};
