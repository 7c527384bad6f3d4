#pragma once

#include <QColor>
#include <QImage>

// Colour helpers for tests that sample grab(): compositing and "how far towards a colour".
namespace ColorCheck {

QColor over(const QColor &top, const QColor &bottom);
bool near(const QColor &a, const QColor &b, int tolerance = 2);
// For every pixel of `image`, the fraction of the way from `from` to `to` (measured along the
// channel with the largest difference); returns the largest. Pixels off that line (another
// colour) make it return -1.
double maxCoverage(const QImage &image, const QColor &from, const QColor &to, int tolerance = 4);

} // namespace ColorCheck
