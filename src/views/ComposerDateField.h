#pragma once

#include <QDateTimeEdit>

/// The composer's date-and-time field: a QDateTimeEdit that types as the desktop's other time
/// fields do.
///
/// - A text the next digit at the cursor could still make a time in range is half-typed, not
///   refused: "1" on the way to the 18th when the field's earliest day is the 17th, in a section
///   one digit wide (QDateTimeEdit lets only fixed-width sections wait).
/// - On a 12-hour clock the hour waits after 0 or 1 for a second digit ("09" is 9, not 12 with
///   the 9 in the minutes) and is done after 2 to 9, whichever hours the earliest time allows.
/// - One letter in the AM/PM section picks the half of the day, when it starts only one of the
///   locale's two texts ("p" for "PM"); the whole text still works.
class ComposerDateField : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit ComposerDateField(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// True when a digit inserted at `pos` would make `input` acceptable.
    bool oneDigitShort(const QString &input, int pos) const;
    /// Sets the half of the day that `letter` starts the text of; false when it starts both or
    /// neither, or the field holds a half-typed time.
    bool pickHalfOfDay(const QString &letter);
    /// A digit typed into the hour of a 12-hour clock.
    void typeTwelveHour(QKeyEvent *event);
};
