#pragma once

#include "time/TimeContext.h"

#include <QWidget>
#include <functional>

class DisplayLabel;
class EyebrowLabel;
class ReminderStore;

// The date as a spaced label and the time of day in large equal-width numerals, both from the
// store's clock.
class ClockHeader : public QWidget
{
    Q_OBJECT

public:
    using ContextSource = std::function<TimeContext()>;

    static constexpr qreal dateSize = 9;
    static constexpr qreal timeSize = 76;
    static constexpr int spacing = 2;

    /// `context` gives the time zone and locale for each update; the user's by default.
    explicit ClockHeader(
        ReminderStore &store, ContextSource context = {}, QWidget *parent = nullptr);

    QString dateText() const;
    QString timeText() const;

private:
    void updateTexts();

    ReminderStore &m_store;
    ContextSource m_context;
    EyebrowLabel *m_date;
    DisplayLabel *m_time;
    bool m_formatted = false;
    qint64 m_minute = 0;
    QByteArray m_zone;
    QByteArray m_locale;
};
