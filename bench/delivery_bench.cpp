// Lateness of delivery through a real systemd user manager: from the start of a reminder's
// second to the arrival of its Notify call at a recording server. Needs root (private mount
// namespace); reports the median and maximum over the reminders as counters.
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"

#include "store/Reminder.h"
#include "store/centers/SystemdNotificationCenter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

constexpr int kReminders = 24;
// Spread over several seconds, so each second carries a few deliveries at once.
constexpr int kPerSecond = 3;

void BM_DeliveryLateness(benchmark::State &state)
{
    using namespace IntegrationSupport;
    for (auto _ : state) {
        PrivateSession session;
        if (const auto error = session.start(PrivateSession::Options{})) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        RecordingNotificationServer server;
        if (!server.connectTo(session.busAddress()) || !server.appear()) {
            state.SkipWithError("no recording server");
            return;
        }
        const QString connectionName = QStringLiteral("bench-centre");
        std::vector<qint64> lateness;
        {
            SystemdNotificationCenter center(
                QDBusConnection::connectToBus(session.busAddress(), connectionName), tolloPath());
            const qint64 first = secondAfter(3000);
            for (int i = 0; i < kReminders; ++i)
                center.add({uuidText(QUuid::createUuid()), QStringLiteral("reminder %1").arg(i), true,
                            first + i / kPerSecond});
            const qint64 lastMs = (first + (kReminders - 1) / kPerSecond + 5) * 1000;
            while (server.received().size() < kReminders && QDateTime::currentMSecsSinceEpoch() < lastMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (const auto &notification : server.received()) {
                const int index = notification.summary.section(QLatin1Char(' '), 1).toInt();
                lateness.push_back(notification.receivedMs - (first + index / kPerSecond) * 1000);
            }
        }
        QDBusConnection::disconnectFromBus(connectionName);
        if (lateness.size() != size_t(kReminders)) {
            state.SkipWithError("not every reminder arrived");
            return;
        }
        std::sort(lateness.begin(), lateness.end());
        state.counters["reminders"] = double(lateness.size());
        state.counters["median_ms"] = double(lateness[lateness.size() / 2] + lateness[(lateness.size() - 1) / 2]) / 2.0;
        state.counters["max_ms"] = double(lateness.back());
        state.counters["min_ms"] = double(lateness.front());
    }
}

} // namespace

BENCHMARK(BM_DeliveryLateness)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TOLLO_BINARY_DIR"))
        qputenv("TOLLO_BINARY_DIR", TOLLO_BENCH_BINARY_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
