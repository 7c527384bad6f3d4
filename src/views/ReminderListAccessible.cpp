/*
 * Presents a ReminderSection's rows to assistive technology as a read-only list. The list holds
 * only a guarded pointer to the section; once the section is destroyed, its queries answer empty,
 * null or zero and isValid is false. Children come by row index from the section's accessibility
 * helper. indexOfChild maps an item back through its reminder id, so positions follow the current
 * row order. The list's own parent is the section widget's interface.
 */
#include "views/ReminderListAccessible.h"

#include "views/ReminderItemAccessible.h"
#include "views/ReminderSection.h"
#include "views/ReminderSpeech.h"
#include "views/SectionAccessibility.h"

#include <QWidget>
#include <QWindow>

ReminderListAccessible::ReminderListAccessible(ReminderSection *section)
    : m_section(section)
{ }

bool ReminderListAccessible::isValid() const
{
    return m_section;
}

QObject *ReminderListAccessible::object() const
{
    return nullptr;
}

QWindow *ReminderListAccessible::window() const
{
    return m_section ? m_section->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ReminderListAccessible::childAt(int x, int y) const
{
    if (!m_section)
        return nullptr;
    // The screen point is mapped into section coordinates; a point outside every row gives no
    // child.
    const int index = m_section->rowAt(m_section->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface *ReminderListAccessible::parent() const
{
    return m_section ? QAccessible::queryAccessibleInterface(m_section.data()) : nullptr;
}

QAccessibleInterface *ReminderListAccessible::child(int index) const
{
    return m_section ? m_section->accessibility().item(index) : nullptr;
}

int ReminderListAccessible::childCount() const
{
    return m_section ? m_section->rowCount() : 0;
}

int ReminderListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only item interfaces carry a reminder id; any other interface, or a destroyed section, gives
    // -1.
    const auto *item = dynamic_cast<const ReminderItemAccessible *>(child);
    return item && m_section ? m_section->rowIndex(item->reminderId()) : -1;
}

QAccessibleInterface *ReminderListAccessible::focusChild() const
{
    // A focused child is reported only while the section widget holds keyboard focus, and it is
    // then the current row.
    if (!m_section || !m_section->hasFocus())
        return nullptr;
    return child(m_section->currentRow());
}

QString ReminderListAccessible::text(QAccessible::Text t) const
{
    if (!m_section)
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_section->accessibleName();
    case QAccessible::Description:
        return ReminderSpeech::count(m_section->rowCount());
    default:
        return {};
    }
}

void ReminderListAccessible::setText(QAccessible::Text, const QString &)
{ }

QRect ReminderListAccessible::rect() const
{
    if (!m_section)
        return {};
    // Only the area the rows occupy, starting at the rows' top, mapped to screen coordinates.
    const QRect rows = m_section->rowsArea();
    return QRect(m_section->mapToGlobal(rows.topLeft()), rows.size());
}

QAccessible::Role ReminderListAccessible::role() const
{
    return QAccessible::List;
}

QAccessible::State ReminderListAccessible::state() const
{
    QAccessible::State state;
    if (!m_section || !m_section->isVisible())
        state.invisible = true;
    state.readOnly = true;
    return state;
}
