/*
 * Presents one reminder row of a ReminderSection to assistive technology as a list item. It keeps
 * only a guarded section pointer and the reminder's id, so every query finds the row again through
 * rowIndex. Once the reminder has left the list, or the section is gone, it answers as invalid.
 * Its parent is the list interface from the section's accessibility helper, and it has no children
 * of its own. Its two actions run through the section's editRow and removeRow, queued so they
 * happen after the accessibility bridge's call has returned.
 */
#include "views/ReminderItemAccessible.h"

#include "views/ReminderSection.h"
#include "views/SectionAccessibility.h"

#include <QKeySequence>
#include <QWidget>
#include <QWindow>

// These untranslated names are what actionNames, doAction and keyBindingsForAction compare;
// localizedActionName turns them into translated text.
QString ReminderItemAccessible::cancelAction()
{
    return QStringLiteral("Cancel");
}

QString ReminderItemAccessible::removeAction()
{
    return QStringLiteral("Remove");
}

QString ReminderItemAccessible::editAction()
{
    return QStringLiteral("Edit");
}

ReminderItemAccessible::ReminderItemAccessible(ReminderSection *section, const QUuid &id)
    : m_section(section)
    , m_id(id)
{ }

// The position is looked up by id each time rather than stored, so it stays right as rows are
// added or removed; it is -1 once the section is destroyed or the reminder is no longer in it.
int ReminderItemAccessible::index() const
{
    return m_section ? m_section->rowIndex(m_id) : -1;
}

bool ReminderItemAccessible::isValid() const
{
    return index() >= 0;
}

// There is no QObject behind an item: the section paints the rows itself.
QObject *ReminderItemAccessible::object() const
{
    return nullptr;
}

QWindow *ReminderItemAccessible::window() const
{
    return m_section ? m_section->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ReminderItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *ReminderItemAccessible::parent() const
{
    return m_section ? m_section->accessibility().list() : nullptr;
}

QAccessibleInterface *ReminderItemAccessible::child(int) const
{
    return nullptr;
}

int ReminderItemAccessible::childCount() const
{
    return 0;
}

int ReminderItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString ReminderItemAccessible::text(QAccessible::Text t) const
{
    const int i = index();
    if (i < 0 || t != QAccessible::Name)
        return {};
    return m_section->rowName(i);
}

void ReminderItemAccessible::setText(QAccessible::Text, const QString &)
{ }

QRect ReminderItemAccessible::rect() const
{
    const int i = index();
    if (i < 0)
        return {};
    // The row's rectangle in section coordinates, mapped to screen coordinates as the
    // accessibility interface expects.
    const QRect row = m_section->shownRowRect(i);
    return QRect(m_section->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::Role ReminderItemAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ReminderItemAccessible::state() const
{
    QAccessible::State state;
    const int i = index();
    if (i < 0) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // Selection follows the section's current row; focus also needs the section widget itself to
    // hold keyboard focus.
    const bool current = i == m_section->currentRow();
    state.selected = current;
    state.focused = current && m_section->hasFocus();
    state.readOnly = true;
    if (!m_section->isVisible()) {
        state.invisible = true;
    } else {
        // In a visible section, a row scrolled outside the section's visible region is reported as
        // offscreen.
        const QRect row = m_section->shownRowRect(i);
        if (!m_section->visibleRegion().intersects(row))
            state.offscreen = true;
    }
    return state;
}

void *ReminderItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList ReminderItemAccessible::actionNames() const
{
    if (!m_section)
        return {};
    // Edit comes first; the second action is Remove in the sent section and Cancel otherwise,
    // matching the Return and Delete bindings below.
    return { editAction(), m_section->isSent() ? removeAction() : cancelAction() };
}

QString ReminderItemAccessible::localizedActionName(const QString &name) const
{
    if (name == cancelAction())
        return tr("Cancel");
    if (name == removeAction())
        return tr("Remove");
    if (name == editAction())
        return tr("Edit");
    return QAccessibleActionInterface::localizedActionName(name);
}

QString ReminderItemAccessible::localizedActionDescription(const QString &name) const
{
    if (name == cancelAction())
        return tr("Cancels this reminder");
    if (name == removeAction())
        return tr("Removes this sent reminder");
    if (name == editAction())
        return tr("Opens this reminder in the composer to change its text, time or repeat");
    return QAccessibleActionInterface::localizedActionDescription(name);
}

void ReminderItemAccessible::doAction(const QString &name)
{
    // Names other than the row's two current actions are ignored.
    if (!actionNames().contains(name))
        return;
    // After the bridge has answered: the removal deletes this very interface.
    QMetaObject::invokeMethod(
        m_section.data(),
        [section = m_section, id = m_id, edit = name == editAction()] {
            // The section may be destroyed before the queued call runs; the captured QPointer is
            // then null.
            if (!section)
                return;
            if (edit) {
                // As Return on the row: the edit ends back on it.
                section->setCurrentRow(section->rowIndex(id));
                section->setFocus(Qt::OtherFocusReason);
                section->editRow(id);
            } else {
                section->removeRow(id);
            }
        },
        Qt::QueuedConnection);
}

QStringList ReminderItemAccessible::keyBindingsForAction(const QString &name) const
{
    if (!actionNames().contains(name))
        return {};
    // Return for Edit, Delete for the other action, written as the platform shows key names.
    return { QKeySequence(name == editAction() ? Qt::Key_Return : Qt::Key_Delete)
                 .toString(QKeySequence::NativeText) };
}
