#include "store/centers/HeadlessModes.h"

#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/centers/CanberraSoundPlayer.h"
#include "store/centers/CentersLogging.h"
#include "store/centers/DeliveryUnit.h"
#include "store/centers/NotificationDelivery.h"
#include "store/centers/NotificationPoster.h"
#include "store/centers/ProcessSoundPlayer.h"
#include "store/centers/SessionCenter.h"
#include "store/centers/SystemdNotificationCenter.h"
#include "store/centers/TimerUnit.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace {

// Where the server shows actions, the wait for the user moves out of the timer's service into
// a unit of its own, so that a snooze can give the reminder a new timer and service meanwhile.
bool handedToOwnUnit(const QDBusConnection &bus, const QString &title, const QString &identifier)
{
    if (identifier.isEmpty() || !bus.isConnected())
        return false;
    const QDBusMessage capabilities
        = bus.call(NotificationPoster::capabilitiesMessage(), QDBus::Block, 10000);
    const bool offersActions = capabilities.type() == QDBusMessage::ReplyMessage
        && !NotificationDelivery::actionsFor(
            capabilities.arguments().value(0).toStringList(), identifier)
                .isEmpty();
    if (!offersActions || !SystemdNotificationCenter::isAvailable(bus, 1000))
        return false;
    const auto failure
        = DeliveryUnit::start(bus, QCoreApplication::applicationFilePath(), title, identifier);
    if (failure)
        qCDebug(lcCenters) << "waiting in the timer's service:" << *failure;
    return !failure;
}

int deliver(char *program, const QString &title, const QString &identifier, bool mayHandOver)
{
    // Only the program name reaches Qt, so no title can be mistaken for one of Qt's options.
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (mayHandOver && handedToOwnUnit(bus, title, identifier))
        return 0;

    // In a process of its own: this one may wait for hours.
    ProcessSoundPlayer player(QCoreApplication::applicationFilePath());
    NotificationDelivery delivery(bus, &player, identifier, title);
    int code = 0;
    delivery.start(
        [&code](const std::optional<QString> &failure) {
            if (!failure)
                return;
            QTextStream(stderr) << "tollo: the notification could not be shown: " << *failure
                                << '\n';
            code = 1;
        },
        [&app, &code] { app.exit(code); });
    return app.exec();
}

int playSound(char *program, const QString &eventId)
{
    int argc = 1;
    char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    CanberraSoundPlayer player;
    int code = 0;
    player.play(eventId, [&app, &code](const std::optional<QString> &failure) {
        code = failure ? 1 : 0;
        app.exit(code);
    });
    return app.exec();
}

// A sound theme's event name: lower-case words joined by hyphens.
bool isEventId(const char *text)
{
    const std::size_t length = std::strlen(text);
    return length > 0 && length <= 64
           && std::strspn(text, "abcdefghijklmnopqrstuvwxyz0123456789-") == length;
}

bool isReminderId(const char *text)
{
    return TimerUnit::timerName(QString::fromUtf8(text)).has_value();
}

int resync(char *program)
{
    int argc = 1;
    char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    NotificationCenter *center = sessionNotificationCenter();
    auto *systemd = qobject_cast<SystemdNotificationCenter *>(center);
    if (!systemd) {
        // Without a systemd user manager requests live only in the running application, which
        // registers them itself when it starts.
        qCDebug(lcCenters) << "resync skipped: no systemd user manager";
        return 0;
    }
    // Loads the file; resync only schedules and never writes it.
    ReminderStore store(std::make_shared<SystemClock>(), ReminderFile::defaultPath(), center);
    store.resync([&app, systemd] { systemd->whenIdle([&app] { app.exit(0); }); });
    return app.exec();
}

} // namespace

std::optional<int> runHeadlessMode(int argc, char *argv[])
{
    if (argc < 2)
        return std::nullopt;
    const bool waits = std::strcmp(argv[1], "--deliver-and-wait") == 0;
    if (waits || std::strcmp(argv[1], "--deliver") == 0) {
        // Timers registered before reminders could be snoozed carry no id.
        const bool idOptional = !waits && argc == 3;
        if (!idOptional && (argc != 4 || !isReminderId(argv[2]))) {
            QTextStream(stderr) << "usage: tollo " << argv[1] << (waits ? " <id>" : " [<id>]")
                                << " <title>\n";
            return 2;
        }
        // The title arrives verbatim in UTF-8, whatever it starts with.
        return deliver(argv[0], QString::fromUtf8(argv[argc - 1]),
                       idOptional ? QString() : QString::fromLatin1(argv[2]), !waits);
    }
    if (std::strcmp(argv[1], "--play-sound") == 0) {
        if (argc != 3 || !isEventId(argv[2])) {
            QTextStream(stderr) << "usage: tollo --play-sound <event id>\n";
            return 2;
        }
        return playSound(argv[0], QString::fromLatin1(argv[2]));
    }
    if (std::strcmp(argv[1], "--resync") == 0 && argc == 2)
        return resync(argv[0]);
    return std::nullopt;
}
