/*
 * Fills one-unit-high strips along a rectangle's top and/or bottom edge.
 */
#include "design/Hairline.h"

#include <QPainter>

namespace Hairline {

void draw(QPainter &painter, const QRectF &rect, Qt::Edges edges, const QColor &color)
{
    if (edges & Qt::TopEdge)
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), color);
    // The bottom strip starts one unit above the rect's bottom, so it lies inside the rect.
    if (edges & Qt::BottomEdge)
        painter.fillRect(
            QRectF(rect.left(), rect.top() + rect.height() - 1, rect.width(), 1), color);
}

} // namespace Hairline
