/*
 * Holds the process-wide text factor in a function-local static and scales designed sizes by it.
 * fromDesktop picks a factor from the desktop settings within the same 0.5 to 3 range.
 */
#include "design/TextScale.h"

#include <algorithm>
#include <cmath>

namespace TextScale {
namespace {

constexpr qreal smallest = 0.5;
constexpr qreal largest = 3.0;
constexpr qreal standardDpi = 96;

qreal &current()
{
    static qreal factor = 1;
    return factor;
}

bool usable(qreal factor)
{
    return std::isfinite(factor) && factor >= smallest && factor <= largest;
}

} // namespace

qreal factor()
{
    return current();
}

void setFactor(qreal factor)
{
    // Out-of-range values are clamped, so 5 becomes 3, while NaN or infinity resets to 1.
    current() = std::isfinite(factor) ? std::clamp(factor, smallest, largest) : 1;
}

qreal pixels(qreal designed)
{
    return designed * current();
}

int wholePixels(qreal designed)
{
    // At factor 1 a designed 0.3 rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(pixels(designed))));
}

qreal fromDesktop(std::optional<double> gnomeFactor, std::optional<qreal> fontDpi)
{
    if (gnomeFactor && usable(*gnomeFactor))
        return *gnomeFactor;
    // 144 DPI over 96 gives 1.5.
    if (fontDpi && usable(*fontDpi / standardDpi))
        return *fontDpi / standardDpi;
    return 1;
}

} // namespace TextScale
