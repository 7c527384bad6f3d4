/*
 * A proxy style that takes over vertical scroll bars only. pixelMetric sets their width and
 * minimum handle length. subControlRect splits the groove into the two page areas and a
 * proportional handle, with no arrow buttons. drawComplexControl paints just the inset rounded
 * handle. Horizontal bars and other controls pass to the wrapped style unchanged.
 */
#include "design/OverlayScrollBarStyle.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <algorithm>

int OverlayScrollBarStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return extent;
    case PM_ScrollBarSliderMin:
        return minimumHandle;
    case PM_ScrollView_ScrollBarOverlap:
        // A bar that overlaps the viewport by its whole width takes none from it.
        return extent;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect OverlayScrollBarStyle::subControlRect(ComplexControl control,
    const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical)
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const QRect groove = bar->rect;
    const int length = groove.height();
    // 64-bit, so maximum minus minimum cannot overflow for a bar spanning the whole int range.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int handle = length;
    // Handle length is the groove length times the visible share pageStep / (range + pageStep),
    // clamped between minimumHandle (or the whole groove if it is shorter) and the groove. Length
    // 400, range 900 and pageStep 100 give 40. With no range the handle fills the groove.
    if (range > 0)
        handle = std::clamp(int(qint64(length) * bar->pageStep / (range + bar->pageStep)),
            std::min(minimumHandle, length), length);
    // The handle's top offset maps sliderPosition over the free space, length − handle, and
    // honours upsideDown.
    const int top = sliderPositionFromValue(
        bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return QRect(groove.left(), groove.top() + top, groove.width(), handle);
    case SC_ScrollBarSubPage:
        return QRect(groove.left(), groove.top(), groove.width(), top);
    case SC_ScrollBarAddPage:
        return QRect(
            groove.left(), groove.top() + top + handle, groove.width(), length - top - handle);
    default:
        // No arrows.
        return {};
    }
}

void OverlayScrollBarStyle::drawComplexControl(ComplexControl control,
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Nothing is drawn when there is nothing to scroll.
    if (bar->maximum <= bar->minimum)
        return;
    // Shrunk by inset on every side, so the 8-wide bar shows a 4-wide handle.
    const QRectF handle = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
                              .adjusted(inset, inset, -inset, -inset);
    const Appearance appearance = AppearanceState::instance().appearanceFor(widget);
    QPainterPath path;
    path.addRoundedRect(handle, 2, 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, Corvane::inkWhisper.resolve(appearance));
    painter->restore();
}
