#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;
class QMouseEvent;

/// Moves a frameless window by its background and resizes it by its edges, through the window
/// manager (startSystemMove/startSystemResize) or, where that is refused, from the mouse events.
/// Install once per window: `new WindowFrameHelper(window)`; it is owned by the window.
class WindowFrameHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int edgeMargin = 6;

    explicit WindowFrameHelper(QWidget *window);

    /// The window edges within edgeMargin of `pos` (window coordinates); none in full screen or
    /// when maximised.
    Qt::Edges edgesAt(const QPoint &pos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleAppEvent(QWidget *widget, QEvent *event);
    void updateCursor(Qt::Edges edges);
    void dragTo(const QPoint &globalPos);

    QPointer<QWidget> m_window;
    Qt::Edges m_dragEdges;
    bool m_moving = false;
    bool m_resizing = false;
    bool m_cursorSet = false;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
};
