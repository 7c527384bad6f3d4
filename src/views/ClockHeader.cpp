#include "views/ClockHeader.h"

#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/DisplayLabel.h"
#include "design/EyebrowLabel.h"
#include "store/ReminderStore.h"
#include "time/TimeFormat.h"

#include <QVBoxLayout>
#include <cmath>

ClockHeader::ClockHeader(ReminderStore &store, ContextSource context, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_context(context ? std::move(context) : ContextSource(&TimeContext::system))
    , m_date(new EyebrowLabel(QString(), Corvane::inkWhisper, dateSize, this))
    , m_time(new DisplayLabel(QString(), CorvaneFont::displayFace, timeSize, Corvane::ink,
          /*tabularDigits=*/true, this))
{
    setObjectName(QStringLiteral("clockHeader"));
    m_date->setObjectName(QStringLiteral("clockDate"));
    m_time->setObjectName(QStringLiteral("clockTime"));

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    stack->addWidget(m_date, 0, Qt::AlignLeft);
    stack->addWidget(m_time, 0, Qt::AlignLeft);

    connect(&m_store, &ReminderStore::nowChanged, this, &ClockHeader::updateTexts);
    updateTexts();
}

QString ClockHeader::dateText() const
{
    return m_date->text();
}

QString ClockHeader::timeText() const
{
    return m_time->text();
}

void ClockHeader::updateTexts()
{
    // Formatted afresh on every tick so a change of zone or locale shows at once; the labels
    // repaint only when the minute (or the day) actually changes.
    const TimeContext context = m_context();
    const TimePoint now = m_store.now();
    // Zone offsets and their changes fall on whole minutes, so within one minute of the same
    // zone and locale neither text can change: skip the locale formatting then.
    const auto minute = static_cast<qint64>(std::floor(now / 60.0));
    if (m_formatted && minute == m_minute && context.timeZoneId == m_zone
        && context.localeName == m_locale)
        return;
    m_formatted = true;
    m_minute = minute;
    m_zone = context.timeZoneId;
    m_locale = context.localeName;
    const QString date = TimeFormat::completeDate(now, context);
    const QString time = TimeFormat::timeOfDay(now, context);
    if (date != m_date->text())
        m_date->setText(date);
    if (time != m_time->text())
        m_time->setText(time);
    // Read as one line, and changed (so told) once a minute at most.
    const QString spoken = tr("%1, %2", "time of day, full date").arg(time, date);
    if (spoken != accessibleName())
        setAccessibleName(spoken);
}
