#pragma once

#include <QLabel>

/// A word-wrapping label that asks for the width of its text on one line, so a layout gives it
/// that width where there is room and wraps it only where there is not. (A plain word-wrapping
/// QLabel asks for a wrapped shape of its own choosing, wrapping text that would fit.)
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
