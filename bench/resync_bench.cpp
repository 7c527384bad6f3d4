// The launch resync of many upcoming reminders, with the in-process centre and with a real
// systemd user manager (root and unshare needed; skipped otherwise). Counters: the main thread's
// CPU time from the call until the resync is done (the time the window cannot respond), the wall
// time until the centre has carried out every request, and the requests the centre holds then.
#include "delivery/InProcessNotificationCenter.h"
#include "delivery/SystemdNotificationCenter.h"
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "time/Clock.h"
#if __has_include("delivery/ReminderDelivery.h")
#include "delivery/ReminderDelivery.h"
#define TOLLO_BENCH_CATCH_UP 1
#endif

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// `count` upcoming reminders, a minute apart from an hour ahead, plus as many sent ones.
QByteArray storeBytes(int count)
{
    const double now = double(QDateTime::currentSecsSinceEpoch()) - 978307200.0;
    ReminderList list;
    for (int i = 0; i < count; ++i) {
        list.append(Reminder(
            u"Upcoming %1 — call the dentist"_s.arg(i), now + 3600 + 60 * ((i * 7919) % count)));
        list.append(Reminder(u"Sent %1"_s.arg(i), now - 30 * 86400 - i));
    }
    return *ReminderWriter::encode(list);
}

int pendingCount(NotificationCenter &center)
{
    int count = -1;
    QEventLoop loop;
    center.pendingIdentifiers([&](const QStringList &ids) {
        count = int(ids.size());
        loop.quit();
    });
    loop.exec();
    return count;
}

// Runs one resync, then `settle` (which calls its argument once the centre is idle).
void measure(benchmark::State &state, ReminderStore &store, NotificationCenter &center,
    const std::function<void(std::function<void()>)> &settle)
{
    // A real event loop: it sleeps while nothing is to be done, as the window's does.
    QEventLoop loop;
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = threadCpuMs();
    store.resync([&] { settle([&] { loop.quit(); }); });
    loop.exec();
    state.counters["main_thread_cpu_ms"] = threadCpuMs() - cpuBefore;
    state.counters["wall_ms"] = double(wall.elapsed());
    state.counters["requests_held"] = pendingCount(center);
}

void BM_ResyncInProcess(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.path() + u"/Tollo/reminders.json"_s;
    ReminderFile::ensureFolder(path);
    ReminderFile::write(path, storeBytes(count));
    for (auto _ : state) {
        const QDBusConnection none(u"no bus"_s);
        auto clock = std::make_shared<SystemClock>();
#ifdef TOLLO_BENCH_CATCH_UP
        auto delivery = std::make_shared<ReminderDelivery>(
            DeliveryJournal(dir.path() + u"/state/Tollo/delivered"_s), none, clock);
        InProcessNotificationCenter center(none, clock, delivery);
        ReminderStore store(clock, path, &center);
        store.setDeliveryRecord(delivery);
#else
        InProcessNotificationCenter center(none, clock);
        ReminderStore store(clock, path, &center);
#endif
        measure(state, store, center, [](std::function<void()> idle) { idle(); });
    }
}

void BM_ResyncSystemd(benchmark::State &state)
{
    using namespace IntegrationSupport;
    const int count = int(state.range(0));
    for (auto _ : state) {
        PrivateSession session;
        if (const auto error = session.start(PrivateSession::Options {})) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        const QString path = session.dataHome() + u"/Tollo/reminders.json"_s;
        ReminderFile::ensureFolder(path);
        ReminderFile::write(path, storeBytes(count));
        const QString connectionName = u"bench-resync"_s;
        {
            const QDBusConnection bus
                = QDBusConnection::connectToBus(session.busAddress(), connectionName);
            auto clock = std::make_shared<SystemClock>();
            SystemdNotificationCenter center(bus, tolloPath());
            ReminderStore store(clock, path, &center);
#ifdef TOLLO_BENCH_CATCH_UP
            auto delivery = std::make_shared<ReminderDelivery>(
                DeliveryJournal(session.stateHome() + u"/Tollo/delivered"_s), bus, clock);
            store.setDeliveryRecord(delivery);
#endif
            measure(state, store, center,
                [&center](std::function<void()> idle) { center.whenIdle(std::move(idle)); });
        }
        QDBusConnection::disconnectFromBus(connectionName);
    }
}

} // namespace

BENCHMARK(BM_ResyncInProcess)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResyncSystemd)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
