#pragma once

#include "design/Appearance.h"
#include "store/Reminder.h"
#include "time/TimeContext.h"

#include <QFont>
#include <QRect>

class QPainter;

/// Measures and paints one reminder line: time of day over the day label, the text over its
/// countdown or "Sent", the next-mark and the place of the remove button. A value, not a
/// widget, so that a section can lay out thousands of rows as data and paint only those in view.
class ReminderRow
{
public:
    static constexpr int paddingTop = 10;
    static constexpr int paddingSide = 6;
    static constexpr int spacing = 14;
    /// The time column's width at text factor 1; it grows with the text.
    static constexpr int timeColumnWidth = 84;
    static constexpr int textSpacing = 3;
    static constexpr int dotSize = 6;
    static constexpr int buttonSize = 24;

    /// What a row shows at one moment.
    struct Content
    {
        const Reminder *reminder = nullptr;
        bool sent = false;
        bool next = false;
        bool hover = false;
        /// The store's clock, for the countdown.
        TimePoint now = 0;
        /// The wall clock, for the day label.
        TimePoint wallNow = 0;
    };

    /// Reads the faces' metrics; build one per section and keep it.
    ReminderRow();

    /// The row's height with its text on one or two lines.
    int height(int lines) const;
    /// Width of a single unwrapped line of `text`; independent of the row's width, so a list
    /// can keep it across resizes.
    qreal textAdvance(const QString &text) const;
    /// 1 or 2: the lines the text takes in a row `rowWidth` wide (at most two are shown).
    int lineCount(qreal advance, bool hasLineBreak, int rowWidth, bool next) const;
    /// The width left to the text in a row `rowWidth` wide.
    int textWidth(int rowWidth, bool next) const;
    /// Where the remove button sits in `row`.
    QRect buttonRect(const QRect &row) const;

    /// Paints `content` into `row` (background, hairline and half opacity for sent rows
    /// included); the remove button is a widget of the section's own.
    void paint(QPainter &painter, const QRect &row, const Content &content,
        const TimeContext &context, Appearance appearance) const;

    /// True when `text` holds a character that breaks the line.
    static bool hasLineBreak(const QString &text);
    /// The opacity a sent row is drawn with: half, except in high contrast, where its "Sent"
    /// label alone tells it apart so that its texts keep their contrast.
    static qreal sentOpacity(Appearance appearance);

private:
    qreal timeColumnHeight() const;
    qreal textColumnHeight(int lines) const;

    QFont m_timeFont;
    QFont m_textFont;
    QFont m_labelFont;
    qreal m_timeHeight;
    qreal m_textLineHeight;
    qreal m_textLineSpacing;
    qreal m_labelHeight;
    int m_timeColumnWidth;
};
