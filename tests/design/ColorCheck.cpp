/*
 * Implements the colour checks that grab-based tests rely on. over composites one colour onto
 * another by the top colour's alpha, near compares two colours channel by channel, and maxCoverage
 * scans an image to measure how far its pixels have moved from one colour towards another.
 */
#include "ColorCheck.h"

#include <QtMath>
#include <cmath>

namespace ColorCheck {

// The result is opaque: each channel is top*a + bottom*(1-a), rounded, so alpha 0 returns the
// bottom's channels and alpha 1 returns the top's.
QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    auto mix = [a](int t, int b) { return qRound(t * a + b * (1 - a)); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
        mix(top.blue(), bottom.blue()));
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Progress t is read on the channel with the largest difference between from and to. Every channel
// must then lie within tolerance of from + t*(to-from). From black to white, a grey of 51 gives t
// = 0.2. Equal colours give -1 at once, and an image with no pixels gives 0.
double maxCoverage(const QImage &image, const QColor &from, const QColor &to, int tolerance)
{
    const int d[3] = { to.red() - from.red(), to.green() - from.green(), to.blue() - from.blue() };
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        if (qAbs(d[i]) > qAbs(d[axis]))
            axis = i;
    }
    if (d[axis] == 0)
        return -1;
    double best = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int v[3]
                = { c.red() - from.red(), c.green() - from.green(), c.blue() - from.blue() };
            const double t = double(v[axis]) / d[axis];
            for (int i = 0; i < 3; ++i) {
                if (std::abs(v[i] - t * d[i]) > tolerance)
                    return -1;
            }
            best = qMax(best, t);
        }
    }
    return best;
}

} // namespace ColorCheck
