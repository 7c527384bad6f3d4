#pragma once

#include "design/DynamicColor.h"

/// The palette: every colour the main window's views draw comes from here.
namespace Corvane {

inline constexpr DynamicColor canvas = dynamic(0xFEFEFE, 0x0A0A0B, 1.0);
inline constexpr DynamicColor canvasSoft = dynamic(0xF5F5F5, 0x141416, 1.0);
inline constexpr DynamicColor surface = dynamic(0x000000, 0xFFFFFF, 0.04, 0.05);
inline constexpr DynamicColor surfaceHover = dynamic(0x000000, 0xFFFFFF, 0.07, 0.09);
inline constexpr DynamicColor line = dynamic(0x000000, 0xFFFFFF, 0.10, 0.12);
inline constexpr DynamicColor ink = dynamic(0x0A0A0B, 0xF5F5F5, 1.0);
inline constexpr DynamicColor inkMute = dynamic(0x0A0A0B, 0xF5F5F5, 0.52, 0.56);
inline constexpr DynamicColor inkWhisper = dynamic(0x0A0A0B, 0xF5F5F5, 0.30, 0.34);
inline constexpr DynamicColor inkInverse = dynamic(0xFEFEFE, 0x0A0A0B, 1.0);
inline constexpr DynamicColor alert = dynamic(0xD4860A, 0xF0A22A, 1.0);

} // namespace Corvane
