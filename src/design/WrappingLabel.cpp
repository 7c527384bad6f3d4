/*
 * Gives a word-wrapping plain-text label a preferred width equal to its whole text on one line,
 * and the height that width needs.
 */
#include "design/WrappingLabel.h"

#include <QFontMetrics>
#include <cmath>

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The unwrapped advance is rounded up, then contents margins and margin() on both sides are
    // added: text 153.4 px wide with zero margins asks for 154.
    const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())))
        + margins.left() + margins.right() + 2 * margin();
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint();
}
