#pragma once

#include "design/Appearance.h"

#include <QColor>
#include <QtGlobal>
#include <optional>

/// A colour with a light and a dark variant, resolved for an appearance each time it is drawn.
/// Values are 0xRRGGBB; only the low 24 bits are read.
struct DynamicColor
{
    quint32 light = 0;
    quint32 dark = 0;
    double alpha = 1.0;
    std::optional<double> darkAlpha;

    /// The sRGB colour for `appearance`: the dark value (with darkAlpha, else alpha) exactly when
    /// it is Dark, the light value with alpha otherwise.
    QColor resolve(Appearance appearance) const;
};

/// Builds a token; captures its arguments by value.
constexpr DynamicColor dynamic(
    quint32 light, quint32 dark, double alpha = 1.0, std::optional<double> darkAlpha = std::nullopt)
{
    return DynamicColor { light, dark, alpha, darkAlpha };
}
