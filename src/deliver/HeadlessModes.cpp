#include "deliver/HeadlessModes.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "deliver/TolloOnBus.h"
#include "deliver/HeadlessSync.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/SnoozeSetting.h"
#include "store/StoreLock.h"
#include "time/Clock.h"
#include "time/TimePoint.h"
#include "delivery/CanberraSoundPlayer.h"
#include "delivery/CentersLogging.h"
#include "delivery/DeliveryUnit.h"
#include "delivery/DueCheck.h"
#include "delivery/NotificationDelivery.h"
#include "delivery/NotificationPoster.h"
#include "delivery/ProcessSoundPlayer.h"
#include "delivery/ReminderDelivery.h"
#include "delivery/SessionCenter.h"
#include "delivery/SystemdNotificationCenter.h"
#include "delivery/TimerUnit.h"
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTextStream>
#include <QTimer>
#include <QVariantMap>
#include <cstring>
#include <memory>

namespace {

// A summary of missed reminders opens the window when clicked; the resync at login waits this
// long for the click before it leaves the summary to the server alone.
constexpr int kSummaryWaitMs = 10 * 60 * 1000;
// Long enough for the bus to start Tollo for the call and for Tollo to load its store.
constexpr int kActivateTimeoutMs = 30000;

void complain(const QString &text)
{
    QTextStream(stderr) << "tollo: " << text << '\n';
}

// Registers the reminders that came near, then runs `done`. Only a systemd user manager keeps
// requests beyond this process; without one, nothing is left to do.
void refillThen(ReminderStore *store, std::function<void()> done)
{
    NotificationCenter *center = store->center();
    if (center->keeping() != NotificationCenter::Keeping::BeyondProcess)
        return done();
    store->refill([center, done] { center->whenIdle(done); });
}

// A repeating reminder's occurrence has come: the series moves on in Tollo, which writes the
// store file (the bus starts it where it is not running), as a snooze does, so no keep made in
// its window at the same moment is lost. This process has moved it on only in memory.
void askToAdvance(QObject *context, std::function<void()> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("app.tollo.Tollo"),
        QStringLiteral("/app/tollo/Tollo"), QStringLiteral("org.freedesktop.Application"),
        QStringLiteral("ActivateAction"));
    call << QStringLiteral("advance") << QVariantList() << QVariantMap();
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, kActivateTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done] {
        watcher->deleteLater();
        if (watcher->isError())
            qCDebug(lcCenters) << "Tollo did not move the series on:" << watcher->error().message();
        done();
    });
}

// Registers the next requests, then has the series that came due written by Tollo.
void refillAndAdvance(ReminderStore *store, std::function<void()> done)
{
    refillThen(store, [store, done] {
        if (!store->hasUnsavedAdvance())
            return done();
        askToAdvance(store, done);
    });
}

// This reminder's place among the scheduled ones is free now: the next one takes it.
void refillScheduled(std::unique_ptr<ReminderStore> &store, std::function<void()> done)
{
    if (!SystemdNotificationCenter::isAvailable(QDBusConnection::sessionBus(), 1000))
        return done();
    store = std::make_unique<ReminderStore>(
        std::make_shared<SystemClock>(), ReminderFile::defaultPath(), sessionNotificationCenter());
    refillAndAdvance(store.get(), std::move(done));
}

// Applies a snooze where no Tollo runs to take it, so that it needs no window (and no display
// for the bus to start one with): as the one writer of the store at that moment, under the
// store's lock, which the window also takes to load and save. Tollo claims its name before it
// loads the store, so a Tollo starting meanwhile either is asked or loads the snoozed list.
void snoozeHere(const QString &identifier, std::function<void(bool applied)> done)
{
    const QString path = ReminderFile::defaultPath();
    auto lock = std::make_unique<StoreLock>(path, StoreLock::kDefaultBound);
    if (!lock->held() || tolloRuns(QDBusConnection::sessionBus()))
        return done(false);
    NotificationCenter *center = sessionNotificationCenter();
    const auto delivery = ReminderDelivery::session();
    // Kept until the process ends, like the session's centre its answers go through.
    auto *store = new ReminderStore(std::make_shared<SystemClock>(), path, center);
    store->setDeliveryRecord(delivery);
    store->snooze(identifier, SnoozeSetting().seconds());
    lock.reset();
    center->whenIdle([delivery, done] { delivery->whenForgotten([done] { done(true); }); });
}

