#pragma once

#include <QAbstractButton>
#include <functional>

class QVariantAnimation;

/// A 24 × 24 glyph button: a bundled symbol tinted ink, a rounded surfaceHover highlight that
/// fades in and out with the pointer, a tooltip, and `action` run once per click.
class IconButton : public QAbstractButton
{
    Q_OBJECT
public:
    IconButton(const QString &symbol, const QString &help, std::function<void()> action,
        QWidget *parent = nullptr);

    QString symbol() const;
    /// Opacity of the hover highlight, 0…1 (animated).
    qreal highlight() const;
    /// The running fade, exposed so its duration and curve can be checked.
    const QVariantAnimation *fade() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setHover(bool hover);

    QString m_symbol;
    std::function<void()> m_action;
    QVariantAnimation *m_fade;
    bool m_hover = false;
    qreal m_highlight = 0;
};
