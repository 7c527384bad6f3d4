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

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
