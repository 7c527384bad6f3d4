#include "store/centers/HeadlessModes.h"

#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/centers/CentersLogging.h"
#include "store/centers/NotificationPoster.h"
#include "store/centers/ReminderDelivery.h"
#include "store/centers/SessionCenter.h"
#include "store/centers/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

// A summary of missed reminders opens the window when clicked; the resync at login waits this
// long for the click before it leaves the summary to the server alone.
constexpr int kSummaryWaitMs = 10 * 60 * 1000;

void complain(const QString &text)
{
    QTextStream(stderr) << "tollo: " << text << '\n';
}

// Registers the reminders that came near, then runs `done`. Only a systemd user manager keeps
// requests beyond this process; without one, nothing is left to do.
void refillThen(ReminderStore *store, std::function<void()> done)
{
    auto *systemd = qobject_cast<SystemdNotificationCenter *>(store->center());
    if (!systemd)
        return done();
    store->refill([systemd, done] { systemd->whenIdle(done); });
}

int deliver(char *program, const QString &id, const QString &title)
{
    // Only the program name reaches Qt, so no title can be mistaken for one of Qt's options.
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    const auto delivery = ReminderDelivery::session();
    int code = 0;
    std::unique_ptr<ReminderStore> store;
    // Started from the event loop: an answer that comes at once must find the loop running.
    QTimer::singleShot(0, &app, [&] {
        delivery->deliver(id, { title, {}, false }, [&](ReminderDelivery::Result result) {
            if (result == ReminderDelivery::Result::Failed) {
                complain(QStringLiteral("the notification could not be shown"));
                code = 1;
            }
            // This reminder's place among the scheduled ones is free now: the next one takes it.
            // Only a user manager keeps requests beyond this process.
            if (!SystemdNotificationCenter::isAvailable(QDBusConnection::sessionBus(), 1000))
                return app.exit(0);
            store = std::make_unique<ReminderStore>(std::make_shared<SystemClock>(),
                ReminderFile::defaultPath(), sessionNotificationCenter());
            refillThen(store.get(), [&app] { app.exit(0); });
        });
    });
    app.exec();
    return code;
}

// Timers registered by an earlier version carry the title alone.
int deliverTitleOnly(char *program, const QString &title)
{
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    const auto outcome
        = NotificationPoster(QDBusConnection::sessionBus()).postAndWait({ title, {}, false });
    if (!outcome.id) {
        complain(QStringLiteral("the notification could not be shown: ") + outcome.failure);
        return 1;
    }
    return 0;
}

int resync(char *program)
{
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    const auto delivery = ReminderDelivery::session();
    // Loads the file; resync only schedules and never writes it.
    ReminderStore store(
        std::make_shared<SystemClock>(), ReminderFile::defaultPath(), sessionNotificationCenter());
    store.setDelivery(delivery);
    QObject::connect(delivery.get(), &ReminderDelivery::openWindowRequested, &app,
        [] { QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); });
    // Leaves once the requests are registered and no summary waits for a click any more.
    bool registered = false;
    QObject::connect(
        delivery.get(), &ReminderDelivery::summariesSettled, &app, [&app, &registered] {
            if (registered)
                app.exit(0);
        });
    const auto finish = [&app, &delivery, &registered] {
        registered = true;
        if (delivery->openSummaries() == 0)
            return app.exit(0);
        QTimer::singleShot(kSummaryWaitMs, &app, [&app] { app.exit(0); });
    };
    // Started from the event loop: an answer that comes at once must find the loop running.
    QTimer::singleShot(0, &app, [&store, &delivery, finish] {
        auto *systemd = qobject_cast<SystemdNotificationCenter *>(store.center());
        if (!systemd) {
            // Without a systemd user manager requests live only in the running application,
            // which registers them itself when it starts; the missed ones are shown all the same.
            qCDebug(lcCenters) << "resync without a systemd user manager: catch-up only";
            delivery->catchUp(
                store.reminders(), [finish](ReminderDelivery::CaughtUp) { finish(); });
            return;
        }
        store.resync([systemd, finish] { systemd->whenIdle(finish); });
    });
    return app.exec();
}

} // namespace

std::optional<int> runHeadlessMode(int argc, char *argv[])
{
    if (argc < 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--deliver") == 0) {
        // Arguments arrive verbatim in UTF-8, whatever they start with.
        if (argc == 4)
            return deliver(argv[0], QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
        if (argc == 3)
            return deliverTitleOnly(argv[0], QString::fromUtf8(argv[2]));
        QTextStream(stderr) << "usage: tollo --deliver <id> <title>\n";
        return 2;
    }
    if (std::strcmp(argv[1], "--resync") == 0 && argc == 2)
        return resync(argv[0]);
    return std::nullopt;
}
