#pragma once

#include "store/Reminder.h"

#include <QList>
#include <QObject>
#include <QRect>

class QVariantAnimation;
class ReminderRow;

/// The rows of one reminder list as data: where each row sits, and how a change of the list
/// moves, fades in and fades out rows over 0.2 s, ease-out. Rows leaving the list are kept as
/// ghosts until their fade ends. Knows nothing of widgets; the section paints and lays out from
/// what this reports.
class SectionRows : public QObject
{
    Q_OBJECT

public:
    static constexpr int animationMs = 200;
    /// Rows measured at once when a list arrives out of view; enough for a screen.
    static constexpr int measuredAtOnce = 64;

    struct Row
    {
        Reminder reminder;
        qreal advance = 0;
        bool lineBreak = false;
        int y = 0;
        int height = 0;
        // Where the row was shown when the running animation began.
        qreal fromY = 0;
        qreal fromOpacity = 1;
    };
    struct Ghost
    {
        Reminder reminder;
        qreal y = 0;
        int height = 0;
        bool next = false;
        qreal fromOpacity = 1;
    };

    /// `painter` measures the rows and must outlive this; `sent` rows are never marked next.
    SectionRows(const ReminderRow &painter, bool sent, QObject *parent = nullptr);
    ~SectionRows() override;

    /// Where the rows start (under the header), and the height of the empty-state body.
    void setMetrics(int top, int emptyHeight);

    /// Takes `items` as the new list, laid out `width` wide. Returns false (and changes nothing)
    /// when they equal the current list. With `animate`, the change runs over 0.2 s.
    bool setItems(const ReminderList &items, int width, bool animate);
    /// Lays the rows out again for a new width.
    void layout(int width);
    /// Measures the texts of up to `count` rows that wait for it; once none waits, lays the rows
    /// out again. True while some still wait.
    bool measureSome(int count);
    bool allMeasured() const { return m_unmeasured == 0; }
    int layoutWidth() const { return m_layoutWidth; }

    const ReminderList &items() const { return m_items; }
    const QList<Row> &rows() const { return m_rows; }
    const QList<Ghost> &ghosts() const { return m_ghosts; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool isNext(int index) const { return !m_sent && index == 0; }
    int indexOf(const QUuid &id) const;

    int top() const { return m_top; }
    int rowsHeight() const { return m_rowsHeight; }
    /// Height of header and body once any animation has finished.
    int targetHeight() const;
    /// Height of header and body for `width`, computed without laying out.
    int heightForWidth(int width) const;

    bool isAnimating() const;
    /// Progress of the running change, eased (1 when none runs).
    qreal eased() const;
    qreal shownY(const Row &row) const;
    qreal shownOpacity(const Row &row) const;
    qreal shownHeight() const;
    qreal shownEmptyOpacity() const;
    /// Where row `index` is shown now, `width` wide.
    QRect shownRowRect(int index, int width) const;
    /// The row shown under `pos`, or -1.
    int rowAt(const QPoint &pos, int width) const;

Q_SIGNALS:
    /// A frame of the running change.
    void stepped();
    /// The change has ended: ghosts are gone and every row is where it belongs.
    void finished();

private:
    void place(int width);
    void settle();

    const ReminderRow &m_painter;
    bool m_sent;
    ReminderList m_items;
    QList<Row> m_rows;
    QList<Ghost> m_ghosts;
    int m_top = 0;
    int m_emptyHeight = 0;
    int m_layoutWidth = -1;
    qsizetype m_unmeasured = 0;
    int m_rowsHeight = 0;
    qreal m_fromHeight = 0;
    qreal m_emptyFromOpacity = 1;
    QVariantAnimation *m_animation;
};
