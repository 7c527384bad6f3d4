#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

/// The bundled symbol glyphs ("bell", "xmark"), SVGs under the resources' icons folder, drawn
/// tinted with one colour.
namespace Symbol {

/// Whether the symbol's artwork was found and parsed.
bool exists(const QString &name);
/// Draws the symbol fitted and centred in `rect`, every painted pixel in `color`.
void draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);

} // namespace Symbol
