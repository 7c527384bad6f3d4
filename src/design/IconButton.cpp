/*
 * A fixed-size glyph button whose hover highlight is a 0…1 value driven by a QVariantAnimation.
 * Enter and leave events feed setHover, which restarts the fade from the current value. paintEvent
 * scales the highlight fill's alpha by that value. Clicks, including Return and Enter presses, run
 * the stored action through the clicked signal. Under reduced motion the highlight jumps straight
 * to its end value.
 */
#include "design/IconButton.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/Motion.h"
#include "design/ReducedMotion.h"
#include "design/Symbol.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
// Button width and height; the radius below rounds both the highlight and the focus ring.
constexpr int side = 24;
constexpr qreal radius = 6;
// The glyph box matches a symbol drawn at an 11-point system face.
constexpr qreal glyphSide = 11;
constexpr int fadeMs = 130;
} // namespace

IconButton::IconButton(
    const QString &symbol, const QString &help, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_action(std::move(action))
    , m_fade(new QVariantAnimation(this))
{
    setFixedSize(side, side);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(help);
    setAccessibleName(help);
    setAttribute(Qt::WA_Hover);

    m_fade->setDuration(fadeMs);
    m_fade->setEasingCurve(Motion::easeOut());
    // Each animation step stores the value and repaints; besides the reduced-motion path in
    // setHover, this is the only place m_highlight changes.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // An empty action is allowed; clicks then do nothing.
        if (m_action)
            m_action();
    });
}

QString IconButton::symbol() const
{
    return m_symbol;
}

qreal IconButton::highlight() const
{
    return m_highlight;
}

const QVariantAnimation *IconButton::fade() const
{
    return m_fade;
}

QSize IconButton::sizeHint() const
{
    return { side, side };
}

void IconButton::setHover(bool hover)
{
    if (hover == m_hover)
        return;
    m_hover = hover;
    // Reversing mid-fade starts from where the highlight is, over the full duration.
    m_fade->stop();
    // Stopping first keeps a fade that is still running from overwriting the value set here.
    if (ReducedMotion::instance().isActive()) {
        m_highlight = hover ? 1.0 : 0.0;
        update();
        return;
    }
    m_fade->setStartValue(m_highlight);
    m_fade->setEndValue(hover ? 1.0 : 0.0);
    m_fade->start();
}

void IconButton::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent *event)
{
    setHover(false);
    QAbstractButton::leaveEvent(event);
}

void IconButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click the button on top of the keys QAbstractButton already handles.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void IconButton::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();

    if (m_highlight > 0) {
        QColor fill = Corvane::surfaceHover.resolve(appearance);
        // The token's own alpha is scaled; an alpha of 0.8 at highlight 0.5 draws at 0.4.
        fill.setAlphaF(fill.alphaF() * static_cast<float>(m_highlight));
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.fillPath(shape, fill);
    }
    // The focus ring shows only when focus arrived by keyboard, not after a mouse click.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(Corvane::inkWhisper.resolve(appearance), 1));
        // Inset by half a unit so the one-unit pen lies wholly inside the widget.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    const QRectF glyph(
        box.center() - QPointF(glyphSide, glyphSide) / 2, QSizeF(glyphSide, glyphSide));
    Symbol::draw(painter, glyph, m_symbol, Corvane::ink.resolve(appearance));
}
