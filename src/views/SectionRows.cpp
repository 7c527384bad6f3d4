/*
 * Lays out a section's reminder rows and animates the change from one list to the next. Each row
 * has a target y plus a starting fromY and fromOpacity. While the 0-to-1 animation runs, the shown
 * positions, opacities, total height and empty-line opacity are interpolated by the eased value,
 * and removed rows live on as ghosts that fade out. setItems() matches old and new rows by
 * reminder id, reuses text measurements, places the new list, and then either starts the animation
 * or settles at once. settle() turns the targets into the next starting points. measureSome() can
 * spread the measuring of a large list over several calls.
 */
#include "views/SectionRows.h"

#include "design/Motion.h"
#include "views/ReminderRow.h"

#include <QHash>
#include <QSet>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

SectionRows::SectionRows(const ReminderRow &painter, bool sent, QObject *parent)
    : QObject(parent)
    , m_painter(painter)
    , m_sent(sent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(Motion::easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, &SectionRows::stepped);
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        settle();
        Q_EMIT finished();
    });
    // The starting height for the first change.
    m_fromHeight = targetHeight();
}

SectionRows::~SectionRows()
{
    // The animation is deleted after this part of the object; it must not call back.
    m_animation->disconnect(this);
}

void SectionRows::setMetrics(int top, int emptyHeight)
{
    m_top = top;
    m_emptyHeight = emptyHeight;
    // The rows are laid out again only once a width is known (non-negative).
    if (m_layoutWidth >= 0)
        layout(m_layoutWidth);
    // A running change keeps its starting points; with none running, the new top and empty height
    // take effect at once.
    if (!isAnimating())
        settle();
}

void SectionRows::settle()
{
    m_ghosts.clear();
    for (Row &row : m_rows) {
        row.fromY = row.y;
        row.fromOpacity = 1;
    }
    m_fromHeight = targetHeight();
    // The empty line counts as fully shown when there are no rows, so its next fade starts from
    // there.
    m_emptyFromOpacity = m_rows.isEmpty() ? 1 : 0;
}

bool SectionRows::setItems(const ReminderList &items, int width, bool animate)
{
    // An equal list changes nothing and returns false.
    if (items == m_items)
        return false;
    // Read before the animation is stopped below: it is how far a running change had got, so that
    // ghosts and starting points carry on from what is on screen.
    const qreal e = eased();

    QHash<QUuid, qsizetype> old;
    old.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        old.insert(m_rows.at(i).reminder.id(), i);

    QList<Ghost> ghosts;
    if (animate) {
        for (const Ghost &ghost : std::as_const(m_ghosts)) {
            // Ghosts of an interrupted change go on fading from their current opacity; those at
            // 0.01 or less are dropped. A ghost fading from 0.8 at e 0.9 continues from 0.08.
            const qreal opacity = ghost.fromOpacity * (1 - e);
            if (opacity > 0.01)
                ghosts.append(Ghost { ghost.reminder, ghost.y, ghost.height, ghost.next, opacity });
        }
    }

    QList<Row> rows;
    rows.reserve(items.size());
    QSet<QUuid> kept;
    for (const Reminder &reminder : items) {
        const auto found = old.constFind(reminder.id());
        Row row { reminder };
        if (found != old.cend()) {
            const Row &before = m_rows.at(*found);
            kept.insert(reminder.id());
            // With the same text, the earlier measurement is reused instead of measuring again.
            if (before.reminder.text() == reminder.text()) {
                row.advance = before.advance;
                row.lineBreak = before.lineBreak;
            } else {
                row.advance = m_painter.textAdvance(reminder.text());
                row.lineBreak = ReminderRow::hasLineBreak(reminder.text());
            }
            // A kept row moves from where it is shown now, so an interrupted animation continues
            // without a jump.
            row.fromY = shownY(before);
            row.fromOpacity = shownOpacity(before);
        } else {
            // A list that arrives all at once, not in view, is measured a screenful now and the
            // rest later (measureSome()); until then a row counts the lines its breaks give.
            row.advance = !animate && rows.size() >= measuredAtOnce
                ? qQNaN()
                : m_painter.textAdvance(reminder.text());
            row.lineBreak = ReminderRow::hasLineBreak(reminder.text());
            // -1 marks a new row; after placing, an animated change sets its start to its target
            // y, so it fades in without sliding.
            row.fromY = -1;
            row.fromOpacity = 0;
        }
        rows.append(std::move(row));
    }
    if (animate) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row &before = m_rows.at(i);
            // Rows missing from the new list become ghosts at their shown place and opacity, with
            // whether they were the next row.
            if (!kept.contains(before.reminder.id()))
                ghosts.append(Ghost { before.reminder, shownY(before), before.height,
                    isNext(int(i)), shownOpacity(before) });
        }
    }

    // Read before m_rows changes, so the height and the empty line animate from what is on screen.
    const qreal fromHeight = shownHeight();
    const qreal emptyFrom = shownEmptyOpacity();
    m_items = items;
    m_rows = std::move(rows);
    m_unmeasured = std::count_if(
        m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return qIsNaN(row.advance); });
    m_ghosts = std::move(ghosts);
    place(width);

    // Once stopped, eased() is 1 until start() runs again, so the new animation begins from the
    // values captured above.
    m_animation->stop();
    if (animate) {
        for (Row &row : m_rows) {
            if (row.fromY < 0)
                row.fromY = row.y;
        }
        m_fromHeight = fromHeight;
        m_emptyFromOpacity = emptyFrom;
        m_animation->start();
    } else {
        settle();
    }
    return true;
}

