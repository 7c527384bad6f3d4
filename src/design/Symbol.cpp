/*
 * Draws the bundled SVG symbols as single-colour glyphs. A process-wide cache maps each name to
 * its parsed renderer, or to null when the file is missing or invalid, so each file is loaded at
 * most once. draw fits the artwork into the target and renders it into an offscreen mask at device
 * resolution. It then floods the mask with the requested colour.
 */
#include "design/Symbol.h"

#include "design/Resources.h"

#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>
#include <memory>

Q_LOGGING_CATEGORY(lcSymbol, "tollo.design.symbol", QtInfoMsg)

namespace Symbol {
namespace {

QSvgRenderer *renderer(const QString &name)
{
    // Failed loads are cached as null too, so a missing symbol is not retried on every paint.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const QString path
            = Resources::directory() + QStringLiteral("/icons/") + name + QStringLiteral(".svg");
        auto svg = std::make_shared<QSvgRenderer>(path);
        if (!svg->isValid()) {
            qCDebug(lcSymbol) << "no usable symbol" << path;
            svg.reset();
        } else {
            qCDebug(lcSymbol) << "symbol" << name << "from" << path;
        }
        it = cache.insert(name, svg);
    }
    // Null for a symbol that failed to load; both callers check it.
    return it->get();
}

} // namespace

bool exists(const QString &name)
{
    return renderer(name) != nullptr;
}

void draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color)
{
    QSvgRenderer *svg = renderer(name);
    if (!svg || rect.isEmpty())
        return;
    QSizeF size = svg->defaultSize();
    // The aspect ratio is kept, so 20 × 10 artwork in an 11 × 11 box becomes 11 × 5.5, centred
    // vertically.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width(), size.height()) / 2, size);

    // Render the artwork to a mask at device resolution, then flood it with the colour.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image(qCeil(target.width() * dpr), qCeil(target.height() * dpr),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter mask(&image);
        mask.setRenderHint(QPainter::Antialiasing);
        svg->render(&mask, QRectF(QPointF(0, 0), target.size()));
        // SourceIn keeps only the artwork's coverage and replaces its colours with color.
        mask.setCompositionMode(QPainter::CompositionMode_SourceIn);
        mask.fillRect(QRectF(QPointF(0, 0), target.size()), color);
    }
    painter.drawImage(target.topLeft(), image);
}

} // namespace Symbol
