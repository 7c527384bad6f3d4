/*
 * Places three chrome buttons as children of this widget but at fixed window coordinates, mapping
 * each origin from the top-level window into local coordinates. An event filter on the top-level
 * window re-lays them out on resize, show, state and activation changes. The filter moves to the
 * new window when the chrome is reparented or shown. The same filter watches the buttons' hover,
 * so all three reveal their glyphs together.
 */
#include "design/WindowChrome.h"

#include "design/WindowChromeButton.h"

#include <QEvent>
#include <QWindow>

namespace {
// X origins in window coordinates, indexed by Button.
constexpr int buttonX[] = { 20, 40, 60 };
} // namespace

WindowChrome::WindowChrome(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Index i serves as both the Kind and the Button, so the two enums and the object names must
    // list the buttons in the same order.
    for (int i = 0; i < 3; ++i) {
        auto *button = new WindowChromeButton(WindowChromeButton::Kind(i), this);
        button->setObjectName(QStringList { QStringLiteral("chromeClose"),
            QStringLiteral("chromeMinimise"), QStringLiteral("chromeZoom") }[i]);
        // The chrome filters its own buttons to catch their hover enter and leave.
        button->installEventFilter(this);
        m_buttons[i] = button;
    }
    connect(m_buttons[Close], &QAbstractButton::clicked, this, [this] { window()->close(); });
    connect(m_buttons[Minimise], &QAbstractButton::clicked, this,
        [this] { window()->showMinimized(); });
    connect(m_buttons[Zoom], &QAbstractButton::clicked, this, [this] {
        QWidget *w = window();
        if (w->isMaximized())
            w->showNormal();
        else
            w->showMaximized();
    });
    // Uses whatever window exists at construction; it runs again when the chrome is reparented or
    // shown.
    relayout();
}

QPoint WindowChrome::buttonOrigin(Button button, QSize size)
{
    // Integer points: (52 - 14) / 2 = 19 leaves 19 on either side.
    return { buttonX[button], (barHeight - size.height()) / 2 };
}

QAbstractButton *WindowChrome::button(Button button) const
{
    return m_buttons[button];
}

QSize WindowChrome::sizeHint() const
{
    // The width ends 6 units past the Zoom button's right edge.
    return { buttonX[Zoom] + WindowChromeButton::side + 6, barHeight };
}

void WindowChrome::relayout()
{
    QWidget *top = window();
    // Only a separate top-level window hides the buttons in full screen; while the chrome is its
    // own window they stay shown.
    const bool fullScreen = top != this && top->isFullScreen();
    for (int i = 0; i < 3; ++i) {
        QAbstractButton *b = m_buttons[i];
        // Positions are the window's; the chrome may sit anywhere inside the bar.
        QPoint origin = buttonOrigin(Button(i), b->size());
        // Right to left, the buttons mirror to the window's other corner, close outermost.
        if (top->layoutDirection() == Qt::RightToLeft)
            origin.setX(top->width() - origin.x() - b->width());
        // mapFrom turns window coordinates into the chrome's own, so the buttons keep their window
        // positions wherever the chrome sits.
        b->move(top == this ? origin : mapFrom(top, origin));
        b->setVisible(!fullScreen);
    }
}

void WindowChrome::watchWindow()
{
    QWidget *top = window();
    // The same window returns early, so the filter is never installed twice.
    if (top == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = top;
    // When the chrome is itself top-level, no filter is installed; its own show and resize events
    // drive relayout.
    if (top != this)
        top->installEventFilter(this);
}

bool WindowChrome::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ActivationChange:
            relayout();
            for (QAbstractButton *b : m_buttons)
                b->update();
            break;
        default:
            break;
        }
        // Returning false lets the window handle its events as usual.
        return false;
    }
    // The glyphs show together while the pointer is over any of the three.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        bool over = false;
        for (QAbstractButton *b : m_buttons) {
            // The button receiving the event is judged by the event's type and the others by
            // underMouse, so moving from one button onto another keeps over true.
            if (b == watched ? event->type() == QEvent::HoverEnter : b->underMouse())
                over = true;
        }
        for (QAbstractButton *b : m_buttons)
            static_cast<WindowChromeButton *>(b)->setRevealed(over);
    }
    return false;
}

void WindowChrome::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
        relayout();
    }
    QWidget::changeEvent(event);
}

void WindowChrome::showEvent(QShowEvent *event)
{
    watchWindow();
    relayout();
    QWidget::showEvent(event);
}

void WindowChrome::resizeEvent(QResizeEvent *event)
{
    relayout();
    QWidget::resizeEvent(event);
}

void WindowChrome::moveEvent(QMoveEvent *event)
{
    // Moving the chrome changes its offset in the window, so the mapped button positions must be
    // recomputed.
    relayout();
    QWidget::moveEvent(event);
}
