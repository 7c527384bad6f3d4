#pragma once

#include "design/DynamicColor.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

/// The spaced upper-case label style: "ZenDots-Regular" at `size`, tracking size × 0.14,
/// upper case. Paint helpers for widgets that draw their own text.
namespace Eyebrow {

qreal tracking(qreal size);
/// The label face at `size` with the tracking applied.
QFont font(qreal size);
/// The text as displayed (upper case); the caller's text is unchanged.
QString displayText(const QString &text);
/// The drawn size of `text`: the tracking after the last letter is not counted, so centring
/// on this width looks centred.
QSizeF measure(const QString &text, qreal size);
/// Draws `text` in `color` inside `rect` with `alignment` (horizontal and vertical flags).
void draw(QPainter &painter, const QRectF &rect, const QString &text, qreal size,
    const QColor &color, Qt::Alignment alignment = Qt::AlignCenter);

} // namespace Eyebrow
