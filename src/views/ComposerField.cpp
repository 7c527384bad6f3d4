#include "views/ComposerField.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

ComposerField::ComposerField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The field sits wholly inside the composer's input box, whose inside is the opaque canvas:
    // painting that ground itself lets a caret blink repaint the caret and nothing behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont typed = QApplication::font();
    typed.setPixelSize(13);
    setFont(typed);
    // Kept as the field's own placeholder for assistive technology; drawn in paintEvent in
    // the label face, which QLineEdit cannot do with its single font.
    //: Shown in the empty text field until the user types; ends with an ellipsis.
    setPlaceholderText(tr("Remind me to…"));
    setAccessibleName(tr("Reminder text"));
    applyColors();
}

void ComposerField::applyColors()
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, Corvane::ink.resolve(appearance));
    palette.setColor(QPalette::PlaceholderText, Qt::transparent);
    setPalette(palette);
}

void ComposerField::paintEvent(QPaintEvent *event)
{
    {
        QPainter ground(this);
        ground.fillRect(event->rect(),
            Corvane::canvas.resolve(AppearanceState::instance().appearanceFor(this)));
    }
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty())
        return;
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    const QFont label = CorvaneFont::font(CorvaneFont::labelFace, 9);
    painter.setFont(label);
    painter.setPen(Corvane::inkWhisper.resolve(appearance));
    // QLineEdit starts its text 2 pixels inside the contents rectangle.
    const QMargins margins = textMargins();
    const QRect line = contentsRect().marginsRemoved(margins).adjusted(2, 0, 0, 0);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, placeholderText());
}

void ComposerField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void ComposerField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}
