#include "views/EyebrowButton.h"

#include "design/AppearanceState.h"
#include "design/Eyebrow.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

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
    const QSizeF label = Eyebrow::measure(text(), m_look.size);
    return QSize(int(std::ceil(label.width())), int(std::ceil(label.height())));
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
    Eyebrow::draw(painter, box, text(), m_look.size, textColor, Qt::AlignCenter);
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
