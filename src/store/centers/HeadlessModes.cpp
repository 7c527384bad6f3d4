#include "store/centers/HeadlessModes.h"

#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/centers/CentersLogging.h"
#include "store/centers/NotificationPoster.h"
#include "store/centers/SessionCenter.h"
#include "store/centers/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace {

int deliver(char *program, const QString &title)
{
    // Only the program name reaches Qt, so no title can be mistaken for one of Qt's options.
    int argc = 1;
    char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    if (const auto failure = NotificationPoster(QDBusConnection::sessionBus()).postAndWait(title)) {
        QTextStream(stderr) << "tollo: the notification could not be shown: " << *failure << '\n';
        return 1;
    }
    return 0;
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
    if (std::strcmp(argv[1], "--deliver") == 0) {
        if (argc != 3) {
            QTextStream(stderr) << "usage: tollo --deliver <title>\n";
            return 2;
        }
        // The title arrives verbatim in UTF-8, whatever it starts with.
        return deliver(argv[0], QString::fromUtf8(argv[2]));
    }
    if (std::strcmp(argv[1], "--resync") == 0 && argc == 2)
        return resync(argv[0]);
    return std::nullopt;
}
