/*
 * Converts reminders to and from the a{sv} maps the interface carries. toMap adds repeat and zone
 * only for a series. fromMap demands exact variant types, so a caller must send at as a 64-bit
 * integer.
 */
#include "cli/ReminderInterface.h"

#include <QDBusMetaType>
#include <cmath>

void ReminderInterface::registerTypes()
{
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QVariantMap ReminderInterface::toMap(const Reminder &reminder, bool sent)
{
    QVariantMap map {
        { QStringLiteral("id"), reminder.idText() },
        { QStringLiteral("text"), reminder.text() },
        { QStringLiteral("at"), TimePoints::wholeUnixSecond(reminder.date()) },
        { QStringLiteral("sent"), sent },
    };
    if (reminder.repeats()) {
        map.insert(QStringLiteral("repeat"), reminder.repeat());
        map.insert(QStringLiteral("zone"), QString::fromUtf8(reminder.zone()));
    }
    return map;
}

std::optional<Reminder> ReminderInterface::fromMap(const QVariantMap &map)
{
    const auto isA = [&map](const char *key, QMetaType::Type type) {
        // Compares the metatype exactly. An absent key gives an invalid QVariant and fails, and so
        // does an int sent where a qlonglong is expected.
        return map.value(QLatin1StringView(key)).metaType().id() == type;
    };
    if (!isA("id", QMetaType::QString) || !isA("text", QMetaType::QString)
        || !isA("at", QMetaType::LongLong))
        return std::nullopt;
    const QUuid id(map.value(QStringLiteral("id")).toString());
    if (id.isNull())
        return std::nullopt;
    const TimePoint at
        = TimePoints::fromUnixSeconds(double(map.value(QStringLiteral("at")).toLongLong()));
    const QString text = map.value(QStringLiteral("text")).toString();
    // Without a repeat key any zone is ignored and the result is a one-shot reminder.
    if (!map.contains(QStringLiteral("repeat")))
        return Reminder(id, text, at);
    if (!isA("repeat", QMetaType::QString) || !isA("zone", QMetaType::QString))
        return std::nullopt;
    return Reminder(id, text, at, map.value(QStringLiteral("repeat")).toString(),
        map.value(QStringLiteral("zone")).toString().toUtf8());
}
