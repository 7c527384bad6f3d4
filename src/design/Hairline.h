#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>

class QPainter;

/// The one-point rule along a view's top and/or bottom edge, drawn over its content. Call it
/// last in paintEvent with the widget's rect(); Qt::LeftEdge and Qt::RightEdge draw nothing.
namespace Hairline {

void draw(QPainter &painter, const QRectF &rect, Qt::Edges edges, const QColor &color);

} // namespace Hairline
