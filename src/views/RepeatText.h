#pragma once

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
    /// The words for a stored rule: its choice's, or "Repeats" for a rule of another shape.
    static QString forRule(const QString &rule);
};
