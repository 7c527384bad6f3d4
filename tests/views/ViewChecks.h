#pragma once

#include <QColor>

/// True when the channels differ by at most `tolerance`.
bool near(const QColor &a, const QColor &b, int tolerance = 6);
/// `top` with its alpha laid over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom);
