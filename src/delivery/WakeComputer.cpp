/*
 * Decides whether the user's systemd manager can wake the machine, and stores the opt-in setting.
 * unavailableReason gathers the facts over the session bus and from /proc and /sys: whether the
 * manager answers, its effective capabilities, its major version and whether a wake-capable clock
 * exists. reasonFor turns them into one translated reason, checked in a fixed order: no manager,
 * no wake clock, the capability held (no reason), a known old version, else a plain refusal.
 * enabled and setEnabled read and write one boolean in a user-scope INI file.
 */
#include "delivery/WakeComputer.h"

#include "delivery/CentersLogging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr int kCapWakeAlarm = 35;
// The first systemd whose user managers of local sessions hold CAP_WAKE_ALARM.
constexpr int kFirstWakingVersion = 254;

// A fresh object per call; a value set on it is written back when it is destroyed or synced.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tollo"),
        QStringLiteral("Tollo"));
}

} // namespace

QString WakeComputer::key()
{
    return QStringLiteral("wakeComputer");
}

bool WakeComputer::enabled()
{
    return settings().value(key(), false).toBool();
}

void WakeComputer::setEnabled(bool enabled)
{
    QSettings stored = settings();
    stored.setValue(key(), enabled);
}

bool WakeComputer::grantsWakeAlarm(const QByteArray &status)
{
    // Only the first CapEff line counts; a text without one grants nothing.
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith("CapEff:"))
            continue;
        bool ok = false;
        // Skips the seven characters of "CapEff:" and parses the rest as hexadecimal:
        // "CapEff:\t0000000800000000" gives 0x800000000, which is 2^35, so bit 35 is set.
        const qulonglong bits = line.mid(7).trimmed().toULongLong(&ok, 16);
        // A line that fails to parse returns false at once, without looking further.
        return ok && (bits >> kCapWakeAlarm & 1U);
    }
    return false;
}

bool WakeComputer::hasWakeClock()
{
    // A missing directory yields an empty list, so the answer is false.
    const QStringList clocks
        = QDir(QStringLiteral("/sys/class/rtc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &clock : clocks) {
        if (QFileInfo::exists(QStringLiteral("/sys/class/rtc/%1/wakealarm").arg(clock)))
            return true;
    }
    return false;
}

std::optional<QString> WakeComputer::reasonFor(
    bool managerFound, bool wakeClock, int version, bool mayWake)
{
    if (!managerFound)
        //: Under the disabled "Wake the computer for reminders" setting.
        return tr("Tollo’s reminders are not kept by systemd in this session, so they cannot wake "
                  "the computer.");
    // A timer that asks to wake a machine without such a clock fails to start at all.
    if (!wakeClock)
        //: Under the disabled setting.
        return tr("This computer has no clock that can wake it from sleep.");
    // Holding the capability settles it before the version is looked at, so any version passes
    // then.
    if (mayWake)
        return std::nullopt;
    // Version 0 (unknown) skips this message; for example 252 names 252 and 254.
    if (version > 0 && version < kFirstWakingVersion)
        //: Under the disabled setting; %1 is the installed systemd version, %2 the first that can.
        return tr("This system’s systemd (version %1) does not let your session wake the "
                  "computer. Version %2 or later does.")
            .arg(version)
            .arg(kFirstWakingVersion);
    //: Under the disabled setting.
    return tr("Your session is not allowed to wake the computer.");
}

std::optional<QString> WakeComputer::unavailableReason(const QDBusConnection &sessionBus)
{
    const QString manager = QStringLiteral("org.freedesktop.systemd1");
    // Without a bus there is no manager to ask; only the first argument matters, because reasonFor
    // returns at its first check.
    if (!sessionBus.isConnected() || !sessionBus.interface())
        return reasonFor(false, false, 0, false);
    // The bus daemon is asked for the process that owns the manager's name; where nothing owns it,
    // the reply is invalid.
    const QDBusReply<uint> pid = sessionBus.interface()->servicePid(manager);
    if (!pid.isValid())
        return reasonFor(false, false, 0, false);
    QFile status(QStringLiteral("/proc/%1/status").arg(pid.value()));
    // An unreadable status file counts as not holding the capability.
    const bool mayWake = status.open(QIODevice::ReadOnly) && grantsWakeAlarm(status.readAll());
    QDBusMessage get
        = QDBusMessage::createMethodCall(manager, QStringLiteral("/org/freedesktop/systemd1"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.systemd1.Manager") << QStringLiteral("Version");
    // Blocks for at most 5000 ms.
    const QDBusReply<QDBusVariant> version = sessionBus.call(get, QDBus::Block, 5000);
    // "252.38-1~deb12u1": the major version leads.
    const int major = version.isValid() ? version.value()
                                              .variant()
                                              .toString()
                                              .section(QLatin1Char('.'), 0, 0)
                                              .section(QLatin1Char(' '), 0, 0)
                                              .toInt()
                                        : 0;
    // Example: "252.38-1~deb12u1" is cut at the first dot to "252", and then at a space (none
    // here), giving 252. An invalid reply or a text that is not a number gives 0.
    qCDebug(lcCenters) << "user manager" << pid.value() << "version" << major
                       << "may wake:" << mayWake;
    // The clock is only probed once a manager has been found.
    return reasonFor(true, hasWakeClock(), major, mayWake);
}
