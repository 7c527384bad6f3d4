#pragma once

#include <QAbstractButton>

/// One of the window's own controls: a small ink dot that, while the pointer is over the group,
/// shows its glyph (×, −, or the zoom corners) on a surfaceHover disc.
class WindowChromeButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum Kind { Close, Minimise, Zoom };

    static constexpr int side = 14;

    WindowChromeButton(Kind kind, QWidget *parent = nullptr);

    Kind kind() const;
    /// Whether the glyphs are shown (the pointer is over any of the three controls).
    void setRevealed(bool revealed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    bool m_revealed = false;
};
