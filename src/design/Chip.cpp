#include "design/Chip.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/Eyebrow.h"
#include "design/TextScale.h"

#include <QPainter>
#include <QShortcutEvent>
#include <QtMath>

namespace {
constexpr int chipHeight = 28;
constexpr qreal textSize = 8;
constexpr int padding = 8;
// The least room beside the title, where the chip is as narrow as it can be.
constexpr int tightPadding = 4;

// The chip grows with its text.
int scaledHeight()
{
    return qCeil(TextScale::pixels(chipHeight));
}

struct ChipLook
{
    std::optional<DynamicColor> background;
    DynamicColor foreground;
};

// Part of the look table: selected wins over hover; hover only fills an unselected chip.
ChipLook lookFor(bool selected, bool hover)
{
    if (selected)
        return { Corvane::ink, Corvane::inkInverse };
    if (hover)
        return { Corvane::surface, Corvane::inkMute };
    return { std::nullopt, Corvane::inkMute };
}
} // namespace

Chip::Chip(const QString &title, bool selected, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_action(std::move(action))
    , m_selected(selected)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(scaledHeight());
    // A pointer control: a click leaves the keyboard focus where it is (in the composer's
    // field), and Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(title);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
}

bool Chip::event(QEvent *event)
{
    // QAbstractButton answers its key with an animated click that lands 100 ms later, after
    // any key typed in between (Alt+3, Ctrl+Return would keep the time shown before): the key
    // acts at once.
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (!shortcut->isAmbiguous() && isEnabled()) {
            click();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

QString Chip::title() const
{
    return m_title;
}

bool Chip::isSelected() const
{
    return m_selected;
}

bool Chip::isHovered() const
{
    return m_hover;
}

QSize Chip::sizeHint() const
{
    return { qCeil(Eyebrow::measure(m_title, textSize).width()) + 2 * padding, scaledHeight() };
}

int Chip::narrowestWidth() const
{
    return qCeil(Eyebrow::measure(m_title, textSize).width()) + 2 * tightPadding;
}

QSize Chip::minimumSizeHint() const
{
    return { 0, scaledHeight() };
}

void Chip::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Chip::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Chip::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const ChipLook look = lookFor(m_selected, m_hover);
    QPainter painter(this);
    if (look.background)
        painter.fillRect(rect(), look.background->resolve(appearance));
    painter.setRenderHint(QPainter::TextAntialiasing);
    Eyebrow::draw(
        painter, rect(), m_title, textSize, look.foreground.resolve(appearance), Qt::AlignCenter);
}
