// Lateness of delivery through a real systemd user manager: from the start of a reminder's
// second to the arrival of its Notify call at a recording server. Needs root (private mount
// namespace).
//
// Three programs are run by the same kind of transient timer, interleaved second by second so
// that a busy machine weighs on all alike: notify_floor (QtCore and QtDBus making the same call:
// the floor), tollo-deliver (what the timers run) and `tollo --deliver` (the whole application
// in its delivery mode). Reports medians and ranges per program, and ratios to the floor.
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "store/Reminder.h"
#include "delivery/SystemdNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDateTime>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Rounds over the three programs; each round gives each program one second of its own.
constexpr int kRounds = 15;
constexpr int kPrograms = 3;

struct Program
{
    const char *name;
    QString path;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_DeliveryLateness(benchmark::State &state)
{
    using namespace IntegrationSupport;
    const QString dir = QFileInfo(tolloPath()).absolutePath();
    const Program programs[kPrograms] = {
        { "floor", QCoreApplication::applicationDirPath() + QStringLiteral("/notify_floor") },
        { "tollo_deliver", dir + QStringLiteral("/tollo-deliver") },
        { "tollo", tolloPath() },
    };
    for (auto _ : state) {
        PrivateSession session;
        if (const auto error = session.start(PrivateSession::Options {})) {
            state.SkipWithError(qPrintable(*error));
            return;
        }
        RecordingNotificationServer server;
        if (!server.connectTo(session.busAddress()) || !server.appear()) {
            state.SkipWithError("no recording server");
            return;
        }
        std::vector<double> lateness[kPrograms];
        {
            std::vector<std::unique_ptr<SystemdNotificationCenter>> centers;
            for (int p = 0; p < kPrograms; ++p)
                centers.push_back(std::make_unique<SystemdNotificationCenter>(
                    QDBusConnection::connectToBus(
                        session.busAddress(), QStringLiteral("bench-%1").arg(p)),
                    programs[p].path));
            const qint64 first = secondAfter(3000);
            // Second k belongs to program (k + round) % 3, so none always goes first.
            for (int k = 0; k < kRounds * kPrograms; ++k) {
                const int p = (k + k / kPrograms) % kPrograms;
                centers[size_t(p)]->add({ uuidText(QUuid::createUuid()),
                    QStringLiteral("%1 %2").arg(p).arg(k), true, first + k });
            }
            const qint64 lastMs = (first + kRounds * kPrograms + 5) * 1000;
            while (server.received().size() < kRounds * kPrograms
                && QDateTime::currentMSecsSinceEpoch() < lastMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (const auto &notification : server.received()) {
                const QString summary = RecordingNotificationServer::read(notification.summary);
                const int p = summary.section(QLatin1Char(' '), 0, 0).toInt();
                const int k = summary.section(QLatin1Char(' '), 1, 1).toInt();
                lateness[p].push_back(double(notification.receivedMs - (first + k) * 1000));
            }
        }
        for (int p = 0; p < kPrograms; ++p)
            QDBusConnection::disconnectFromBus(QStringLiteral("bench-%1").arg(p));
        for (int p = 0; p < kPrograms; ++p) {
            if (lateness[p].size() != size_t(kRounds)) {
                state.SkipWithError("not every reminder arrived");
                return;
            }
        }
        const double floor = median(lateness[0]);
        for (int p = 0; p < kPrograms; ++p) {
            const auto [lo, hi] = std::minmax_element(lateness[p].begin(), lateness[p].end());
            const std::string name = programs[p].name;
            state.counters[name + "_median_ms"] = median(lateness[p]);
            state.counters[name + "_min_ms"] = *lo;
            state.counters[name + "_max_ms"] = *hi;
            if (p > 0)
                state.counters[name + "_vs_floor"] = median(lateness[p]) / floor;
        }
    }
}

} // namespace

BENCHMARK(BM_DeliveryLateness)->Iterations(1)->Unit(benchmark::kSecond);
