/*
 * Paints one reminder section in a fixed order: the header if the clip reaches it, the empty-state
 * line faded by its shown opacity, the fading ghosts of removed rows, then the live rows. Row
 * places, opacities and the animation's progress all come from SectionRows. ReminderRow paints
 * each row from a Content filled here. While the rows animate, every row is tested against the
 * clip; once settled, a binary search finds the first row reaching into it.
 */
#include "views/SectionPainter.h"

#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/Eyebrow.h"
#include "design/Hairline.h"
#include "time/TimeContext.h"
#include "views/ReminderRow.h"
#include "views/SectionRows.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

QString SectionPainter::emptyText()
{
    return tr("Nothing to keep yet.");
}

QFont SectionPainter::emptyFont()
{
    return CorvaneFont::font(CorvaneFont::displayFace, emptySize);
}

int SectionPainter::emptyTextHeight()
{
    // Rounded up so that the empty line's rect holds the font's full height.
    return int(std::ceil(QFontMetricsF(emptyFont()).height()));
}

void SectionPainter::paintHeader(QPainter &painter, const Frame &frame, Appearance appearance)
{
    // The middle header text is drawn in a stronger ink than the two texts beside it.
    const DynamicColor colors[] = { Corvane::inkWhisper, Corvane::inkMute, Corvane::inkWhisper };
    // From the leading edge: the right one for a right-to-left language.
    const bool rtl = painter.layoutDirection() == Qt::RightToLeft;
    qreal x = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &text = frame.headerTexts.at(i);
        const qreal w = Eyebrow::measure(text, headerSize).width();
        // Example: frame width 300, x 0 and text width 40 give a right-to-left rect from 300 - 0 -
        // 42 = 258, ending at the right edge.
        const qreal left = rtl ? frame.width - x - (w + 2) : x;
        Eyebrow::draw(painter, QRectF(left, 0, w + 2, frame.headerTextHeight), text, headerSize,
            colors[i].resolve(appearance), Qt::AlignLeft | Qt::AlignVCenter);
        // The next text starts headerSpacing after this text's measured width, without the 2 added
        // to the rect.
        x += w + headerSpacing;
    }
    Hairline::draw(painter, QRectF(0, 0, frame.width, frame.headerHeight), Qt::BottomEdge,
        Corvane::line.resolve(appearance));
}

void SectionPainter::paint(QPainter &painter, const QRect &clip, const Frame &frame,
    const SectionRows &rows, const ReminderRow &row, Appearance appearance)
{
    // The header sits at the top, so a clip starting below it skips the header.
    if (clip.top() < frame.headerHeight)
        paintHeader(painter, frame, appearance);

    const qreal emptyOpacity = rows.shownEmptyOpacity();
    if (emptyOpacity > 0) {
        painter.save();
        // Multiplied into the current opacity rather than replacing it, so an outer fade still
        // applies; restore() brings back font, pen and opacity.
        painter.setOpacity(painter.opacity() * emptyOpacity);
        painter.setFont(emptyFont());
        painter.setPen(Corvane::inkWhisper.resolve(appearance));
        painter.drawText(QRect(0, rows.top() + emptyPadding, frame.width, emptyTextHeight()),
            Qt::AlignLeft | Qt::AlignVCenter, emptyText());
        painter.restore();
    }

    const TimeContext context = TimeContext::system();
    ReminderRow::Content content;
    content.sent = frame.sent;
    content.now = frame.now;
    content.wallNow = frame.wallNow;
    const qreal base = painter.opacity();

    const qreal e = rows.eased();
    for (const SectionRows::Ghost &ghost : rows.ghosts()) {
        const QRect rect(0, int(std::lround(ghost.y)), frame.width, ghost.height);
        if (!rect.intersects(clip))
            continue;
        // A ghost fades from its opacity when removed down to 0 as e goes to 1: from 0.6 at e 0.5
        // it paints at 0.3 times the base.
        painter.setOpacity(base * ghost.fromOpacity * (1 - e));
        content.reminder = &ghost.reminder;
        content.next = ghost.next;
        // Ghosts never show hover.
        content.hover = false;
        row.paint(painter, rect, content, context, appearance);
    }

    const QList<SectionRows::Row> &list = rows.rows();
    auto paintRow = [&](int index) {
        const SectionRows::Row &r = list.at(index);
        const QRect rect = rows.shownRowRect(index, frame.width);
        if (!rect.intersects(clip))
            return;
        painter.setOpacity(base * rows.shownOpacity(r));
        content.reminder = &r.reminder;
        content.next = rows.isNext(index);
        content.hover = r.reminder.id() == frame.hoverId;
        row.paint(painter, rect, content, context, appearance);
    };
    // While animating, the shown y values need not follow list order, so every row is tested
    // against the clip.
    if (rows.isAnimating()) {
        for (qsizetype i = 0; i < list.size(); ++i)
            paintRow(int(i));
        return;
    }
    // Rows are in y order once settled: start at the first one reaching into the clip.
    auto first = std::upper_bound(list.cbegin(), list.cend(), clip.top(),
        [](int y, const SectionRows::Row &r) { return y < r.y + r.height; });
    // The search yields the first row whose bottom lies past clip.top(): with rows at 40 and 70,
    // each 30 high, and a clip top of 75, painting starts at the second row. It stops at the first
    // row starting below the clip.
    for (auto it = first; it != list.cend() && it->y <= clip.bottom(); ++it)
        paintRow(int(std::distance(list.cbegin(), it)));
}
