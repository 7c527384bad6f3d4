#include "sync/BackgroundSyncTimer.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "store/PrivateFile.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcSyncTimer, "tollo.sync.timer", QtWarningMsg)

namespace {

// rw-r--r--: the manager reads unit files as the user; nobody else may change what they run.
constexpr QFileDevice::Permissions kUnitPermissions = QFileDevice::ReadOwner
    | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// A manager that is reloading answers late, but never this late.
constexpr int kCallTimeoutMs = 25000;

const QString kNoSuchUnit = QStringLiteral("org.freedesktop.systemd1.NoSuchUnit");

QString unitPath(QLatin1StringView name)
{
    return BackgroundSyncTimer::unitFolder() + QLatin1Char('/') + name;
}

QString wantsLink()
{
    return BackgroundSyncTimer::unitFolder() + QStringLiteral("/timers.target.wants/")
        + BackgroundSyncTimer::kTimerName;
}

// Deletes the timer's link and both unit files; says which one could not be deleted.
std::optional<QString> deleteFiles()
{
    std::optional<QString> failure;
    for (const QString &path : { wantsLink(), unitPath(BackgroundSyncTimer::kTimerName),
             unitPath(BackgroundSyncTimer::kServiceName) }) {
        const QFileInfo info(path);
        if ((info.isSymLink() || info.exists()) && !QFile::remove(path) && !failure)
            failure = QStringLiteral("cannot delete ") + path;
    }
    return failure;
}

} // namespace

BackgroundSyncTimer::BackgroundSyncTimer(QDBusConnection bus, QString program, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_program(std::move(program))
{ }

QString BackgroundSyncTimer::unitFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/systemd/user");
}

bool BackgroundSyncTimer::isInstalled()
{
    return QFileInfo::exists(unitPath(kTimerName));
}

QByteArray BackgroundSyncTimer::timerUnit()
{
    // OnCalendar rather than a monotonic interval: only calendar timers can be Persistent, which
    // runs a sync missed while the machine was off at the next start. The random delay keeps
    // many machines of one server from asking at the same quarter hour.
    return "[Unit]\n"
           "Description=Sync Tollo's reminders with the CalDAV server\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*:0/15\n"
           "Persistent=true\n"
           "RandomizedDelaySec=90\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

std::optional<QString> BackgroundSyncTimer::quotedExecPath(const QString &program)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program))
        return std::nullopt;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        // A `"` or `\` escaped in the executable's word did not reach the program as written
        // (systemd 252); no install path needs them.
        if (c.category() == QChar::Other_Control || c == u'"' || c == u'\\')
            return std::nullopt;
        // `%` starts a specifier anywhere in the line. `$` is left alone: variables are expanded
        // in the arguments only, never in the executable's path.
        if (c == u'%')
            quoted += c;
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

std::optional<QByteArray> BackgroundSyncTimer::serviceUnit(const QString &program)
{
    const auto exec = quotedExecPath(program);
    if (!exec)
        return std::nullopt;
    // A sync that hangs must not hold back every later one: the timer starts no new run while
    // this one is active.
    return QStringLiteral("[Unit]\n"
                          "Description=Sync Tollo's reminders with the CalDAV server\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "ExecStart=%1 --sync\n"
                          "TimeoutStartSec=30min\n"
                          "Nice=10\n")
        .arg(*exec)
        .toUtf8();
}

void BackgroundSyncTimer::call(const QString &method, const QVariantList &arguments,
    std::function<void(std::optional<QString> error)> next)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        DBusNames::kSystemd, DBusNames::kSystemdPath, DBusNames::kSystemdManager, method);
    message.setArguments(arguments);
    DBusCall::async(
        m_bus, message, this,
        [method, next = std::move(next)](const QDBusMessage &reply) {
            if (reply.type() == QDBusMessage::ReplyMessage)
                return next(std::nullopt);
            if (reply.errorName() == kNoSuchUnit)
                return next(std::nullopt);
            next(method + QStringLiteral(": ") + reply.errorName() + QLatin1Char(' ')
                + reply.errorMessage());
        },
        kCallTimeoutMs);
}

void BackgroundSyncTimer::setInstalled(bool installed)
{
    m_wanted = installed;
    settle();
}

void BackgroundSyncTimer::settle()
{
    if (m_busy || !m_wanted)
        return;
    const bool installing = *std::exchange(m_wanted, std::nullopt);
    m_busy = true;
    const Done next = [this, installing](std::optional<QString> failure) {
        if (failure)
            qCDebug(lcSyncTimer) << (installing ? "the background sync timer was not installed:"
                                                : "the background sync timer was not removed:")
                                 << *failure;
        m_busy = false;
        if (!m_wanted)
            Q_EMIT settled();
        settle();
    };
    if (installing)
        install(next);
    else
        remove(next);
}

void BackgroundSyncTimer::install(Done done)
{
    const auto service = serviceUnit(m_program);
    if (!service)
        return done(
            QStringLiteral("the program's path cannot be written in a unit file: ") + m_program);
    if (!PrivateFile::ensureFolder(unitFolder())
        || !PrivateFile::write(unitPath(kServiceName), *service, kUnitPermissions)
        || !PrivateFile::write(unitPath(kTimerName), timerUnit(), kUnitPermissions))
        return done(QStringLiteral("cannot write the unit files in ") + unitFolder());

    const QString timer = kTimerName;
    // A timer that is not enabled would still be read at the next login: a failed install
    // leaves no file behind.
    const Done finish = [done](std::optional<QString> error) {
        if (error)
            deleteFiles();
        done(error);
    };
    // Reload so the manager reads the new files, enable so the timer comes back at each login,
    // reload again for the new link, and start it for this session.
    call(QStringLiteral("Reload"), {}, [this, timer, finish](std::optional<QString> error) {
        if (error)
            return finish(error);
        call(QStringLiteral("EnableUnitFiles"), { QStringList { timer }, false, true },
            [this, timer, finish](std::optional<QString> error) {
                if (error)
                    return finish(error);
                call(QStringLiteral("Reload"), {},
                    [this, timer, finish](std::optional<QString> error) {
                        if (error)
                            return finish(error);
                        call(QStringLiteral("StartUnit"), { timer, QStringLiteral("replace") },
                            finish);
                    });
            });
    });
}

void BackgroundSyncTimer::remove(Done done)
{
    const QString timer = kTimerName;
    // Every step runs whatever the one before answered; the first failure is reported.
    auto firstError = std::make_shared<std::optional<QString>>();
    const auto note = [firstError](const std::optional<QString> &error) {
        if (error) {
            qCDebug(lcSyncTimer) << *error;
            if (!*firstError)
                *firstError = error;
        }
    };
    call(QStringLiteral("StopUnit"), { timer, QStringLiteral("replace") },
        [this, timer, note, firstError, done](std::optional<QString> error) {
            note(error);
            call(QStringLiteral("DisableUnitFiles"), { QStringList { timer }, false },
                [this, note, firstError, done](std::optional<QString> error) {
                    note(error);
                    // Where the manager did not answer, the link goes by hand, as systemctl
                    // would remove it.
                    if (const auto failure = deleteFiles())
                        note(failure);
                    call(QStringLiteral("Reload"), {},
                        [note, firstError, done](std::optional<QString> error) {
                            note(error);
                            done(*firstError);
                        });
                });
        });
}
