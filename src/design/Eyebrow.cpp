#include "design/Eyebrow.h"

#include "design/CorvaneFont.h"
#include "design/TextScale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace Eyebrow {

qreal tracking(qreal size)
{
    return size * 0.14;
}

QFont font(qreal size)
{
    QFont font = CorvaneFont::font(CorvaneFont::labelFace, size);
    // QFont truncates spacing to 1/64 pixel; hand it the nearest step instead (1.12 -> 1.125).
    font.setLetterSpacing(
        QFont::AbsoluteSpacing, qRound(tracking(TextScale::pixels(size)) * 64) / 64.0);
    return font;
}

namespace {

// Tracking pulls apart the letters of scripts that join them (Arabic and its relatives), so
// their labels keep the face's own spacing.
QFont fontFor(const QString &text, qreal size)
{
    QFont f = font(size);
    for (const QChar c : text) {
        switch (c.script()) {
        case QChar::Script_Arabic:
        case QChar::Script_Syriac:
        case QChar::Script_Nko:
        case QChar::Script_Mongolian:
        case QChar::Script_Mandaic:
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            return f;
        default:
            break;
        }
    }
    return f;
}

} // namespace

QString displayText(const QString &text)
{
    return text.toUpper();
}

QSizeF measure(const QString &text, qreal size)
{
    const QString shown = displayText(text);
    const QFont f = fontFor(shown, size);
    const QFontMetricsF metrics(f);
    // Qt spaces after the last letter too; that trailing gap is not part of the label.
    const qreal width = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown) - f.letterSpacing();
    return { qMax<qreal>(0, width), metrics.height() };
}

void draw(QPainter &painter, const QRectF &rect, const QString &text, qreal size,
    const QColor &color, Qt::Alignment alignment)
{
    const QString shown = displayText(text);
    const QFont f = fontFor(shown, size);
    const QFontMetricsF metrics(f);
    const qreal width = measure(text, size).width();
    // Leading and trailing follow the layout direction, as for Qt's own labels.
    alignment = QStyle::visualAlignment(painter.layoutDirection(), alignment);

    qreal x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - width;

    qreal y = rect.top() + metrics.ascent();
    if (alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - metrics.descent();

    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    painter.drawText(QPointF(x, y), shown);
    painter.restore();
}

} // namespace Eyebrow
