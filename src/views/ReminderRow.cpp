/*
 * Measures and paints one reminder row as plain data. The fonts and their metrics are read once in
 * the constructor, so height, textWidth and lineCount can be worked out for many rows without
 * painting any. A section measures each text once with textAdvance, then calls lineCount for the
 * current width to pick a one- or two-line height. paint then draws the time column, the text
 * column with its status line, the repeat rule and the next dot into the given rectangle. Layout
 * is computed left to right and mirrored as a whole for right-to-left languages. buttonRect only
 * places the remove button; paint does not draw it.
 */
#include "views/ReminderRow.h"

#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/DisplayText.h"
#include "design/Eyebrow.h"
#include "design/Hairline.h"
#include "design/Symbol.h"
#include "design/TextScale.h"
#include "store/ShownText.h"
#include "time/ReminderTime.h"
#include "time/TimeFormat.h"
#include "views/RepeatText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qreal timeSize = 30;
constexpr qreal labelSize = 7;
// The repeat mark of a repeating row's status line, and the space on either side of it.
constexpr qreal markSize = 8;
constexpr qreal markGap = 8;

// LF through CR, NEL, and the Unicode line and paragraph separators count as breaks, so
// hasLineBreak and the painted layout agree on what starts a new line.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// QTextLayout breaks lines only at U+2028; a CR LF pair is one break.
QString withLineSeparators(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The CR of a CR LF pair is skipped so the LF alone becomes one separator, while a lone CR
        // still becomes one; "a\r\nb" gives a, U+2028, b.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        out.append(isLineBreak(c) ? QChar(QChar::LineSeparator) : c);
    }
    return out;
}

} // namespace

ReminderRow::ReminderRow()
    : m_timeFont(CorvaneFont::font(CorvaneFont::displayFace, timeSize))
    , m_textFont(QApplication::font())
    , m_labelFont(Eyebrow::font(labelSize))
    , m_timeColumnWidth(int(std::ceil(TextScale::pixels(timeColumnWidth))))
{
    // The text size follows the text scale in whole pixels, and the metrics below are read at this
    // size, so it must be set first.
    m_textFont.setPixelSize(TextScale::wholePixels(13));
    m_timeHeight = QFontMetricsF(m_timeFont).height();
    const QFontMetricsF text(m_textFont);
    m_textLineHeight = text.height();
    m_textLineSpacing = text.lineSpacing();
    m_labelHeight = QFontMetricsF(m_labelFont).height();
}

qreal ReminderRow::timeColumnHeight() const
{
    return m_timeHeight + m_labelHeight;
}

qreal ReminderRow::textColumnHeight(int lines) const
{
    // The first line's full height, one line spacing for each further line, then the gap and the
    // status label; for two lines that is height + lineSpacing + 3 + label height.
    return m_textLineHeight + (lines - 1) * m_textLineSpacing + textSpacing + m_labelHeight;
}

int ReminderRow::height(int lines) const
{
    // The tallest of the time column, the text column and the button sets the row, rounded up and
    // padded equally above and below; content 49.2 tall gives 2·10 + 50 = 70.
    const qreal content
        = std::max({ timeColumnHeight(), textColumnHeight(lines), qreal(buttonSize) });
    return 2 * paddingTop + int(std::ceil(content));
}

qreal ReminderRow::textAdvance(const QString &text) const
{
    // It measures ShownText::of(text), the same characters paint draws, so the line count matches
    // what is painted.
    return QFontMetricsF(m_textFont).horizontalAdvance(ShownText::of(text));
}

int ReminderRow::textWidth(int rowWidth, bool next) const
{
    // The stack's spacing sits on both sides of the flexible spacer after the text.
    int used = 2 * paddingSide + m_timeColumnWidth + spacing + spacing + spacing + buttonSize;
    if (next)
        used += dotSize + spacing;
    return std::max(1, rowWidth - used);
}

int ReminderRow::lineCount(qreal advance, bool hasLineBreak, int rowWidth, bool next) const
{
    // Any line break, or a single line wider than the text width, gives two lines; more are never
    // reported because paint shows at most two.
    return hasLineBreak || advance > textWidth(rowWidth, next) ? 2 : 1;
}

