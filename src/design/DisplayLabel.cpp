/*
 * Paints one line of text in a registered face, shaping it with DisplayText both for the size hint
 * and on every paint, so measured and drawn widths agree. Height is fixed by the face's ascent
 * plus descent, and the colour is resolved for the widget's appearance at paint time.
 */
#include "design/DisplayLabel.h"

#include "design/AppearanceState.h"
#include "design/CorvaneFont.h"
#include "design/DisplayText.h"
#include "design/LabelAccessible.h"

#include <QPainter>
#include <QtMath>

DisplayLabel::DisplayLabel(const QString &text, const QString &postScriptName, qreal size,
    const DynamicColor &color, bool tabularDigits, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_face(postScriptName)
    , m_size(size)
    , m_color(color)
    , m_tabular(tabularDigits)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    LabelAccessible::install();
}

void DisplayLabel::setText(const QString &text)
{
    // Unchanged text skips the relayout, the repaint and the accessibility notification.
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    LabelAccessible::textChanged(this);
}

QString DisplayLabel::text() const
{
    return m_text;
}

void DisplayLabel::setColor(const DynamicColor &color)
{
    // Colour does not affect size, so only a repaint is needed.
    m_color = color;
    update();
}

void DisplayLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize DisplayLabel::sizeHint() const
{
    const DisplayText shaped(m_text, CorvaneFont::font(m_face, m_size), m_tabular);
    return { qCeil(shaped.advance()), qCeil(shaped.ascent() + shaped.descent()) };
}

QSize DisplayLabel::minimumSizeHint() const
{
    return sizeHint();
}

void DisplayLabel::paintEvent(QPaintEvent *)
{
    const DisplayText shaped(m_text, CorvaneFont::font(m_face, m_size), m_tabular);
    const QRectF area = rect();
    qreal x = area.left();
    // With an area 100 wide and an advance of 60, centring puts x at 20.
    if (m_alignment & Qt::AlignHCenter)
        x += (area.width() - shaped.advance()) / 2;
    else if (m_alignment & Qt::AlignRight)
        x = area.right() - shaped.advance();
    const qreal height = shaped.ascent() + shaped.descent();
    qreal y = area.top() + shaped.ascent();
    // With an area 40 high, ascent 24 and descent 6, centring puts the baseline 29 below the top.
    if (m_alignment & Qt::AlignVCenter)
        y = area.top() + (area.height() - height) / 2 + shaped.ascent();
    else if (m_alignment & Qt::AlignBottom)
        y = area.bottom() - shaped.descent();

    QPainter painter(this);
    painter.setPen(m_color.resolve(AppearanceState::instance().appearanceFor(this)));
    shaped.draw(painter, QPointF(x, y));
}
