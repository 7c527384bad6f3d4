// Resident memory of a delivery waiting for the user: `tollo-deliver --deliver-and-wait` (what
// the notification's own unit runs) on a private
// session bus whose recording server shows actions, read from /proc once the notification has
// arrived and the process has settled. Goal: under 15 MB. Reports MiB as counters, with and
// without the sound the process plays itself where the server plays none.
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/PrivateSoundServer.h"
#include "integration/RecordingNotificationServer.h"
#include "store/Reminder.h"
#include "delivery/DeliveryUnit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// VmRSS of `pid` in KiB, 0 if unknown.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

void spin(int ms)
{
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + ms;
    while (QDateTime::currentMSecsSinceEpoch() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void BM_WaitingDeliveryMemory(benchmark::State &state)
{
    const bool serverPlaysSound = state.range(0) != 0;
    for (auto _ : state) {
        PrivateSession session;
        if (const auto error = session.start(PrivateSession::Options { false, false, false })) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        PrivateSoundServer sound;
        if (!serverPlaysSound) {
            if (const auto error = sound.start(session.runtimeDir())) {
                state.SkipWithError(qPrintable(*error));
                return;
            }
        }
        RecordingNotificationServer server;
        server.setCapabilities(serverPlaysSound
                ? QStringList { QStringLiteral("actions"), QStringLiteral("sound") }
                : QStringList { QStringLiteral("actions") });
        if (!server.connectTo(session.busAddress()) || !server.appear()) {
            state.SkipWithError("no recording server");
            return;
        }
        QProcess delivery;
        delivery.setProcessEnvironment(session.environment());
        delivery.start(DeliveryUnit::waitingProgram(IntegrationSupport::tolloPath()),
            { QStringLiteral("--deliver-and-wait"), uuidText(QUuid::createUuid()),
                QStringLiteral("Waiting") });
        const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + 15000;
        while (server.received().isEmpty() && QDateTime::currentMSecsSinceEpoch() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Past the sound (under a second) and the start-up's loose ends.
        spin(3000);
        const qint64 kib = residentKiB(delivery.processId());
        server.close(RecordingNotificationServer::idOf(0), 2);
        delivery.waitForFinished(5000);
        if (server.received().isEmpty() || kib == 0) {
            state.SkipWithError("the delivery did not post or could not be measured");
            return;
        }
        state.counters["rss_MiB"] = double(kib) / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_WaitingDeliveryMemory)
    ->ArgName("server_plays_sound")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
