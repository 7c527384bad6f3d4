#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

/// Text shaped for display with optional equal-width digits: the face's own `tnum` feature
/// through HarfBuzz, or fixed digit cells for a face without one.
class DisplayText
{
public:
    DisplayText(const QString &text, const QFont &font, bool tabularDigits);

    /// Total advance in logical pixels.
    qreal advance() const;
    qreal ascent() const;
    qreal descent() const;
    /// Whether the face had a `tnum` feature (false also when tabular digits are off).
    bool usedFeature() const;
    /// Draws with the baseline's left end at `baseline`.
    void draw(QPainter &painter, const QPointF &baseline) const;

private:
    QRawFont m_raw;
    QGlyphRun m_run;
    qreal m_advance = 0;
    bool m_usedFeature = false;
};
