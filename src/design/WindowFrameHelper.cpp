/*
 * Lets a frameless window be moved by its background and resized by its edges, through one
 * application-wide event filter that sees the mouse events of every widget in that window. While
 * no button is held it turns pointer moves near an edge into a resize cursor. A left press on an
 * edge, or on bare background, first asks the platform to run the move or resize. Only when that
 * is refused does it record the press point and start geometry, then follow the mouse itself until
 * the left button is released. m_moving and m_resizing mark that fallback drag for the handlers,
 * and m_cursorSet pairs each pushed override cursor with one restore.
 */
#include "design/WindowFrameHelper.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Parented to the window, so the window owns and deletes it; m_window is a QPointer, so it reads
// null once the window is gone.
WindowFrameHelper::WindowFrameHelper(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Edges are checked for every widget of the window (children cover the edges); moves only
    // for presses that no child took, which propagate up to the window itself.
    qApp->installEventFilter(this);
}

// Each edge is tested on its own, so a point near two edges gives a corner. In a 400×300 window
// with margin 6, pos (2, 297) gives LeftEdge|BottomEdge, because 2 < 6 and 297 >= 294. Points
// outside the rect count too: x = -3 is the left edge.
Qt::Edges WindowFrameHelper::edgesAt(const QPoint &pos) const
{
    Qt::Edges edges;
    // No edges means no resize cursor and no resize while maximised or full screen, and nothing at
    // all once the window is destroyed.
    if (!m_window || m_window->isFullScreen() || m_window->isMaximized())
        return edges;
    const QRect r = m_window->rect();
    if (pos.x() < edgeMargin)
        edges |= Qt::LeftEdge;
    if (pos.x() >= r.width() - edgeMargin)
        edges |= Qt::RightEdge;
    if (pos.y() < edgeMargin)
        edges |= Qt::TopEdge;
    if (pos.y() >= r.height() - edgeMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

// Maps an edge set to a cursor shape and keeps at most one override cursor pushed: the first
// sizing shape pushes it, later shapes replace it in place, and the arrow pops it.
void WindowFrameHelper::updateCursor(Qt::Edges edges)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Left-top and right-bottom lie on the diagonal running from top left to bottom right, which
    // takes the F-diagonal cursor; the other two corners take the B-diagonal one.
    if (horizontal && vertical) {
        const bool mainDiagonal
            = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        shape = mainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    } else if (horizontal) {
        shape = Qt::SizeHorCursor;
    } else if (vertical) {
        shape = Qt::SizeVerCursor;
    }
    if (shape == Qt::ArrowCursor) {
        // Pops only what this object pushed, so each setOverrideCursor here is matched by exactly
        // one restoreOverrideCursor.
        if (m_cursorSet) {
            QApplication::restoreOverrideCursor();
            m_cursorSet = false;
        }
        return;
    }
    if (m_cursorSet)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    m_cursorSet = true;
}

void WindowFrameHelper::dragTo(const QPoint &globalPos)
{
    // Every step is measured from the press: the pointer's total offset is applied to the geometry
    // at the press, so moves that were skipped or merged do not add up to drift.
    const QPoint delta = globalPos - m_pressGlobal;
    if (m_moving) {
        m_window->move(m_startGeometry.topLeft() + delta);
        return;
    }
    QRect g = m_startGeometry;
    const QSize minimum = m_window->minimumSize();
    // The left and top edges stop where the size would fall below the minimum. With left 100,
    // right 499 and a minimum width of 200, left moves at most to 300 (499 − 200 + 1), giving a
    // width of 200. Right and bottom move freely.
    if (m_dragEdges & Qt::LeftEdge)
        g.setLeft(qMin(g.left() + delta.x(), g.right() - minimum.width() + 1));
    if (m_dragEdges & Qt::RightEdge)
        g.setRight(g.right() + delta.x());
    if (m_dragEdges & Qt::TopEdge)
        g.setTop(qMin(g.top() + delta.y(), g.bottom() - minimum.height() + 1));
    if (m_dragEdges & Qt::BottomEdge)
        g.setBottom(g.bottom() + delta.y());
    m_window->setGeometry(g);
}

bool WindowFrameHelper::eventFilter(QObject *watched, QEvent *event)
{
    // Events for anything but a widget of this window pass through untouched, as do all events
    // once the window is gone.
    if (!m_window || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;
    return handleAppEvent(widget, event);
}

bool WindowFrameHelper::handleAppEvent(QWidget *widget, QEvent *event)
{
    const auto type = event->type();
    // Leaving the window resets the cursor only when no fallback drag runs; during a drag the
    // pointer may leave the window while the sizing cursor must stay.
    if (type == QEvent::Leave && widget == m_window && !m_moving && !m_resizing) {
        updateCursor({});
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    // During the fallback drag every mouse event of the window is swallowed, including other
    // buttons' presses and releases, so no child reacts. Only a left release ends the drag.
    if (m_moving || m_resizing) {
        if (type == QEvent::MouseMove) {
            dragTo(global);
            return true;
        }
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            m_moving = m_resizing = false;
            updateCursor({});
            return true;
        }
        return true;
    }

    // The widget may be a child, so the point is mapped to the top-level window, where the edges
    // are measured.
    const QPoint inWindow = m_window->mapFromGlobal(global);
    // Hover without buttons only updates the cursor; the event still reaches the widget.
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        updateCursor(edgesAt(inWindow));
        return false;
    }
    if (type != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton)
        return false;

    const Qt::Edges edges = edgesAt(inWindow);
    // A press that reached the window itself was taken by no child: it is on the background.
    const bool background = widget == m_window;
    // A left press goes on only on an edge (any widget, since children cover the edges) or on the
    // background; presses on child content stay with the child.
    if (!edges && !background)
        return false;

    QWindow *handle = m_window->windowHandle();
    if (edges) {
        // If the platform accepts the system resize or move it drives the drag, and the press is
        // consumed. A missing native handle or a refusal falls through to the manual drag.
        if (handle && handle->startSystemResize(edges))
            return true;
    } else if (handle && handle->startSystemMove()) {
        return true;
    }
    // No window manager to hand the drag to: follow the mouse ourselves.
    m_pressGlobal = global;
    m_startGeometry = m_window->geometry();
    m_dragEdges = edges;
    // Exactly one of m_resizing and m_moving is set, chosen by whether the press was on an edge.
    m_resizing = bool(edges);
    m_moving = !edges;
    return true;
}
