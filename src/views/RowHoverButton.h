#pragma once

#include "store/Reminder.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUuid>

class IconButton;
class QScrollBar;
class QWidget;
class ReminderRow;
class SectionRows;

/// The row under the pointer and its remove button: finds the hovered row from pointer moves
/// (and again when the column scrolls under a still pointer), repaints the rows whose hover
/// changes, and keeps the one button on the hovered row.
class RowHoverButton : public QObject
{
    Q_OBJECT

public:
    /// The button is a child of `section`, whose rows `rows` and `painter` describe.
    RowHoverButton(QWidget *section, const SectionRows &rows, const ReminderRow &painter,
        const QString &help, QObject *parent = nullptr);

    IconButton *button() const { return m_button; }
    /// The row under the pointer, or -1.
    int hoveredRow() const;
    const QUuid &hoveredId() const { return m_id; }

    /// The pointer moved to `pos` in the section.
    void pointerMoved(const QPoint &pos);
    /// The pointer left the section.
    void pointerLeft();
    /// Looks for the row under the last pointer position again (after the rows moved).
    void refresh();
    /// Drops the hover when its row is no longer in the list.
    void forgetRemoved();
    /// Puts the button on the hovered row as it is shown now, or hides it.
    void place();
    /// Starts following the scroll bar of the scroll area around the section, once.
    void followScrolling();

Q_SIGNALS:
    /// The button was clicked on the row showing `reminder`.
    void activated(const Reminder &reminder);

private:
    void setHover(const QUuid &id);

    QWidget *m_section;
    const SectionRows &m_rows;
    const ReminderRow &m_painter;
    IconButton *m_button;
    QUuid m_id;
    QPoint m_pointer;
    QPointer<QScrollBar> m_scrollBar;
    QString m_help;
};
