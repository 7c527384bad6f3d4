#include "store/centers/SessionCenter.h"

#include "store/Clock.h"
#include "store/centers/CanberraSoundPlayer.h"
#include "store/centers/InProcessNotificationCenter.h"
#include "store/centers/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <memory>

namespace {

// Long enough for a busy manager, short enough not to hold up the first window noticeably.
constexpr int kSystemdProbeTimeoutMs = 1000;

} // namespace

NotificationCenter *sessionNotificationCenter()
{
    // Deliberately never destroyed: requests and pending D-Bus answers live as long as the
    // process, and the centre must not outlive the QCoreApplication's teardown order in doubt.
    static NotificationCenter *const center = []() -> NotificationCenter * {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (SystemdNotificationCenter::isAvailable(bus, kSystemdProbeTimeoutMs))
            return new SystemdNotificationCenter(bus, QCoreApplication::applicationFilePath());
        auto *center = new InProcessNotificationCenter(bus, std::make_shared<SystemClock>());
        center->setSoundPlayer(new CanberraSoundPlayer(center));
        return center;
    }();
    return center;
}
