#pragma once

#include <QProxyStyle>

/// A thin overlay scroll bar: its scroll area gives the viewport the full width and lays the
/// bar over the content's trailing edge, so the content does not narrow when the bar shows. It
/// draws only a rounded handle in `inkWhisper`, no trough and no arrows.
class OverlayScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int extent = 8;
    static constexpr int inset = 2;
    static constexpr int minimumHandle = 24;

    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
        SubControl subControl, const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget = nullptr) const override;
};
