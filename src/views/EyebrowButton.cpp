/*
 * Draws a compact button from a Look: an optional rounded fill, an optional symbol and an
 * eyebrow-style label, all coloured by the enabled or disabled pair. Its size is the measured
 * label plus symbol unless the Look fixes it. symbolRect and labelRect centre the symbol and label
 * as one block, mirroring it for right-to-left. The focus events record whether focus came from
 * the keyboard, and paintEvent draws the dotted ring only then.
 */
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

// No fixed size and no symbol, so the button is as large as its label; it is ink-filled when
// enabled and surface-filled when disabled.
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
    // With a symbol, the width grows by 10 + 4 = 14; a label measured at 31.2 by 11.4 gives 32 +
    // 14 = 46 wide and max(12, 10) = 12 high.
    const int symbol = m_look.symbol.isEmpty() ? 0 : symbolSize + symbolGap;
    return QSize(int(std::ceil(measured.width())) + symbol,
        std::max(int(std::ceil(measured.height())), m_look.symbol.isEmpty() ? 0 : symbolSize));
}

QRectF EyebrowButton::symbolRect() const
{
    if (m_look.symbol.isEmpty())
        return {};
    const QRectF box = rect();
    const qreal top = box.center().y() - symbolSize / 2.0;
    const int content = contentSize(text()).width();
    // Too narrow for the label: the symbol alone, centred (the accessible name still says it
    // all).
    if (width() < content)
        return { box.center().x() - symbolSize / 2.0, top, qreal(symbolSize), qreal(symbolSize) };
    // The symbol and label are centred together: a 60-wide button with 46 of content leaves 7 on
    // the leading side, so the symbol's left is 7, or 60 − 7 − 10 = 43 right-to-left.
    const qreal leading = (box.width() - content) / 2;
    const qreal left = isRightToLeft() ? box.right() - leading - symbolSize : leading;
    return { left, top, qreal(symbolSize), qreal(symbolSize) };
}

QRectF EyebrowButton::labelRect() const
{
    const QRectF box = rect();
    if (m_look.symbol.isEmpty())
        return box;
    const int content = contentSize(text()).width();
    // This matches the narrow case in symbolRect: an empty rect makes paintEvent skip the label.
    if (width() < content)
        return {};
    // Continuing the example, the label starts at 7 + 14 = 21 and is 32 wide; right-to-left its
    // left is 60 − 21 − 32 = 7.
    const qreal leading = (box.width() - content) / 2 + symbolSize + symbolGap;
    const qreal labelWidth = content - symbolSize - symbolGap;
    const qreal left = isRightToLeft() ? box.right() - leading - labelWidth : leading;
    return { left, box.top(), labelWidth, box.height() };
}

QSize EyebrowButton::minimumSizeHint() const
{
    // This lets a layout treat the whole content size as the least it may give.
    return sizeHint();
}

void EyebrowButton::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // A Look without a fill for this state draws no ground, only the symbol and label.
    const std::optional<DynamicColor> &fill = enabled ? m_look.fill : m_look.disabledFill;
    if (fill) {
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        painter.fillPath(path, fill->resolve(appearance));
    }
    const QColor textColor = (enabled ? m_look.text : m_look.disabledText).resolve(appearance);
    if (!m_look.symbol.isEmpty())
        Symbol::draw(painter, symbolRect(), m_look.symbol, textColor);
    const QRectF label = labelRect();
    if (!label.isEmpty()) {
        // Beside the symbol the label starts at its leading edge; alone it is centred.
        const Qt::Alignment alignment = m_look.symbol.isEmpty()
            ? Qt::AlignCenter
            : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        Eyebrow::draw(painter, label, text(), m_look.size, textColor, alignment);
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
    // Only Tab, Backtab or a shortcut counts as keyboard focus, so focus set from code with
    // OtherFocusReason shows no ring.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason
        || event->reason() == Qt::BacktabFocusReason || event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    // Repaints so the ring appears or goes at once.
    update();
}

void EyebrowButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}
