#include "views/ComposerDateField.h"

#include <QKeyEvent>
#include <QLineEdit>

ComposerDateField::ComposerDateField(QWidget *parent)
    : QDateTimeEdit(parent)
{ }

QValidator::State ComposerDateField::validate(QString &input, int &pos) const
{
    const QValidator::State state = QDateTimeEdit::validate(input, pos);
    if (state != QValidator::Invalid || !oneDigitShort(input, pos))
        return state;
    return QValidator::Intermediate;
}

bool ComposerDateField::oneDigitShort(const QString &input, int pos) const
{
    // QDateTimeEdit refuses a time before the minimum unless the section being typed is of fixed
    // width ("dd") or a name: a day or hour written "d" or "h" cannot pass through an earlier
    // value on the way to a later one. Only a single digit just typed, at a section's end, can
    // still take another.
    if (pos <= 0 || pos > input.size() || !input.at(pos - 1).isDigit()
        || (pos >= 2 && input.at(pos - 2).isDigit())
        || (pos < input.size() && input.at(pos).isDigit()))
        return false;
    bool found = false;
    for (int digit = 0; digit <= 9 && !found; ++digit) {
        QString probe = input;
        probe.insert(pos, locale().toString(digit));
        int probePos = pos + 1;
        found = QDateTimeEdit::validate(probe, probePos) == QValidator::Acceptable;
    }
    // The parser keeps the sections' places from the text it read last: read the real text
    // again.
    QString again = input;
    int againPos = pos;
    QDateTimeEdit::validate(again, againPos);
    return found;
}

void ComposerDateField::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain = typed.size() == 1
        && (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (plain && currentSection() == AmPmSection && pickHalfOfDay(typed)) {
        event->accept();
        return;
    }
    if (plain && typed.at(0).isDigit() && currentSection() == HourSection
        && displayedSections().testFlag(AmPmSection)) {
        typeTwelveHour(event);
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

bool ComposerDateField::pickHalfOfDay(const QString &letter)
{
    if (!hasAcceptableInput())
        return false;
    const QString am = locale().amText();
    const QString pm = locale().pmText();
    const bool startsAm = am.startsWith(letter, Qt::CaseInsensitive);
    const bool startsPm = pm.startsWith(letter, Qt::CaseInsensitive);
    if (startsAm == startsPm)
        return false;
    const QDateTime shown = dateTime();
    const QTime time = shown.time();
    const int hour = time.hour() % 12 + (startsPm ? 12 : 0);
    QDateTime picked = shown;
    picked.setTime(QTime(hour, time.minute(), time.second(), time.msec()));
    setSelectedSection(AmPmSection);
    // A half that has passed is refused, as the whole text would be.
    if (picked < minimumDateTime() || picked > maximumDateTime())
        return true;
    if (picked != shown) {
        setDateTime(picked);
        setSelectedSection(AmPmSection);
    }
    // The rest of the text stays selected, as a completion: the whole word typed on ends where
    // the letter did.
    QLineEdit *edit = lineEdit();
    const int start = edit->selectionStart();
    const int length = int(edit->selectedText().size());
    if (start >= 0 && length > letter.size())
        edit->setSelection(start + int(letter.size()), length - int(letter.size()));
    return true;
}

void ComposerDateField::typeTwelveHour(QKeyEvent *event)
{
    // QDateTimeEdit moves on to the next section once no second digit could give an hour the
    // minimum allows, reading the digits as the hours 0 to 23 of the minimum's day: with 10 AM
    // gone, 0 moved on (and the 9 of "09" went into the minutes), while 2 to 9 waited for a
    // digit no 12-hour hour has.
    const QString hour = sectionText(HourSection);
    QLineEdit *edit = lineEdit();
    const bool firstDigit
        = hour.isEmpty() || (edit->hasSelectedText() && edit->selectedText() == hour);
    if (firstDigit && event->text().at(0).digitValue() <= 1) {
        // 01 to 09 and 10 to 12 are still to come: typed as into a plain spin box, which does
        // not move on.
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const int index = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(event);
    if (firstDigit && currentSectionIndex() == index && sectionText(HourSection).size() == 1
        && hasAcceptableInput() && index + 1 < sectionCount())
        setSelectedSection(sectionAt(index + 1));
}
