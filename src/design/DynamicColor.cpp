#include "design/DynamicColor.h"

QColor DynamicColor::resolve(Appearance appearance) const
{
    const bool isDark = appearance == Appearance::Dark;
    const quint32 value = (isDark ? dark : light) & 0xFFFFFFu;
    const double opacity = isDark ? darkAlpha.value_or(alpha) : alpha;
    return QColor::fromRgbF(static_cast<float>(((value >> 16) & 0xFF) / 255.0),
        static_cast<float>(((value >> 8) & 0xFF) / 255.0),
        static_cast<float>((value & 0xFF) / 255.0), static_cast<float>(opacity));
}
