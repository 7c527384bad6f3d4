#pragma once

#include <QAccessibleWidget>

class Announcer;

/// An Announcer for assistive technology: a notification named by its last message.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer);

    /// Makes Qt ask this class for every Announcer; once per process.
    static void install();

    QAccessible::State state() const override;
};
