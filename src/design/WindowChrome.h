#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QAbstractButton;

/// The window's own close, minimise and zoom controls for a frameless window, at x 20, 40 and
/// 60 from the window's left edge, centred in the top 52 points; hidden in full screen.
/// Place it at the top-left of the top bar (it is transparent and 80 × 52).
class WindowChrome : public QWidget
{
    Q_OBJECT
public:
    enum Button { Close, Minimise, Zoom };

    static constexpr int barHeight = 52;

    explicit WindowChrome(QWidget *parent = nullptr);

    /// Origin of `button` of `size` in window coordinates.
    static QPoint buttonOrigin(Button button, QSize size);
    QAbstractButton *button(Button button) const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void relayout();
    void watchWindow();

    QAbstractButton *m_buttons[3];
    QWidget *m_watched = nullptr;
};
