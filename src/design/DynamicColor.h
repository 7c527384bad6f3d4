#pragma once

#include "design/Appearance.h"

#include <QColor>
#include <QtGlobal>
#include <optional>

/// The opaque colours a token takes where the desktop asks for high contrast.
struct ContrastColor
{
    quint32 light = 0;
    quint32 dark = 0;
};

/// A colour with a light and a dark variant, resolved for an appearance each time it is drawn.
/// Values are 0xRRGGBB; only the low 24 bits are read.
struct DynamicColor
{
    quint32 light = 0;
    quint32 dark = 0;
    double alpha = 1.0;
    std::optional<double> darkAlpha;
    /// Replaces the colour in the high-contrast variants; without it they draw as the plain ones.
    std::optional<ContrastColor> contrast;

    /// The sRGB colour for `appearance`: in high contrast the contrast colour where there is one
    /// (opaque); else the dark value (with darkAlpha, else alpha) exactly when it is dark, the
    /// light value with alpha otherwise.
    QColor resolve(Appearance appearance) const;

    /// This token with colours of its own for high contrast.
    constexpr DynamicColor withContrast(quint32 contrastLight, quint32 contrastDark) const
    {
        DynamicColor token = *this;
        token.contrast = ContrastColor { contrastLight, contrastDark };
        return token;
    }
};

/// Builds a token; captures its arguments by value.
constexpr DynamicColor dynamic(
    quint32 light, quint32 dark, double alpha = 1.0, std::optional<double> darkAlpha = std::nullopt)
{
    return DynamicColor { light, dark, alpha, darkAlpha, std::nullopt };
}
