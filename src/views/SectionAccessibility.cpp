/*
 * Makes and keeps the accessible interfaces of one section's list and reminder items, and sends
 * the events that tell assistive technology of changes. item() registers items lazily and keys
 * them by reminder id in m_items, each holding its last name, countdown step and day offset.
 * listChanged() drops the items of reminders that are gone and announces new or renamed ones.
 * clockTicked() re-reads names only where the step, the day, or the zone and locale moved, and
 * focusMoved() sends focus events. The destructor deletes every interface registered here.
 */
#include "views/SectionAccessibility.h"

#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "views/AccessibleEvents.h"
#include "views/ReminderItemAccessible.h"
#include "views/ReminderListAccessible.h"
#include "views/ReminderSection.h"
#include "views/ReminderSpeech.h"

#include <QAccessibleEvent>
#include <QSet>

SectionAccessibility::SectionAccessibility(ReminderSection &section)
    : m_section(section)
{ }

SectionAccessibility::~SectionAccessibility()
{
    for (const Known &known : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(known.id);
    if (m_list)
        QAccessible::deleteAccessibleInterface(m_list);
}

QAccessibleInterface *SectionAccessibility::list()
{
    if (!m_list)
        m_list = QAccessible::registerAccessibleInterface(new ReminderListAccessible(&m_section));
    return QAccessible::accessibleInterface(m_list);
}

QAccessibleInterface *SectionAccessibility::item(int index)
{
    const QUuid id = m_section.rowId(index);
    // A null id means the index has no row, and no item is made for it.
    if (id.isNull())
        return nullptr;
    auto it = m_items.find(id);
    if (it == m_items.end()) {
        Known known;
        known.id
            = QAccessible::registerAccessibleInterface(new ReminderItemAccessible(&m_section, id));
        it = m_items.insert(id, known);
        // The first read fills name, step and day without announcing, because the item is only now
        // being made.
        refresh(index, *it, false);
    }
    return QAccessible::accessibleInterface(it->id);
}

void SectionAccessibility::refresh(int index, Known &known, bool announce)
{
    const TimePoint date = m_section.rowReminder(index).date();
    const TimeContext context = TimeContext::system();
    known.step = ReminderSpeech::countdownStep(date, m_section.storeNow());
    // When daysBetween gives no value, the day counts as 0.
    known.day = TimeFormat::daysBetween(m_section.wallNow(), date, context).value_or(0);
    const QString name = m_section.rowName(index);
    // An unchanged name sends nothing, but step and day above are already updated, so the next
    // clockTicked compares against the latest ones.
    if (name == known.name)
        return;
    known.name = name;
    if (announce) {
        QAccessibleEvent event(
            QAccessible::accessibleInterface(known.id), QAccessible::NameChanged);
        AccessibleEvents::send(&event);
    }
}

void SectionAccessibility::listChanged()
{
    // No list or item has been asked for yet, so there is nothing to drop or announce.
    if (m_items.isEmpty() && !m_list)
        return;
    QSet<QUuid> present;
    for (int i = 0; i < m_section.rowCount(); ++i)
        present.insert(m_section.rowId(i));
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // The event is sent while the interface is still registered; it is deleted only
        // afterwards.
        QAccessibleEvent event(
            QAccessible::accessibleInterface(it->id), QAccessible::ObjectDestroyed);
        AccessibleEvents::send(&event);
        QAccessible::deleteAccessibleInterface(it->id);
        it = m_items.erase(it);
    }
    // New items are told of once someone has read the list.
    if (!m_list)
        return;
    // Kept items re-read their names and announce any change; rows with no item get one from
    // item(), which registers it, followed by an ObjectCreated event.
    for (int i = 0; i < m_section.rowCount(); ++i) {
        const auto known = m_items.find(m_section.rowId(i));
        if (known != m_items.end()) {
            refresh(i, *known, true);
            continue;
        }
        QAccessibleEvent event(item(i), QAccessible::ObjectCreated);
        AccessibleEvents::send(&event);
    }
    // While the list exists, every list change also announces that its description changed.
    QAccessibleEvent description(list(), QAccessible::DescriptionChanged);
    AccessibleEvents::send(&description);
}

void SectionAccessibility::clockTicked()
{
    if (m_items.isEmpty())
        return;
    const TimeContext context = TimeContext::system();
    // A new zone or locale may change every name.
    const QByteArray contextKey = context.timeZoneId + '\n' + context.localeName;
    // Joining the zone and the locale into one key lets a single comparison catch a change in
    // either between ticks.
    const bool all = contextKey != m_context;
    m_context = contextKey;
    const TimePoint now = m_section.storeNow();
    const TimePoint wallNow = m_section.wallNow();
    for (int i = 0; i < m_section.rowCount(); ++i) {
        const auto known = m_items.find(m_section.rowId(i));
        // Rows that have no item yet have nothing to announce; item() reads them fresh when asked.
        if (known == m_items.end())
            continue;
        const TimePoint date = m_section.rowReminder(i).date();
        // Only a new countdown step or a new day can change the words.
        if (all || known->step != ReminderSpeech::countdownStep(date, now)
            || known->day != TimeFormat::daysBetween(wallNow, date, context).value_or(0))
            refresh(i, *known, true);
    }
}

void SectionAccessibility::focusMoved(int index)
{
    // Nothing is made for the focus until assistive technology listens or has read the list.
    if (index < 0 || (!QAccessible::isActive() && !m_list))
        return;
    if (QAccessibleInterface *focused = item(index)) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        AccessibleEvents::send(&event);
    }
}
