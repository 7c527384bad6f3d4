/*
 * Picks the notification settings program of the running desktop from XDG_CURRENT_DESKTOP and
 * launches it detached. command() is a pure mapping from the variable's value to a program and its
 * arguments, so it can be checked with any input. open() reads the environment, starts the result
 * without a shell, and reports failure only as false and a debug line.
 */
#include "store/NotificationSettings.h"

#include "store/StoreLogging.h"

#include <QByteArray>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace NotificationSettings {

QStringList command(QByteArrayView currentDesktop)
{
    // Desktops built on GNOME's settings application.
    static constexpr QLatin1StringView gnomeFamily[] = {
        "GNOME"_L1,
        "GNOME-Classic"_L1,
        "GNOME-Flashback"_L1,
        "Unity"_L1,
        "Budgie"_L1,
        "Pantheon"_L1,
    };
    // One entry per desktop name; an unset variable gives no name that matches, so the result is
    // empty.
    const QList<QByteArray> names = currentDesktop.toByteArray().split(':');
    // The list is ordered from most to least specific; the first known name decides.
    for (const QByteArray &name : names) {
        const QLatin1StringView desktop(name);
        // Matching ignores case. "ubuntu:GNOME" is unknown at its first name and matches at its
        // second, giving gnome-control-center notifications.
        for (QLatin1StringView gnome : gnomeFamily) {
            if (desktop.compare(gnome, Qt::CaseInsensitive) == 0)
                return { u"gnome-control-center"_s, u"notifications"_s };
        }
        if (desktop.compare("KDE"_L1, Qt::CaseInsensitive) == 0)
            return { u"systemsettings"_s, u"kcm_notifications"_s };
        if (desktop.compare("XFCE"_L1, Qt::CaseInsensitive) == 0)
            return { u"xfce4-notifyd-config"_s };
    }
    return {};
}

bool open()
{
    const QStringList argv = command(qgetenv("XDG_CURRENT_DESKTOP"));
    if (argv.isEmpty()) {
        qCDebug(lcStore) << "no notification settings known for this desktop";
        return false;
    }
    // The first entry is the program and the rest its arguments; starting fails when the program
    // cannot be run, for example when it is not installed.
    if (!QProcess::startDetached(argv.first(), argv.mid(1))) {
        qCDebug(lcStore) << "cannot start" << argv;
        return false;
    }
    return true;
}

} // namespace NotificationSettings
