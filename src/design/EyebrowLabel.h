#pragma once

#include "design/DynamicColor.h"

#include <QWidget>

/// A label in the eyebrow style, coloured with a token resolved at paint time.
class EyebrowLabel : public QWidget
{
    Q_OBJECT
public:
    EyebrowLabel(
        const QString &text, const DynamicColor &color, qreal size, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setColor(const DynamicColor &color);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    DynamicColor m_color;
    qreal m_size;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
