#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QUuid>

class ReminderSection;

/// One painted row for assistive technology: a list item named as a person would say it, with
/// two actions: Edit, and Cancel for an upcoming reminder or Remove for a sent one.
class ReminderItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
    Q_DECLARE_TR_FUNCTIONS(ReminderItemAccessible)

public:
    static QString cancelAction();
    static QString removeAction();
    static QString editAction();

    ReminderItemAccessible(ReminderSection *section, const QUuid &id);

    const QUuid &reminderId() const { return m_id; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    int index() const;

    QPointer<ReminderSection> m_section;
    QUuid m_id;
};