bool ReminderRow::hasLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isLineBreak);
}

qreal ReminderRow::sentOpacity(Appearance appearance)
{
    return isHighContrast(appearance) ? 1.0 : 0.5;
}

QRect ReminderRow::buttonRect(const QRect &row) const
{
    // The button is centred vertically and set against the trailing padding: on the right for left
    // to right, on the left when right to left.
    const int y = row.top() + (row.height() - buttonSize) / 2;
    // Right to left, the columns swap sides as a whole.
    const int x = QGuiApplication::isRightToLeft() ? row.left() + paddingSide
                                                   : row.right() + 1 - paddingSide - buttonSize;
    return QRect(x, y, buttonSize, buttonSize);
}

void ReminderRow::paint(QPainter &painter, const QRect &row, const Content &content,
    const TimeContext &context, Appearance appearance) const
{
    const Reminder &reminder = *content.reminder;
    painter.save();
    // The sent opacity is multiplied with the painter's current opacity rather than replacing it.
    painter.setOpacity(painter.opacity() * (content.sent ? sentOpacity(appearance) : 1.0));
    if (content.hover)
        painter.fillRect(row, Corvane::surface.resolve(appearance));

    const QRectF inner = QRectF(row).adjusted(paddingSide, paddingTop, -paddingSide, -paddingTop);
    const qreal centreY = inner.center().y();
    // Laid out left to right, then mirrored as a whole for a right-to-left language; each
    // text keeps its own direction and aligns to its column's leading edge.
    const bool rtl = QGuiApplication::isRightToLeft();
    // The axis is the row's left plus right edge, so place reflects a rectangle across the row's
    // centre: in a row at 0 that is 400 wide, 10..94 becomes 306..390.
    const qreal axis = 2 * row.left() + row.width();
    const auto place = [rtl, axis](const QRectF &r) {
        return rtl ? QRectF(axis - r.right(), r.top(), r.width(), r.height()) : r;
    };
    // Gives the x where a text of the given advance starts in its column: the left edge, or the
    // right edge minus the advance when right to left.
    const auto leading = [rtl](const QRectF &column, qreal advance) {
        return rtl ? column.right() - advance : column.left();
    };

    // Time column.
    const qreal timeTop = centreY - timeColumnHeight() / 2;
    const QString timeText = TimeFormat::timeOfDay(reminder.date(), context);
    std::optional<DisplayText> time(std::in_place, timeText, m_timeFont, true);
    // Digits and day periods the display face lacks (Arabic, Han) come from wider fallback
    // faces: such a time is drawn smaller rather than into the text column.
    if (time->advance() > m_timeColumnWidth) {
        QFont smaller = m_timeFont;
        smaller.setPixelSize(std::max(
            1, int(std::floor(m_timeFont.pixelSize() * m_timeColumnWidth / time->advance()))));
        time.emplace(timeText, smaller, true);
    }
    painter.setPen(Corvane::ink.resolve(appearance));
    // The ascent comes from the full-size font even when a shrunk font draws, so the baseline
    // stays where it would be at full size.
    const qreal timeAscent = QFontMetricsF(m_timeFont).ascent();
    const QRectF timeColumn
        = place(QRectF(inner.left(), timeTop, m_timeColumnWidth, m_timeHeight + m_labelHeight));
    time->draw(painter, QPointF(leading(timeColumn, time->advance()), timeTop + timeAscent));
    const QString day = TimeFormat::dayLabel(reminder.date(), content.wallNow, context);
    Eyebrow::draw(painter,
        place(QRectF(inner.left(), timeTop + m_timeHeight, m_timeColumnWidth, m_labelHeight)), day,
        labelSize, Corvane::inkWhisper.resolve(appearance), Qt::AlignLeft | Qt::AlignVCenter);

    // Text column.
    const int width = textWidth(row.width(), content.next);
    const QRectF textColumn = place(
        QRectF(inner.left() + m_timeColumnWidth + spacing, inner.top(), width, inner.height()));
    // The same characters as its notification shows.
    QTextLayout layout(withLineSeparators(ShownText::of(reminder.text())), m_textFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    // At most three lines are laid out: the third only shows that the text is cut, and long texts
    // stop laying out early.
    while (lines.size() < 3) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    const bool cut = lines.size() > 2;
    // The count is clamped to 1..2, so an empty text is still centred as one line.
    const int shown = std::min<int>(2, std::max<int>(1, lines.size()));
    const qreal textTop = centreY - textColumnHeight(shown) / 2;
    painter.setPen(Corvane::ink.resolve(appearance));
    painter.setFont(m_textFont);
    const QFontMetricsF metrics(m_textFont);
    for (int i = 0; i < std::min<int>(2, lines.size()); ++i) {
        const QTextLine &line = lines.at(i);
        const qreal baseline = textTop + i * m_textLineSpacing + metrics.ascent();
        QString part = layout.text().mid(line.textStart(), line.textLength());
        // Trailing separators are stripped so that only visible characters are measured for
        // alignment and drawn.
        while (!part.isEmpty() && part.back() == QChar(QChar::LineSeparator))
            part.chop(1);
        if (i == 1 && cut) {
            const QString ellipsis(QChar(0x2026));
            // A cut second line gets the ellipsis appended when it fits; otherwise Qt elides the
            // line plus ellipsis to the text width.
            part = metrics.horizontalAdvance(part + ellipsis) <= width
                ? part + ellipsis
                : metrics.elidedText(part + ellipsis, Qt::ElideRight, width);
        }
        painter.drawText(
            QPointF(leading(textColumn, metrics.horizontalAdvance(part)), baseline), part);
    }
    //: Under a reminder already shown, in capitals.
    const QString status = content.sent
        ? QCoreApplication::translate("ReminderRow", "Sent")
        : TimeFormat::countdown(reminder.date(), content.now, context);
    // The status sits just under the last shown line, with the same gap that textColumnHeight
    // counts.
    const qreal statusTop
        = textTop + m_textLineHeight + (shown - 1) * m_textLineSpacing + textSpacing;
    Eyebrow::draw(painter,
        place(QRectF(inner.left() + m_timeColumnWidth + spacing, statusTop, width, m_labelHeight)),
        status, labelSize,
        (content.next ? Corvane::alert : Corvane::inkWhisper).resolve(appearance),
        Qt::AlignLeft | Qt::AlignVCenter);
    if (reminder.repeats()) {
        // After the countdown: the repeat mark and the rule in words ("Every weekday").
        const qreal statusLeft = inner.left() + m_timeColumnWidth + spacing;
        // The mark starts one gap past the measured status label, and the words start half a gap
        // past the mark.
        const qreal markLeft = statusLeft + Eyebrow::measure(status, labelSize).width() + markGap;
        const QColor quiet = Corvane::inkWhisper.resolve(appearance);
        Symbol::draw(painter,
            QRectF(markLeft, statusTop + (m_labelHeight - markSize) / 2, markSize, markSize),
            QStringLiteral("repeat"), quiet);
        const qreal wordsLeft = markLeft + markSize + markGap / 2;
        Eyebrow::draw(painter,
            QRectF(
                wordsLeft, statusTop, std::max(0.0, statusLeft + width - wordsLeft), m_labelHeight),
            RepeatText::forRule(reminder.repeat()), labelSize, quiet,
            Qt::AlignLeft | Qt::AlignVCenter);
    }

    if (content.next) {
        const QRect button = buttonRect(row);
        // The dot sits one gap before the button, on its inner side in either direction, centred
        // on the row.
        const qreal dotX = rtl ? button.right() + 1 + spacing : button.left() - spacing - dotSize;
        const QRectF dot(dotX, centreY - dotSize / 2.0, dotSize, dotSize);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Corvane::alert.resolve(appearance));
        painter.drawEllipse(dot);
    }

    // The hairline is drawn at the row's opacity; restore then undoes the opacity, pen, brush,
    // font and antialiasing for the caller.
    Hairline::draw(painter, row, Qt::BottomEdge, Corvane::line.resolve(appearance));
    painter.restore();
}
