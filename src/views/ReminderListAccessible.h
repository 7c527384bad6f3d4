#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class ReminderSection;

/// A section's reminders as a list for assistive technology: named by the section's title,
/// described by its count, one item per reminder.
class ReminderListAccessible : public QAccessibleInterface
{
public:
    explicit ReminderListAccessible(ReminderSection *section);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<ReminderSection> m_section;
};
