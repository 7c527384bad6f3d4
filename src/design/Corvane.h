#pragma once

#include "design/DynamicColor.h"

/// The palette: every colour the main window's views draw comes from here. The quiet inks, the
/// alert colour and the hairline have opaque colours of their own for high contrast.
namespace Corvane {

inline constexpr DynamicColor canvas = dynamic(0xFEFEFE, 0x0A0A0B, 1.0);
inline constexpr DynamicColor canvasSoft = dynamic(0xF5F5F5, 0x141416, 1.0);
inline constexpr DynamicColor surface = dynamic(0x000000, 0xFFFFFF, 0.04, 0.05);
inline constexpr DynamicColor surfaceHover = dynamic(0x000000, 0xFFFFFF, 0.07, 0.09);
inline constexpr DynamicColor line
    = dynamic(0x000000, 0xFFFFFF, 0.10, 0.12).withContrast(0x76767B, 0x7E7E84);
inline constexpr DynamicColor ink = dynamic(0x0A0A0B, 0xF5F5F5, 1.0);
inline constexpr DynamicColor inkMute
    = dynamic(0x0A0A0B, 0xF5F5F5, 0.52, 0.56).withContrast(0x3C3C40, 0xC8C8CD);
inline constexpr DynamicColor inkWhisper
    = dynamic(0x0A0A0B, 0xF5F5F5, 0.30, 0.34).withContrast(0x55555A, 0xA8A8AE);
inline constexpr DynamicColor inkInverse = dynamic(0xFEFEFE, 0x0A0A0B, 1.0);
inline constexpr DynamicColor alert
    = dynamic(0xD4860A, 0xF0A22A, 1.0).withContrast(0x8A4B00, 0xF0A22A);

} // namespace Corvane
