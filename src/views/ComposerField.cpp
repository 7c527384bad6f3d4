#include "views/ComposerField.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/TextScale.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextCharFormat>

ComposerField::ComposerField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The field sits wholly inside the composer's input box, whose inside is the opaque canvas:
    // painting that ground itself lets a caret blink repaint the caret and nothing behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont typed = QApplication::font();
    typed.setPixelSize(TextScale::wholePixels(13));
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
    applyMark();
}

void ComposerField::setMark(qsizetype start, qsizetype length)
{
    if (length <= 0)
        start = length = 0;
    // Laid again even when unchanged: a new text may have dropped the layout's formats.
    if (length == 0 && m_markLength == 0)
        return;
    m_markStart = start;
    m_markLength = length;
    applyMark();
}

void ComposerField::applyMark()
{
    if (m_composing)
        return;
    // QLineEdit takes formats for its text only through an input method event; one without
    // preedit or commit text changes neither the text nor the cursor. Its ranges are given from
    // the cursor and kept from the text's start. An input method's own events replace them, so
    // the mark is laid again after each.
    QList<QInputMethodEvent::Attribute> attributes;
    if (m_markLength > 0) {
        QTextCharFormat format;
        format.setForeground(
            Corvane::alert.resolve(AppearanceState::instance().appearanceFor(this)));
        format.setFontUnderline(true);
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
            int(m_markStart - cursorPosition()), int(m_markLength), format));
    }
    QInputMethodEvent event(QString(), attributes);
    QLineEdit::inputMethodEvent(&event);
}

void ComposerField::inputMethodEvent(QInputMethodEvent *event)
{
    m_composing = !event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(event);
    if (!m_composing)
        applyMark();
}

void ComposerField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const bool marked = m_markLength > 0;
        Q_EMIT markDismissed();
        // Without a mark, Escape goes on to whatever else uses it.
        if (marked) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ComposerField::mousePressEvent(QMouseEvent *event)
{
    const qsizetype at = cursorPositionAt(event->position().toPoint());
    const bool onMark = m_markLength > 0 && event->button() == Qt::LeftButton && at > m_markStart
        && at < m_markStart + m_markLength;
    QLineEdit::mousePressEvent(event);
    if (onMark)
        Q_EMIT markDismissed();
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
