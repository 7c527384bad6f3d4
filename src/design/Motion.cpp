/*
 * Builds the shared ease-out as one cubic Bézier segment ending at (1, 1).
 */
#include "design/Motion.h"

#include <QPointF>

QEasingCurve Motion::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
