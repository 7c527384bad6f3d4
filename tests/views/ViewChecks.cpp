/*
 * Colour checks for view tests: near compares red, green and blue within a tolerance and ignores
 * alpha, while over blends a translucent colour onto an opaque one by its alpha and rounds each
 * channel.
 */
#include "ViewChecks.h"

#include <cmath>
#include <cstdlib>

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    auto mix = [a](int t, int b) { return int(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
        mix(top.blue(), bottom.blue()));
}
