#pragma once

#include <QAccessibleWidget>

class ReminderSection;

/// A reminder section for assistive technology: a group named by its title that holds the list
/// of its reminders first, then its own controls.
class SectionAccessible : public QAccessibleWidget
{
public:
    explicit SectionAccessible(ReminderSection *section);

    /// Makes Qt ask this class for every ReminderSection; once per process.
    static void install();

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    ReminderSection *section() const;
};
