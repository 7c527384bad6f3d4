#pragma once

#include "design/DynamicColor.h"

#include <QAbstractButton>
#include <optional>

/// A plain text button in the eyebrow style; its colours come from a look given at construction,
/// one pair for the enabled and one for the disabled state.
class EyebrowButton : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        qreal size = 9;
        DynamicColor text;
        DynamicColor disabledText;
        std::optional<DynamicColor> fill;
        std::optional<DynamicColor> disabledFill;
        /// Empty: as large as the label.
        QSize fixedSize;
        /// A bundled symbol drawn before the label in the text colour; empty for none.
        QString symbol;
    };

    /// The ink-filled look of a form's main action ("Keep", "Connect"), 9 points.
    static Look primaryLook();

    EyebrowButton(const QString &title, const Look &look, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }
    /// Where the symbol is drawn, the leading side of the label's; empty without a symbol.
    QRectF symbolRect() const;
    /// Where the label is drawn; empty when the button is too narrow for the symbol and the
    /// whole label, and then the symbol is drawn alone.
    QRectF labelRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The symbol's side and its gap to the label, in points.
    static constexpr int symbolSize = 10;
    static constexpr int symbolGap = 4;

protected:
    /// The size of `label` drawn with this look, the symbol included.
    QSize contentSize(const QString &label) const;

    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Look m_look;
    bool m_keyboardFocus = false;
};
