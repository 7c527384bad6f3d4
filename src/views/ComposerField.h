#pragma once

#include <QLineEdit>

/// The composer's single-line text field: no frame or background of its own (the composer draws
/// them), typed text in the system face at 13, the placeholder in the label face at 9.
class ComposerField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ComposerField(QWidget *parent = nullptr);

    /// Re-reads the colour tokens for the current appearance.
    void applyColors();

    /// Marks `length` UTF-16 units from `start` as a recognised time phrase, in the accent
    /// colour and underlined. Drawn as formats of the text's own layout, so nothing moves. A
    /// length of 0 takes the mark away.
    void setMark(qsizetype start, qsizetype length);
    qsizetype markStart() const { return m_markStart; }
    qsizetype markLength() const { return m_markLength; }

Q_SIGNALS:
    void focusChanged(bool focused);
    /// Escape was pressed, or the marked phrase clicked: the user does not want it read.
    void markDismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void applyMark();

    qsizetype m_markStart = 0;
    qsizetype m_markLength = 0;
    /// An input method is composing text, whose own formats the mark must not replace.
    bool m_composing = false;
};