// Records that the user acted on a notification where no Tollo runs to take it, as a snooze is
// applied (see above).
void acknowledgeHere(const QString &identifier, std::function<void(bool applied)> done)
{
    const QString path = ReminderFile::defaultPath();
    auto lock = std::make_unique<StoreLock>(path, StoreLock::kDefaultBound);
    if (!lock->held() || tolloRuns(QDBusConnection::sessionBus()))
        return done(false);
    NotificationCenter *center = sessionNotificationCenter();
    auto *store = new ReminderStore(std::make_shared<SystemClock>(), path, center);
    store->acknowledge(identifier);
    lock.reset();
    center->whenIdle([done] { done(true); });
}

// Where the server shows actions, the wait for the user moves out of the timer's service into
// a unit of its own, so that a snooze can give the reminder a new timer and service meanwhile.
bool handedToOwnUnit(
    const QDBusConnection &bus, const QString &title, const QString &identifier, bool rings)
{
    if (!TimerUnit::timerName(identifier) || !bus.isConnected())
        return false;
    const QDBusMessage capabilities
        = bus.call(NotificationPoster::capabilitiesMessage(), QDBus::Block, 10000);
    const bool offersActions = capabilities.type() == QDBusMessage::ReplyMessage
        && !NotificationDelivery::actionsFor(
            capabilities.arguments().value(0).toStringList(), identifier)
                .isEmpty();
    // A notification that rings until the user responds waits for its close even without
    // actions, which the reminder's own units must not do for minutes.
    if ((!offersActions && !rings) || !SystemdNotificationCenter::isAvailable(bus, 1000))
        return false;
    const auto failure
        = DeliveryUnit::start(bus, QCoreApplication::applicationFilePath(), title, identifier);
    if (failure)
        qCDebug(lcCenters) << "waiting in the timer's service:" << *failure;
    return !failure;
}

