/*
 * Serves the D-Bus methods over the store that the constructor's function returns at each call.
 * Every method first asks callerAllowed, which passes calls made within the process and checks a
 * bus caller's uid against this process's. It then hands the work to ReminderCommands and turns
 * each refusal into a named D-Bus error reply. The empty value returned beside that error reply is
 * not sent back.
 */
#include "cli/ReminderBusAdaptor.h"

#include "cli/CommandText.h"
#include "cli/ReminderCommands.h"
#include "cli/ReminderInterface.h"
#include "store/ReminderStore.h"
#include "time/TimeContext.h"

#include <QDBusConnectionInterface>
#include <unistd.h>

ReminderBusAdaptor::ReminderBusAdaptor(QObject *object, std::function<ReminderStore &()> store)
    : QDBusAbstractAdaptor(object)
    , m_store(std::move(store))
{
    // Registered here so that List and Import can marshal their aa{sv} lists once the adaptor is
    // exported.
    ReminderInterface::registerTypes();
}

bool ReminderBusAdaptor::callerAllowed()
{
    // A direct call within the process is no D-Bus message and has no sender to check.
    if (!calledFromDBus())
        return true;
    QDBusConnectionInterface *bus = connection().interface();
    // With no bus interface, or a failed uid lookup, the reply is invalid and the call is refused
    // below.
    const auto uid = bus ? bus->serviceUid(message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == uint(getuid()))
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only this user's programs may call"));
    return false;
}

QString ReminderBusAdaptor::Add(
    const QString &text, qlonglong at, const QString &repeat, const QString &zone, qlonglong &kept)
{
    kept = 0;
    if (!callerAllowed())
        return {};
    // A zone goes with a series only. An empty zone means this process's zone: repeat "FREQ=DAILY"
    // with zone "" repeats in TimeContext::system's zone.
    const QByteArray ruleZone = repeat.isEmpty()
        ? QByteArray()
        : (zone.isEmpty() ? TimeContext::system().timeZoneId : zone.toUtf8());
    const auto added = ReminderCommands::add(
        m_store(), text, TimePoints::fromUnixSeconds(double(at)), repeat, ruleZone);
    if (const Reminder *reminder = std::get_if<Reminder>(&added)) {
        // kept reports the time the store kept, which for a series is its first occurrence, in
        // whole Unix seconds.
        kept = TimePoints::wholeUnixSecond(reminder->date());
        return reminder->idText();
    }
    using Error = ReminderCommands::AddError;
    switch (std::get<Error>(added)) {
    case Error::EmptyText:
        sendErrorReply(ReminderInterface::kInvalidArgs, QStringLiteral("the text is empty"));
        break;
    case Error::ControlCharacters:
        sendErrorReply(
            ReminderInterface::kInvalidArgs, QStringLiteral("the text holds control characters"));
        break;
    case Error::Passed:
        sendErrorReply(ReminderInterface::kTimePassed, QStringLiteral("the time has passed"));
        break;
    case Error::BadRule:
        sendErrorReply(
            ReminderInterface::kBadRule, QStringLiteral("the repeat rule cannot be followed"));
        break;
    }
    return {};
}

QList<QVariantMap> ReminderBusAdaptor::List()
{
    QList<QVariantMap> list;
    if (!callerAllowed())
        return list;
    // Upcoming reminders come first, then sent ones, and each map's flag tells them apart.
    for (const Reminder &reminder : m_store().upcoming())
        list.append(ReminderInterface::toMap(reminder, false));
    for (const Reminder &reminder : m_store().sent())
        list.append(ReminderInterface::toMap(reminder, true));
    return list;
}

QString ReminderBusAdaptor::Cancel(const QString &id)
{
    if (!callerAllowed())
        return {};
    const auto cancelled = ReminderCommands::cancel(m_store(), id);
    if (const Reminder *reminder = std::get_if<Reminder>(&cancelled))
        return reminder->idText();
    // Every FindError other than Ambiguous is reported as an unknown id.
    if (std::get<ReminderCommands::FindError>(cancelled) == ReminderCommands::FindError::Ambiguous)
        sendErrorReply(ReminderInterface::kAmbiguousId,
            QStringLiteral("more than one reminder's id begins so"));
    else
        sendErrorReply(ReminderInterface::kUnknownId, QStringLiteral("no reminder's id begins so"));
    return {};
}

uint ReminderBusAdaptor::Import(const QList<QVariantMap> &reminders, uint &present)
{
    present = 0;
    if (!callerAllowed())
        return 0;
    ReminderList list;
    // Every map is checked before anything is stored, so one bad entry refuses the whole import.
    for (const QVariantMap &map : reminders) {
        const auto reminder = ReminderInterface::fromMap(map);
        if (!reminder || reminder->text().trimmed().isEmpty()
            || CommandText::hasControlCharacters(reminder->text())) {
            sendErrorReply(ReminderInterface::kInvalidArgs,
                QStringLiteral("a reminder lacks a member, or its text is empty or holds control "
                               "characters; nothing was imported"));
            return 0;
        }
        list.append(*reminder);
    }
    const auto imported = ReminderCommands::import(m_store(), list);
    present = uint(imported.present);
    return uint(imported.added);
}
