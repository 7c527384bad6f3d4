/*
 * Paints one chrome button in two states set from outside through setRevealed: a small dot at
 * rest, and when revealed a filled circle with the kind's glyph in ink. Size, tooltip and
 * accessible name follow the kind, and the button never takes focus.
 */
#include "design/WindowChromeButton.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"

#include <QPainter>

WindowChromeButton::WindowChromeButton(Kind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    // Indexed by kind, so the array must follow Kind's order.
    static const char *const names[] = { "Close", "Minimise", "Zoom" };
    const QString name = QString::fromLatin1(names[kind]);
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(name);
    setAccessibleName(name);
    setAttribute(Qt::WA_Hover);
}

WindowChromeButton::Kind WindowChromeButton::kind() const
{
    return m_kind;
}

void WindowChromeButton::setRevealed(bool revealed)
{
    // An unchanged state skips the repaint; WindowChrome calls this for all three buttons on every
    // hover event.
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    update();
}

QSize WindowChromeButton::sizeHint() const
{
    return { side, side };
}

void WindowChromeButton::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();

    if (!m_revealed) {
        // At rest: a quiet dot, dimmer while the window is inactive.
        const DynamicColor &dot = isActiveWindow() ? Corvane::inkWhisper : Corvane::line;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot.resolve(appearance));
        painter.drawEllipse(c, 3.5, 3.5);
        return;
    }

    painter.setPen(Qt::NoPen);
    // While pressed, the circle uses line in place of surfaceHover.
    painter.setBrush((isDown() ? Corvane::line : Corvane::surfaceHover).resolve(appearance));
    // The circle fills the whole button, radius side / 2.
    painter.drawEllipse(c, side / 2.0, side / 2.0);

    QPen pen(Corvane::ink.resolve(appearance), 1.2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half-extent of each glyph: the close cross and the minimise bar span 6 units, and the zoom
    // corners have 2.5-unit arms.
    const qreal r = 3;
    switch (m_kind) {
    case Close:
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    case Minimise:
        painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
        break;
    case Zoom:
        // Two opposite corners: grow to fill.
        painter.drawPolyline(QPolygonF(
            { c + QPointF(-r, -r + 2.5), c + QPointF(-r, -r), c + QPointF(-r + 2.5, -r) }));
        painter.drawPolyline(
            QPolygonF({ c + QPointF(r, r - 2.5), c + QPointF(r, r), c + QPointF(r - 2.5, r) }));
        break;
    }
}