// Shows the reminder once (through the journal), plays its sound where the server plays none,
// and waits for the user where the server shows actions. `mayHandOver`: the timer's own run,
// which hands the wait to a unit of its own where it can and refills the scheduled reminders.
int deliver(char *program, const QString &id, const QString &title, bool mayHandOver)
{
    // Only the program name reaches Qt, so no title can be mistaken for one of Qt's options.
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    Translations::install(QLocale::system());
    // The timer's own run: its reminder may have been removed or moved since it was set. The
    // waiting run only asks whether it shows an alert ahead, which offers no snooze.
    DueCheck::Details details;
    const auto verdict = DueCheck::ofStore(
        ReminderFile::defaultPath(), id, TimePoints::toUnixSeconds(SystemClock().now()), &details);
    if (mayHandOver && verdict != DueCheck::Verdict::Show) {
        qCDebug(lcCenters) << "not shown: the store"
                           << (verdict == DueCheck::Verdict::Gone ? "no longer holds"
                                      : verdict == DueCheck::Verdict::Overtaken
                                      ? "shows its reminder now instead of the alert"
                                      : verdict == DueCheck::Verdict::NotYet ? "moved"
                                                                             : "acknowledged")
                           << id;
        return 0;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    std::unique_ptr<ReminderStore> store;
    if (mayHandOver && handedToOwnUnit(bus, title, id, details.ringsUntilResponse)) {
        QTimer::singleShot(0, &app, [&] { refillScheduled(store, [&app] { app.exit(0); }); });
        app.exec();
        return 0;
    }

    // In a process of its own: this one may wait for hours.
    ProcessSoundPlayer player(QCoreApplication::applicationFilePath());
    const auto journal = ReminderDelivery::session();
    NotificationDelivery delivery(bus, &player, id, title);
    delivery.setReminderDelivery(journal.get());
    delivery.setSnoozeHere(snoozeHere);
    delivery.setAcknowledgeHere(acknowledgeHere);
    delivery.setOffersSnooze(!details.alert);
    delivery.setRingsUntilResponse(details.ringsUntilResponse);
    // The ringing stops once the store no longer waits for the user with it: removed, moved, or
    // (from sync) answered on another device.
    delivery.setStillWaiting([id] {
        return DueCheck::ofStore(
                   ReminderFile::defaultPath(), id, TimePoints::toUnixSeconds(SystemClock().now()))
            == DueCheck::Verdict::Show;
    });
    delivery.setWindowProgram(windowProgram(QCoreApplication::applicationFilePath()));
    int code = 0;
    bool refilled = !mayHandOver;
    bool finished = false;
    const auto exitIfDone = [&app, &code, &refilled, &finished] {
        if (refilled && finished)
            app.exit(code);
    };
    // Started from the event loop: an answer that comes at once must find the loop running.
    QTimer::singleShot(0, &app, [&] {
        delivery.start(
            [&](const std::optional<QString> &failure) {
                if (failure) {
                    complain(QStringLiteral("the notification could not be shown: ") + *failure);
                    code = 1;
                }
                if (!refilled)
                    refillScheduled(store, [&] {
                        refilled = true;
                        exitIfDone();
                    });
            },
            [&] {
                finished = true;
                exitIfDone();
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
    Translations::install(QLocale::system());
    const auto outcome
        = NotificationPoster(QDBusConnection::sessionBus()).postAndWait({ title, {}, false });
    if (!outcome.id) {
        complain(QStringLiteral("the notification could not be shown: ") + outcome.failure);
        return 1;
    }
    return 0;
}

int playSound(char *program, const QString &eventId)
{
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    Translations::install(QLocale::system());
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

// Asks the running Tollo, or the one the bus starts for the call, to show its window.
void openWindow(QObject *context, std::function<void()> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::kAppId, DBusNames::kAppPath,
        DBusNames::kApplicationInterface, QStringLiteral("Activate"));
    call << QVariantMap();
    DBusCall::async(
        QDBusConnection::sessionBus(), call, context,
        [done](const QDBusMessage &reply) {
            if (reply.type() != QDBusMessage::ReplyMessage)
                qCDebug(lcCenters) << "Tollo did not open its window:" << reply.errorMessage();
            done();
        },
        kActivateTimeoutMs);
}

int resync(char *program)
{
    int argc = 1;
    char *argv[] = { program, nullptr };
    QCoreApplication app(argc, argv);
    Translations::install(QLocale::system());
    const auto delivery = ReminderDelivery::session();
    // Loads the file; resync only schedules and never writes it.
    ReminderStore store(
        std::make_shared<SystemClock>(), ReminderFile::defaultPath(), sessionNotificationCenter());
    store.setDeliveryRecord(delivery);
    // Leaves once the requests are registered, no summary waits for a click any more and the
    // window a click asked for has been asked for.
    bool registered = false;
    int opening = 0;
    const auto exitIfDone = [&app, &delivery, &registered, &opening] {
        if (registered && opening == 0 && delivery->openSummaries() == 0)
            app.exit(0);
    };
    QObject::connect(
        delivery.get(), &ReminderDelivery::openWindowRequested, &app, [&app, &opening, exitIfDone] {
            ++opening;
            openWindow(&app, [&opening, exitIfDone] {
                --opening;
                exitIfDone();
            });
        });
    QObject::connect(delivery.get(), &ReminderDelivery::summariesSettled, &app, exitIfDone);
    const auto finish = [&app, &delivery, &registered, exitIfDone] {
        registered = true;
        if (delivery->openSummaries() == 0)
            return exitIfDone();
        QTimer::singleShot(kSummaryWaitMs, &app, [&app] { app.exit(0); });
    };
    // Started from the event loop: an answer that comes at once must find the loop running.
    QTimer::singleShot(0, &app, [&store, &delivery, finish] {
        NotificationCenter *center = store.center();
        if (center->keeping() != NotificationCenter::Keeping::BeyondProcess) {
            // Without a systemd user manager requests live only in the running application,
            // which registers them itself when it starts; the missed ones are shown all the same.
            qCDebug(lcCenters) << "resync without a systemd user manager: catch-up only";
            delivery->catchUp(
                store.reminders(), [finish](ReminderDelivery::CaughtUp) { finish(); });
            return;
        }
        store.resync([&store, center, finish] {
            center->whenIdle([&store, finish] {
                if (!store.hasUnsavedAdvance())
                    return finish();
                askToAdvance(&store, finish);
            });
        });
    });
    return app.exec();
}

} // namespace

std::optional<int> runHeadlessMode(int argc, char *argv[])
{
    // Before any bus connection starts its thread.
    DBusCall::registerTypes();
    if (argc < 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--deliver") == 0) {
        // Arguments arrive verbatim in UTF-8, whatever they start with.
        if (argc == 4)
            return deliver(argv[0], QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), true);
        if (argc == 3)
            return deliverTitleOnly(argv[0], QString::fromUtf8(argv[2]));
        QTextStream(stderr) << "usage: tollo --deliver <id> <title>\n";
        return 2;
    }
    if (std::strcmp(argv[1], "--deliver-and-wait") == 0) {
        if (argc != 4 || !isReminderId(argv[2])) {
            QTextStream(stderr) << "usage: tollo --deliver-and-wait <id> <title>\n";
            return 2;
        }
        return deliver(argv[0], QString::fromLatin1(argv[2]), QString::fromUtf8(argv[3]), false);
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
    if (std::strcmp(argv[1], "--sync") == 0) {
        if (argc != 2) {
            QTextStream(stderr) << "usage: tollo --sync\n";
            return 2;
        }
        return runSyncMode(argv[0]);
    }
    return std::nullopt;
}
