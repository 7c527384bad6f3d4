#include "store/Reminder.h"

#include <QHashFunctions>

#include <utility>

Reminder::Reminder(QString text, TimePoint date)
    : Reminder(QUuid::createUuid(), std::move(text), date)
{
}

Reminder::Reminder(QUuid id, QString text, TimePoint date)
    : m_id(id)
    , m_text(std::move(text))
    , m_date(date)
{
}

QString Reminder::idText() const
{
    return uuidText(m_id);
}

bool operator==(const Reminder &a, const Reminder &b)
{
    return a.m_id == b.m_id && a.m_text == b.m_text && a.m_date == b.m_date;
}

size_t qHash(const Reminder &reminder, size_t seed) noexcept
{
    return qHashMulti(seed, reminder.id(), reminder.text(), reminder.date());
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
