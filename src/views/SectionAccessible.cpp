/*
 * Gives a ReminderSection a group interface whose child 0 is the section's list interface. The
 * section's own widget children follow from index 1, shifted by one in child() and indexOfChild().
 * A factory installed once per process builds this interface for any widget whose class name is
 * ReminderSection. While the section has focus, it hands focus to the current row's item and
 * clears its own focused state.
 */
#include "views/SectionAccessible.h"

#include "views/ReminderSection.h"
#include "views/ReminderSpeech.h"
#include "views/SectionAccessibility.h"

namespace {

QAccessibleInterface *sectionFactory(const QString &className, QObject *object)
{
    // Any other class gets null from here, which leaves it to Qt's other factories and default
    // interfaces.
    if (className == QLatin1String("ReminderSection") && object && object->isWidgetType())
        return new SectionAccessible(static_cast<ReminderSection *>(object));
    return nullptr;
}

} // namespace

SectionAccessible::SectionAccessible(ReminderSection *section)
    : QAccessibleWidget(section, QAccessible::Grouping)
{ }

void SectionAccessible::install()
{
    // A function-local static runs the installation only on the first call to install().
    static const bool installed = [] {
        QAccessible::installFactory(sectionFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ReminderSection *SectionAccessible::section() const
{
    return static_cast<ReminderSection *>(widget());
}

QAccessibleInterface *SectionAccessible::child(int index) const
{
    if (index == 0)
        return section()->accessibility().list();
    return QAccessibleWidget::child(index - 1);
}

int SectionAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + 1;
}

int SectionAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child == section()->accessibility().list())
        return 0;
    const int index = QAccessibleWidget::indexOfChild(child);
    // Widget child i is child i + 1 here: the first control, 0 for QAccessibleWidget, is reported
    // at 1, and -1 stays -1.
    return index < 0 ? -1 : index + 1;
}

QAccessibleInterface *SectionAccessible::focusChild() const
{
    // While the section has focus, the current row's item is reported as the focused child instead
    // of a widget.
    if (section()->hasFocus())
        return section()->accessibility().item(section()->currentRow());
    return QAccessibleWidget::focusChild();
}

QString SectionAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return ReminderSpeech::count(section()->rowCount());
    return QAccessibleWidget::text(t);
}

QAccessible::State SectionAccessible::state() const
{
    // The keyboard is on a reminder: that item holds the focus, not the section around it, so
    // that a screen reader speaks the reminder rather than the group when Tab lands here.
    QAccessible::State state = QAccessibleWidget::state();
    if (section()->hasFocus() && section()->currentRow() >= 0)
        state.focused = false;
    return state;
}
