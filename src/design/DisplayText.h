#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

/// Text shaped for display in one face, optionally with equal-width digits: the face's own
/// `tnum` feature, or fixed digit cells for a face without one. Characters the face lacks come
/// from the system's fallback faces at the same size, on the same baseline.
class DisplayText
{
public:
    DisplayText(const QString &text, const QFont &font, bool tabularDigits);

    /// Total advance in logical pixels.
    qreal advance() const;
    /// The face's ascent and descent (fallback glyphs do not change the line's height).
    qreal ascent() const;
    qreal descent() const;
    /// Whether the face had a `tnum` feature (false also when tabular digits are off).
    bool usedFeature() const;
    /// The shaped runs, one per face used, positioned from the baseline's left end.
    const QList<QGlyphRun> &glyphRuns() const { return m_runs; }
    /// Draws with the baseline's left end at `baseline`.
    void draw(QPainter &painter, const QPointF &baseline) const;

private:
    QRawFont m_raw;
    QList<QGlyphRun> m_runs;
    qreal m_advance = 0;
    bool m_usedFeature = false;
};
