/*
 * Keeps one remove button on the row under the pointer, tracking the hovered reminder by id rather
 * than by index, so the hover follows its reminder when rows are added, removed or moved. Pointer
 * moves, the pointer leaving, a refresh after the rows moved, and scroll-bar changes all end in
 * setHover. setHover repaints the old and new hovered rows and then calls place(), which sets the
 * button's geometry from the row as it is shown now and names the button for screen readers. A
 * click looks the id up again and emits activated with that row's reminder.
 */
#include "views/RowHoverButton.h"

#include "design/IconButton.h"
#include "store/ShownText.h"
#include "views/ReminderRow.h"
#include "views/SectionRows.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <QWidget>

RowHoverButton::RowHoverButton(QWidget *section, const SectionRows &rows,
    const ReminderRow &painter, const QString &help, QObject *parent)
    : QObject(parent)
    , m_section(section)
    , m_rows(rows)
    , m_painter(painter)
    , m_button(new IconButton(
          QStringLiteral("xmark"), help,
          [this] {
              // The row is looked up at click time: if the hovered reminder has left the list
              // since, nothing is emitted.
              const int index = hoveredRow();
              if (index >= 0)
                  Q_EMIT activated(m_rows.rows().at(index).reminder);
          },
          section))
{
    m_button->setObjectName(QStringLiteral("removeButton"));
    m_button->setAccessibleName(help);
    // Kept apart from the accessible name, which place() overwrites with this help text joined to
    // the reminder's text.
    m_help = help;
    // A click must not pull the focus out of the composer, and a focused button that hides
    // would hand the focus on and scroll the column to it.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
}

int RowHoverButton::hoveredRow() const
{
    // -1 both for no hover (a null id) and for a hovered reminder that is no longer among the
    // rows.
    return m_rows.indexOf(m_id);
}

void RowHoverButton::pointerMoved(const QPoint &pos)
{
    m_pointer = pos;
    refresh();
}

void RowHoverButton::pointerLeft()
{
    setHover(QUuid());
}

void RowHoverButton::refresh()
{
    // With the pointer outside the section there is no hover, whatever the last position was.
    if (!m_section->underMouse()) {
        setHover(QUuid());
        return;
    }
    const int index = m_rows.rowAt(m_pointer, m_section->width());
    setHover(index >= 0 ? m_rows.rows().at(index).reminder.id() : QUuid());
}

void RowHoverButton::forgetRemoved()
{
    if (!m_id.isNull() && hoveredRow() < 0)
        setHover(QUuid());
    // place() runs even when the hover stays, since the hovered row may have moved or changed
    // height.
    place();
}

void RowHoverButton::setHover(const QUuid &id)
{
    if (id == m_id)
        return;
    const int width = m_section->width();
    // The old and the new row are each found by id around the change of m_id, so both are
    // repainted at their shown rects; a null id on either side repaints only one.
    const int before = hoveredRow();
    m_id = id;
    if (before >= 0)
        m_section->update(m_rows.shownRowRect(before, width));
    const int now = hoveredRow();
    if (now >= 0)
        m_section->update(m_rows.shownRowRect(now, width));
    place();
}

void RowHoverButton::place()
{
    const int index = hoveredRow();
    if (index < 0) {
        m_button->hide();
        return;
    }
    m_button->setGeometry(m_painter.buttonRect(m_rows.shownRowRect(index, m_section->width())));
    // Says which reminder it acts on.
    const QString name = tr("%1: %2", "action: reminder text")
                             .arg(m_help, ShownText::of(m_rows.rows().at(index).reminder.text()));
    // Set only when it differs, so pointer moves within one row do not set the same name again.
    if (m_button->accessibleName() != name)
        m_button->setAccessibleName(name);
    m_button->show();
    m_button->raise();
}

void RowHoverButton::followScrolling()
{
    if (m_scrollBar)
        return;
    // Walks up to the nearest QAbstractScrollArea; with none found, m_scrollBar stays null and a
    // later call searches again.
    for (QWidget *w = m_section->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            m_scrollBar = area->verticalScrollBar();
            // The list moves under a still pointer, which sends no move event: find the row
            // under it again.
            connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
                const QPoint pos = m_section->mapFromGlobal(QCursor::pos());
                // A cursor outside the part of the section on screen hovers nothing.
                if (!m_section->visibleRegion().contains(pos)) {
                    setHover(QUuid());
                    return;
                }
                m_pointer = pos;
                const int index = m_rows.rowAt(pos, m_section->width());
                setHover(index >= 0 ? m_rows.rows().at(index).reminder.id() : QUuid());
            });
            return;
        }
    }
}
