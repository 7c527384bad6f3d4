#pragma once

#include "time/TimePoint.h"

#include <QAccessible>
#include <QHash>
#include <QString>
#include <QUuid>

class QAccessibleInterface;
class ReminderSection;

/// What assistive technology reads of one section: its list, and one item per reminder made
/// when first asked for and kept while the reminder stays in the list. Tells the screen reader
/// about items that come and go, the focused item, and names whose words changed; with no
/// assistive technology listening, it does nothing at all.
class SectionAccessibility
{
public:
    explicit SectionAccessibility(ReminderSection &section);
    ~SectionAccessibility();
    SectionAccessibility(const SectionAccessibility &) = delete;
    SectionAccessibility &operator=(const SectionAccessibility &) = delete;

    /// The section's list.
    QAccessibleInterface *list();
    /// The item of row `index`, or null.
    QAccessibleInterface *item(int index);

    /// The rows changed: drops the items of reminders gone, announces new ones, and names that
    /// changed with the list (the next-mark moves).
    void listChanged();
    /// The clock ticked: announces the names whose words changed.
    void clockTicked();
    /// The keyboard focus is now on row `index` (-1: on none).
    void focusMoved(int index);

private:
    struct Known
    {
        QAccessible::Id id = 0;
        QString name;
        qint64 step = 0;
        qint64 day = 0;
    };
    /// Re-reads row `index`'s name into `known`; with `announce`, tells of a change.
    void refresh(int index, Known &known, bool announce);

    ReminderSection &m_section;
    QAccessible::Id m_list = 0;
    QHash<QUuid, Known> m_items;
    QByteArray m_context;
};
