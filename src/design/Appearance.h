#pragma once

/// The colour variants a window can be drawn in: light or dark, each also in high contrast
/// (where the desktop asks for it). Any other value resolves as Light.
enum class Appearance { Light, Dark, LightHighContrast, DarkHighContrast };

/// Whether `appearance` is one of the dark variants.
constexpr bool isDark(Appearance appearance)
{
    return appearance == Appearance::Dark || appearance == Appearance::DarkHighContrast;
}

/// Whether `appearance` is one of the high-contrast variants.
constexpr bool isHighContrast(Appearance appearance)
{
    return appearance == Appearance::LightHighContrast
        || appearance == Appearance::DarkHighContrast;
}

/// The variant of the same lightness, in high contrast or not.
constexpr Appearance withContrast(Appearance appearance, bool high)
{
    if (isDark(appearance))
        return high ? Appearance::DarkHighContrast : Appearance::Dark;
    return high ? Appearance::LightHighContrast : Appearance::Light;
}
