/*
 * Helpers for tests that run the built tollo program as a child process, wait for wall-clock times
 * and query the systemd user manager over D-Bus. runTollo keeps turning this process's event loop
 * while tollo runs, so that services the test hosts in its own process can answer. secondAfter
 * gives a whole Unix second; waitUntil takes milliseconds, so a caller scales that second by 1000
 * before waiting on it. listUnits returns either the sorted unit names or an error line that shows
 * up in a failed comparison.
 */
#include "integration/IntegrationSupport.h"

#include "support/ProcessEnd.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace IntegrationSupport {

QString tolloPath()
{
    // TOLLO_BINARY_DIR must name the build tree; the path is not checked here.
    return qEnvironmentVariable("TOLLO_BINARY_DIR") + QStringLiteral("/src/app/tollo");
}

TolloRun runTollo(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tolloPath(), arguments);
    TolloRun run;
    // If tollo does not start within 5 s, the run comes back with exit code -1 and no output.
    if (!process.waitForStarted(5000))
        return run;
    const QDeadlineTimer deadline(30000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // Events are processed every 10 ms, so objects in this process can answer tollo while the
        // test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process.waitForFinished(10);
    }
    const bool ended = process.state() == QProcess::NotRunning;
    endProcess(process);
    // Only a run that ended on its own, within the 30 s deadline and without crashing, reports its
    // real exit code; every other case gives -1.
    run.exitCode = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

qint64 secondAfter(qint64 leadMs)
{
    const qint64 earliest = QDateTime::currentMSecsSinceEpoch() + leadMs;
    // Rounds up to a whole second. With the clock at 1000500 ms and a lead of 2000, the earliest
    // time is 1002500 ms and the result is 1003. An exact 1003000 also gives 1003.
    return (earliest + 999) / 1000;
}

void waitUntil(qint64 unixMs)
{
    while (QDateTime::currentMSecsSinceEpoch() < unixMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Sleeping between passes keeps the loop from spinning the CPU while it still delivers
        // events.
        QThread::msleep(10);
    }
}

QStringList listUnits(
    const QDBusConnection &bus, const QStringList &states, const QStringList &patterns)
{
    QDBusMessage list = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"),
        QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("ListUnitsByPatterns"));
    // Both lists are sent as string arrays. systemd treats an empty states list as every state.
    list << states << patterns;
    const QDBusMessage reply = bus.call(list);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return { QStringLiteral("error: ") + reply.errorMessage() };
    QStringList names;
    // a(ssssssouso): name, description, load, active and sub state, following, path, job id,
    // job type, job path.
    const auto units = reply.arguments().constFirst().value<QDBusArgument>();
    units.beginArray();
    while (!units.atEnd()) {
        QString name, description, load, active, sub, following, jobType;
        QDBusObjectPath path, jobPath;
        uint jobId = 0;
        units.beginStructure();
        // Every field of the structure has to be read to reach the next element, even though only
        // the name is kept.
        units >> name >> description >> load >> active >> sub >> following >> path >> jobId
            >> jobType >> jobPath;
        units.endStructure();
        names.append(name);
    }
    units.endArray();
    // Sorting makes the result comparable with an expected list whatever order systemd reported.
    names.sort();
    return names;
}

} // namespace IntegrationSupport
