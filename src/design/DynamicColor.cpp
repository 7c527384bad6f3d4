/*
 * Turns a token's 0xRRGGBB values into a QColor for an appearance: the opaque contrast colour, or
 * else the dark or light value.
 */
#include "design/DynamicColor.h"

namespace {

QColor fromRgb(quint32 value, double opacity)
{
    // Only the low 24 bits are read; for example, 0xFF0000 yields red 1.0 with green and blue at
    // 0.
    value &= 0xFFFFFFu;
    return QColor::fromRgbF(static_cast<float>(((value >> 16) & 0xFF) / 255.0),
        static_cast<float>(((value >> 8) & 0xFF) / 255.0),
        static_cast<float>((value & 0xFF) / 255.0), static_cast<float>(opacity));
}

} // namespace

QColor DynamicColor::resolve(Appearance appearance) const
{
    const bool dark = isDark(appearance);
    if (contrast && isHighContrast(appearance))
        return fromRgb(dark ? contrast->dark : contrast->light, 1.0);
    return fromRgb(dark ? this->dark : light, dark ? darkAlpha.value_or(alpha) : alpha);
}
