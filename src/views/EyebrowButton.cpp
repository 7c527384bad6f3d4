#include "views/EyebrowButton.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/Eyebrow.h"
#include "design/Symbol.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

EyebrowButton::Look EyebrowButton::primaryLook()
{
    Look look;
    look.size = 9;
    look.text = Corvane::inkInverse;
    look.disabledText = Corvane::inkWhisper;
    look.fill = Corvane::ink;
    look.disabledFill = Corvane::surface;
    return look;
}

EyebrowButton::EyebrowButton(const QString &title, const Look &look, QWidget *parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setText(title);
    setAccessibleName(title);
    // Reached with Tab; a click leaves the focus where it was (in the composer's field).
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    if (!look.fixedSize.isEmpty())
        setFixedSize(look.fixedSize);
}

QSize EyebrowButton::sizeHint() const
{
    if (!m_look.fixedSize.isEmpty())
        return m_look.fixedSize;
    return contentSize(text());
}

QSize EyebrowButton::contentSize(const QString &label) const
{
    const QSizeF measured = Eyebrow::measure(label, m_look.size);
    const int symbol = m_look.symbol.isEmpty() ? 0 : symbolSize + symbolGap;
    return QSize(int(std::ceil(measured.width())) + symbol,
        std::max(int(std::ceil(measured.height())), m_look.symbol.isEmpty() ? 0 : symbolSize));
}

QSize EyebrowButton::minimumSizeHint() const
{
    return sizeHint();
}

void EyebrowButton::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const std::optional<DynamicColor> &fill = enabled ? m_look.fill : m_look.disabledFill;
    if (fill) {
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        painter.fillPath(path, fill->resolve(appearance));
    }
    const QColor textColor = (enabled ? m_look.text : m_look.disabledText).resolve(appearance);
    if (m_look.symbol.isEmpty()) {
        Eyebrow::draw(painter, box, text(), m_look.size, textColor, Qt::AlignCenter);
    } else if (width() < contentSize(text()).width()) {
        // Too narrow for the label: the symbol alone (the accessible name still says it all).
        Symbol::draw(painter,
            QRectF(box.center().x() - symbolSize / 2.0, box.center().y() - symbolSize / 2.0,
                symbolSize, symbolSize),
            m_look.symbol, textColor);
    } else {
        const QSize content = contentSize(text());
        const qreal left = box.left() + (box.width() - content.width()) / 2;
        Symbol::draw(painter,
            QRectF(left, box.center().y() - symbolSize / 2.0, symbolSize, symbolSize),
            m_look.symbol, textColor);
        Eyebrow::draw(painter,
            QRectF(left + symbolSize + symbolGap, box.top(), box.right() - left, box.height()),
            text(), m_look.size, textColor, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Only a keyboard focus gets a ring, so a click leaves the look of the control alone.
    if (hasFocus() && m_keyboardFocus) {
        QPen pen(textColor, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    }
}

void EyebrowButton::focusInEvent(QFocusEvent *event)
{
    m_keyboardFocus = event->reason() == Qt::TabFocusReason
        || event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void EyebrowButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}
