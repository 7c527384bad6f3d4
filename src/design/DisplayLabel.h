#pragma once

#include "design/DynamicColor.h"

#include <QWidget>

/// A line of display text in a bundled face, optionally with equal-width digits, coloured with
/// a token resolved at paint time.
class DisplayLabel : public QWidget
{
    Q_OBJECT
public:
    DisplayLabel(const QString &text, const QString &postScriptName, qreal size,
        const DynamicColor &color, bool tabularDigits, QWidget *parent = nullptr);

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
    QString m_face;
    qreal m_size;
    DynamicColor m_color;
    bool m_tabular;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
