/*
 * Paints one eyebrow-style label whose text, size and alignment are stored on the widget. Sizes
 * come from Eyebrow::measure. The colour token is resolved against the widget's appearance on
 * every paint, so a theme switch needs only a repaint.
 */
#include "design/EyebrowLabel.h"

#include "design/AppearanceState.h"
#include "design/Eyebrow.h"
#include "design/LabelAccessible.h"

#include <QPainter>
#include <QtMath>

EyebrowLabel::EyebrowLabel(
    const QString &text, const DynamicColor &color, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_color(color)
    , m_size(size)
{
    // Fixed vertically, so the label is always its measured text height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    LabelAccessible::install();
}

void EyebrowLabel::setText(const QString &text)
{
    // Equal text returns early, so a no-op sends no layout pass and no NameChanged event.
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    LabelAccessible::textChanged(this);
}

QString EyebrowLabel::text() const
{
    return m_text;
}

void EyebrowLabel::setColor(const DynamicColor &color)
{
    m_color = color;
    update();
}

void EyebrowLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize EyebrowLabel::sizeHint() const
{
    const QSizeF size = Eyebrow::measure(m_text, m_size);
    // Rounded up so the fractional measured size is never clipped; a width of 57.3 becomes 58.
    return { qCeil(size.width()), qCeil(size.height()) };
}

QSize EyebrowLabel::minimumSizeHint() const
{
    // The minimum equals the hint, so layouts never squeeze the label below its text.
    return sizeHint();
}

void EyebrowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    Eyebrow::draw(painter, rect(), m_text, m_size, m_color.resolve(appearance), m_alignment);
}
