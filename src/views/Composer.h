#pragma once

#include "store/Reminder.h"
#include "time/Repeat.h"
#include "time/TimePhrase.h"
#include "time/TimePoint.h"

#include <QWidget>
#include <memory>
#include <optional>

class ComposerField;
class EyebrowButton;
class QDateTimeEdit;
class QHBoxLayout;
class ReminderStore;
class AlertsButton;
class RepeatButton;
class TimeRowLayout;
class TimePhraseParser;

/// The entry panel: what to be reminded of, when (quick chips, a date-and-time field, or a time
/// phrase typed with the text), and the Keep button. Keeps its text and time itself; reads the
/// store's clock, adds to the store.
///
/// A time phrase at the end or the start of the text ("Walk the dog in 20 min") is marked in
/// the field and sets the date field while typing; Keep keeps the text without it. A hand
/// change of the date field or a chip wins over it, and Escape or a click on the mark turns
/// recognition off until the text is kept or emptied.
class Composer : public QWidget
{
    Q_OBJECT

public:
    explicit Composer(ReminderStore &store, QWidget *parent = nullptr);
    ~Composer() override;

    QString text() const;
    /// The phrase understood in the text, if any.
    const std::optional<TimePhrase> &phrase() const { return m_phrase; }
    TimePoint date() const { return m_date; }
    void setDate(TimePoint date);
    bool canKeep() const;
    /// Adds the reminder (repeating as the repeat choice, or a typed interval, says) when it can be
    /// kept, then empties the text, starts a fresh time and sets the choice back to Never. The
    /// keyboard focus stays where it is.
    void keep();

    /// Opens `reminder` for editing: its text, its time (a fresh one for a sent reminder, whose
    /// time has passed) and its repeat. Keep then saves it under its id; Escape leaves it as it
    /// was. Time phrases in its text are not read (emptying the field turns reading on again).
    void edit(const Reminder &reminder);
    /// Leaves the reminder being edited as it was; the composer then holds what it held before.
    void cancelEdit();
    /// The reminder being edited, or a null id.
    QUuid editedId() const;

    ComposerField *field() const { return m_field; }
    QDateTimeEdit *dateField() const { return m_dateField; }
    EyebrowButton *keepButton() const { return m_keepButton; }
    RepeatButton *repeatButton() const { return m_repeatButton; }
    AlertsButton *alertsButton() const { return m_alertsButton; }

    /// The narrowest the composer can be with every label whole: its rows' own minimum, and the
    /// chips' titles (the chips share their row equally, so four times the widest).
    int wholeLabelsWidth() const;

Q_SIGNALS:
    /// An edit ended, saved or left as it was: the reminder's row may take the focus back.
    void editEnded(const QUuid &id);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addChip(QHBoxLayout *row, const QString &title, const QString &objectName,
        TimePoint (Composer::*time)() const, QKeyCombination key);
    TimePoint plus5() const;
    TimePoint plus15() const;
    TimePoint plusHour() const;
    TimePoint tomorrow() const;
    TimePoint freshDefault() const;
    void followClock();
    void refreshEarliest();
    void updateKeep();
    void applyColors();
    /// Shows the "At" label where the time row has room for it beside the repeat choice.
    void fitTimeRow();
    /// The text Keep would keep: without the recognised phrase.
    QString keptText() const;
    void recognisePhrase();
    /// A time chosen by hand: the phrase stays plain text from now on.
    void pickedByHand();
    /// Escape or a click on the mark: the text is kept as typed at the time shown before.
    void dismissPhrase();
    void forgetPhrase(bool restoreDate);
    void updateDateFieldName();
    /// Hands a phrase's repeat rule to the repeat choice; false while there is none, and the
    /// phrase is then left as text, so a repeat is never dropped from what the user typed.
    bool takeRepeat(const QString &rule);
    /// Sets the repeat choice as the composer's own doing, not the user's.
    void setRepeatQuietly(Repeat repeat);
    /// Ends the edit: the composer holds the draft it held before, or is fresh.
    void endEdit();

    ReminderStore &m_store;
    TimePoint m_date;
    QWidget *m_inputRow;
    QWidget *m_bell;
    ComposerField *m_field;
    QWidget *m_chipRow;
    QWidget *m_atLabel;
    QDateTimeEdit *m_dateField;
    RepeatButton *m_repeatButton;
    AlertsButton *m_alertsButton;
    EyebrowButton *m_keepButton;
    TimeRowLayout *m_timeRow;
    bool m_fieldFocused = false;
    /// The minute of the clock when the date field's minimum was last set.
    qint64 m_minimumMinute = 0;
    /// Built at the first keystroke, so the window's first frame does not wait for it.
    std::unique_ptr<TimePhraseParser> m_phraseParser;
    std::optional<TimePhrase> m_phrase;
    /// The time the date field held before a phrase set it, given back when the phrase goes.
    TimePoint m_dateBeforePhrase = 0;
    Repeat m_repeatBeforePhrase;
    bool m_settingRepeat = false;
    /// False once the user chose a time by hand or dismissed the phrase, for this text.
    bool m_recognising = true;
    /// The reminder being edited, as it was opened.
    std::optional<Reminder> m_edited;
    /// The repeat the composer showed for it: while the repeat and the time stay, its rule stays
    /// as it is (one the repeat choice cannot show among them).
    Repeat m_editedRepeat;
    TimePoint m_editedDate = 0;
    /// What the composer held when the edit began, given back at its end.
    struct Draft
    {
        QString text;
        TimePoint date;
        Repeat repeat;
        QList<int> alerts;
        bool ringsUntilResponse = false;
    };
    std::optional<Draft> m_draft;
};