bool SectionRows::measureSome(int count)
{
    // Returns true while unmeasured rows remain, asking for another call. With 5 unmeasured and a
    // count of 3, the first call returns true; the second measures 2, lays out once and returns
    // false.
    if (m_unmeasured == 0)
        return false;
    for (Row &row : m_rows) {
        if (count == 0)
            break;
        if (!qIsNaN(row.advance))
            continue;
        row.advance = m_painter.textAdvance(row.reminder.text());
        --m_unmeasured;
        --count;
    }
    if (m_unmeasured > 0)
        return true;
    if (m_layoutWidth >= 0)
        layout(m_layoutWidth);
    return false;
}

void SectionRows::layout(int width)
{
    place(width);
    // A running change keeps its starting points; it ends where the new layout puts the rows.
    if (!isAnimating()) {
        m_fromHeight = targetHeight();
        for (Row &row : m_rows)
            row.fromY = row.y;
    }
}

void SectionRows::place(int width)
{
    m_layoutWidth = width;
    int y = m_top;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        row.y = y;
        // A row's height depends on the width and on whether the row is the next one.
        row.height = m_painter.height(
            m_painter.lineCount(row.advance, row.lineBreak, width, isNext(int(i))));
        y += row.height;
    }
    // m_rowsHeight leaves out m_top; targetHeight() adds it back.
    m_rowsHeight = y - m_top;
}

int SectionRows::indexOf(const QUuid &id) const
{
    if (id.isNull())
        return -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).reminder.id() == id)
            return int(i);
    }
    return -1;
}

int SectionRows::targetHeight() const
{
    return m_top + (m_rows.isEmpty() ? m_emptyHeight : m_rowsHeight);
}

int SectionRows::heightForWidth(int width) const
{
    // At the laid-out width this is the shown height, animating or not, rounded up. Other widths
    // are measured fresh without touching the layout.
    if (width == m_layoutWidth)
        return int(std::ceil(shownHeight()));
    if (m_rows.isEmpty())
        return m_top + m_emptyHeight;
    int height = m_top;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        height += m_painter.height(
            m_painter.lineCount(row.advance, row.lineBreak, width, isNext(int(i))));
    }
    return height;
}

bool SectionRows::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

qreal SectionRows::eased() const
{
    return isAnimating() ? m_animation->currentValue().toReal() : 1.0;
}

qreal SectionRows::shownY(const Row &row) const
{
    return row.fromY + (row.y - row.fromY) * eased();
}

qreal SectionRows::shownOpacity(const Row &row) const
{
    return row.fromOpacity + (1 - row.fromOpacity) * eased();
}

qreal SectionRows::shownHeight() const
{
    // Example: from 200 towards 260 at eased 0.5 gives 230.
    return m_fromHeight + (targetHeight() - m_fromHeight) * eased();
}

qreal SectionRows::shownEmptyOpacity() const
{
    const qreal target = m_rows.isEmpty() ? 1 : 0;
    return m_emptyFromOpacity + (target - m_emptyFromOpacity) * eased();
}

QRect SectionRows::shownRowRect(int index, int width) const
{
    const Row &row = m_rows.at(index);
    // Only y is interpolated; the row's height is its target height.
    return QRect(0, int(std::lround(shownY(row))), width, row.height);
}

int SectionRows::rowAt(const QPoint &pos, int width) const
{
    // A point above m_top, in the header, hits no row.
    if (pos.y() < m_top || m_rows.isEmpty())
        return -1;
    if (isAnimating()) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (shownRowRect(int(i), width).contains(pos))
                return int(i);
        }
        return -1;
    }
    // Settled rows are in y order, so the search finds the first row starting after pos.y(). With
    // rows at 40 and 70, each 30 high, a y of 75 finds the end; index 1 is then checked, and 75 <
    // 100 hits it.
    const auto after = std::upper_bound(
        m_rows.cbegin(), m_rows.cend(), pos.y(), [](int y, const Row &row) { return y < row.y; });
    if (after == m_rows.cbegin())
        return -1;
    const auto index = int(std::distance(m_rows.cbegin(), after) - 1);
    const Row &row = m_rows.at(index);
    // A point below the last row's bottom hits nothing.
    return pos.y() < row.y + row.height ? index : -1;
}
