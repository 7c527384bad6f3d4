#pragma once

#include "time/TimePoint.h"

#include <QWidget>

class ComposerField;
class EyebrowButton;
class QDateTimeEdit;
class QHBoxLayout;
class ReminderStore;
class RepeatButton;

/// The entry panel: what to be reminded of, when (quick chips or a date-and-time field), and
/// the Keep button. Keeps its text and time itself; reads the store's clock, adds to the store.
class Composer : public QWidget
{
    Q_OBJECT

public:
    explicit Composer(ReminderStore &store, QWidget *parent = nullptr);
    ~Composer() override;

    QString text() const;
    TimePoint date() const { return m_date; }
    void setDate(TimePoint date);
    bool canKeep() const;
    /// Adds the reminder (repeating as the repeat choice says) when it can be kept, then empties
    /// the text, starts a fresh time and sets the choice back to Never. The keyboard focus stays
    /// where it is.
    void keep();

    ComposerField *field() const { return m_field; }
    QDateTimeEdit *dateField() const { return m_dateField; }
    EyebrowButton *keepButton() const { return m_keepButton; }
    RepeatButton *repeatButton() const { return m_repeatButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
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

    ReminderStore &m_store;
    TimePoint m_date;
    QWidget *m_inputRow;
    QWidget *m_bell;
    ComposerField *m_field;
    QWidget *m_chipRow;
    QDateTimeEdit *m_dateField;
    RepeatButton *m_repeatButton;
    EyebrowButton *m_keepButton;
    bool m_fieldFocused = false;
    /// The minute of the clock when the date field's minimum was last set.
    qint64 m_minimumMinute = 0;
};
