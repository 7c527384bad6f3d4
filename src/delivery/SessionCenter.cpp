/*
 * Picks this process's notification centre once and keeps it in `chosen`.
 * `sessionNotificationCenter` probes the systemd user manager with a blocking ping.
 * `sessionNotificationCenterChosenLater` instead returns a deferred centre at once and sets its
 * target when an asynchronous ping answers. Both paths build through `choose`, so whichever call
 * comes first decides, and the other gets the same object. The two path helpers find sibling
 * programs beside the running binary or in the installed layout.
 */
#include "delivery/SessionCenter.h"

#include "time/Clock.h"
#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/CanberraSoundPlayer.h"
#include "delivery/CentersLogging.h"
#include "delivery/DeferredNotificationCenter.h"
#include "delivery/InProcessNotificationCenter.h"
#include "delivery/ReminderDelivery.h"
#include "delivery/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// Long enough for a busy manager, short enough not to hold up the first window noticeably.
constexpr int kSystemdProbeTimeoutMs = 1000;

// Deliberately never destroyed: requests and pending D-Bus answers live as long as the
// process, and the centre must not outlive the QCoreApplication's teardown order in doubt.
NotificationCenter *chosen = nullptr;

// Only the first call builds a centre; later calls return the existing one and ignore
// `systemdAnswers`, so a late asynchronous probe cannot replace a centre that a blocking probe
// already chose.
NotificationCenter *choose(const QDBusConnection &bus, bool systemdAnswers)
{
    if (!chosen) {
        if (systemdAnswers) {
            // The fallback is a child of the systemd centre and shares the process-wide
            // `ReminderDelivery::session()` with it, so both record deliveries in the same
            // journal.
            auto *center = new SystemdNotificationCenter(
                bus, deliveryProgram(QCoreApplication::applicationFilePath()));
            // What the manager refuses still fires while this process runs.
            auto *fallback = new InProcessNotificationCenter(
                bus, std::make_shared<SystemClock>(), ReminderDelivery::session(), center);
            fallback->setSoundPlayer(new CanberraSoundPlayer(fallback));
            center->setFallback(fallback);
            chosen = center;
        } else {
            auto *center = new InProcessNotificationCenter(
                bus, std::make_shared<SystemClock>(), ReminderDelivery::session());
            center->setSoundPlayer(new CanberraSoundPlayer(center));
            chosen = center;
        }
    }
    return chosen;
}

} // namespace

NotificationCenter *sessionNotificationCenter()
{
    // The blocking probe runs only while nothing is chosen and can hold the caller for up to
    // `kSystemdProbeTimeoutMs`.
    if (!chosen) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        choose(bus, SystemdNotificationCenter::isAvailable(bus, kSystemdProbeTimeoutMs));
    }
    return chosen;
}

NotificationCenter *sessionNotificationCenterChosenLater()
{
    // The lambda runs once per process; the deferred centre is never deleted, like `chosen`.
    static DeferredNotificationCenter *const deferred = [] {
        auto *center = new DeferredNotificationCenter;
        const QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a session bus there is nothing to ping, so the in-process centre is chosen
        // synchronously.
        if (!bus.isConnected()) {
            center->setTarget(choose(bus, false));
            return center;
        }
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            DBusNames::kSystemd, DBusNames::kSystemdPath, DBusNames::kPeer, QStringLiteral("Ping"));
        DBusCall::async(
            bus, ping, center,
            [center, bus](const QDBusMessage &reply) {
                // Any answer other than a method reply, such as an error, counts as no manager.
                const bool answered = reply.type() == QDBusMessage::ReplyMessage;
                if (!answered)
                    qCDebug(lcCenters) << "no systemd user manager:" << reply.errorMessage();
                // If `sessionNotificationCenter` chose first, this hands over that same centre
                // whatever `answered` is.
                center->setTarget(choose(bus, answered));
            },
            kSystemdProbeTimeoutMs);
        return center;
    }();
    return deferred;
}

QString windowProgram(const QString &applicationPath)
{
    const QString folder = QFileInfo(applicationPath).absolutePath();
    // For example, `/usr/libexec/tollo/tollo-deliver` gives the folder `/usr/libexec/tollo`, so
    // the second candidate `/usr/libexec/tollo/../../bin/tollo` cleans to `/usr/bin/tollo`.
    for (const QString &candidate :
        { folder + QStringLiteral("/tollo"), folder + QStringLiteral("/../../bin/tollo") }) {
        const QFileInfo program(candidate);
        if (program.isFile() && program.isExecutable())
            return QDir::cleanPath(program.absoluteFilePath());
    }
    // Neither candidate is an executable file.
    return {};
}

QString deliveryProgram(const QString &applicationPath)
{
    const QString folder = QFileInfo(applicationPath).absolutePath();
    // Beside the application in the build tree; in <prefix>/libexec/tollo when installed.
    for (const QString &candidate : { folder + QStringLiteral("/tollo-deliver"),
             folder + QStringLiteral("/../libexec/tollo/tollo-deliver") }) {
        const QFileInfo program(candidate);
        if (program.isFile() && program.isExecutable())
            return QDir::cleanPath(program.absoluteFilePath());
    }
    // With no separate delivery binary, the timer runs the application itself.
    return applicationPath;
}
