#pragma once

#include <QAbstractButton>
#include <functional>

/// A flat, full-width, 28-high label button in the eyebrow style at size 8; `selected` inverts it.
class Chip : public QAbstractButton
{
    Q_OBJECT
public:
    Chip(const QString &title, bool selected, std::function<void()> action,
        QWidget *parent = nullptr);

    QString title() const;
    bool isSelected() const;
    bool isHovered() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The narrowest the chip can be with its title whole and a little room either side.
    int narrowestWidth() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_title;
    std::function<void()> m_action;
    bool m_selected;
    bool m_hover = false;
};
