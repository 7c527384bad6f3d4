#include "delivery/DeliveryUnit.h"

#include "base/DBusNames.h"
#include "store/ShownText.h"
#include "delivery/NotificationDelivery.h"
#include "delivery/SystemdWire.h"
#include "delivery/TimerUnit.h"

#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral("tollo-deliver");

} // namespace

namespace DeliveryUnit {

std::optional<QString> name(const QString &identifier, quint64 nonce)
{
    // The timer's name vouches for the identifier.
    if (!TimerUnit::timerName(identifier))
        return std::nullopt;
    return QStringLiteral("tollo-%1-notification-%2.service").arg(identifier).arg(nonce);
}

QStringList argv(const QString &executablePath, const QString &identifier, const QString &title)
{
    const auto escaped
        = [](QString text) { return text.replace(QLatin1Char('$'), QStringLiteral("$$")); };
    return { escaped(executablePath), QStringLiteral("--deliver-and-wait"), identifier,
        escaped(ShownText::of(title)) };
}

QString waitingProgram(const QString &tolloPath)
{
    // The small delivery program sits beside `tollo`, in the build tree as when installed; the
    // timer may already run it.
    const QFileInfo beside(QFileInfo(tolloPath).dir().filePath(kProgram));
    return beside.isFile() && beside.isExecutable() ? beside.absoluteFilePath() : tolloPath;
}

std::optional<QString> start(const QDBusConnection &connection, const QString &tolloPath,
    const QString &title, const QString &identifier)
{
    const QString executablePath = waitingProgram(tolloPath);
    using namespace SystemdWire;
    // The pid of the timer's delivery is unique among the units alive at this moment.
    const auto unit = name(identifier, quint64(::getpid()));
    if (!unit)
        return QStringLiteral("not a reminder id: ") + identifier;
    registerTypes();
    // A backstop for the delivery's own limit, so a stuck process cannot stay for ever.
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(
        NotificationDelivery::kWaitLimit + std::chrono::minutes(10));
    const QList<Property> properties {
        makeProperty(QStringLiteral("Description"),
            QStringLiteral("Tollo notification of reminder %1").arg(identifier)),
        makeProperty(QStringLiteral("ExecStart"),
            QList<ExecCommand> {
                { executablePath, argv(executablePath, identifier, title), false } }),
        // Gone once it has ended, failed or not, so no unit piles up.
        makeProperty(QStringLiteral("CollectMode"), QStringLiteral("inactive-or-failed")),
        makeProperty(QStringLiteral("RuntimeMaxUSec"), quint64(limit.count())),
    };
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::kSystemd,
        DBusNames::kSystemdPath, DBusNames::kSystemdManager, QStringLiteral("StartTransientUnit"));
    call << *unit << QStringLiteral("fail") << QVariant::fromValue(properties)
         << QVariant::fromValue(QList<AuxUnit>());
    const QDBusMessage reply = connection.call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

} // namespace DeliveryUnit
