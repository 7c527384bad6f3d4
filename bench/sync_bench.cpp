// Sync with a CalDAV server: Debian's Radicale on localhost, started privately (skipped where it
// is not installed). Each figure is the median of a few runs, with its range:
// - the first sync of 5,000 reminders made here (all pushed) and of 5,000 tasks on the server
//   (all brought in, as on a second machine): wall time and HTTP requests;
// - an incremental sync after one change among the 5,000, here (one report and the push) and on
//   the server (one report and one fetch): HTTP requests and wall time;
// - the longest the main thread went without turning its event loop during each sync, seen by a
//   probe timer (the window's budget is 16 ms a frame).
#include "NullNotificationCenter.h"
#include "integration/RadicaleServer.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "syncnet/HttpCalDavClient.h"
#include "sync/CalDavTaskList.h"
#include "sync/StoreSyncTarget.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"
#include "time/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kReminders = 5000;
constexpr int kFirstRuns = 3;
constexpr int kIncrementalRuns = 5;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(benchmark::State &state, const std::string &name, const std::vector<double> &values)
{
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    state.counters[name + "_median"] = median(values);
    state.counters[name + "_min"] = values.empty() ? 0 : *lo;
    state.counters[name + "_max"] = values.empty() ? 0 : *hi;
}

// The longest stretch between two turns of the event loop while it runs, less the probe's own
// period: how long a window on this thread could not have painted or answered.
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kPeriodMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = double(m_clock.nsecsElapsed()) / 1e6;
            m_longest = std::max(m_longest, now - m_last - kPeriodMs);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return std::max(0.0, m_longest);
    }

private:
    static constexpr int kPeriodMs = 2;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

// One machine: its store file, its sync state and its connection to the server's task list.
struct Machine
{
    Machine(const RadicaleServer &server, const QUrl &list, const ReminderList &initial = {})
        : clock(std::make_shared<SystemClock>())
    {
        // Written as a file first: 5,000 adds would save the growing file 5,000 times.
        QDir().mkpath(dir.filePath(u"Tollo"_s));
        ReminderFile::write(
            dir.filePath(u"Tollo/reminders.json"_s), *ReminderWriter::encode(initial));
        store = std::make_unique<ReminderStore>(
            clock, dir.filePath(u"Tollo/reminders.json"_s), &center);
        state = std::make_unique<SyncState>(dir.filePath(u"sync.json"_s));
        state->account = SyncService::Account { server.url(), server.user(), { list, u"Bench"_s } };
        CalDavClient::Options options;
        options.allowPlainHttp = true;
        client = std::make_unique<HttpCalDavClient>(
            server.url(), server.user(), server.password(), options);
        remote = std::make_unique<CalDavTaskList>(*client, list);
        target = std::make_unique<StoreSyncTarget>(*store);
        engine = std::make_unique<SyncEngine>(*remote, *state, *target, clock);
    }

    struct Run
    {
        bool ok = false;
        QString detail;
        double ms = 0;
        int requests = 0;
        double stallMs = 0;
    };

    Run sync()
    {
        Run run;
        StallProbe probe;
        const int before = client->requestCount();
        QEventLoop loop;
        QElapsedTimer elapsed;
        probe.start();
        elapsed.start();
        engine->run([&](const CalDavClient::Result &result) {
            run.ok = result.ok();
            run.detail = result.detail;
            loop.quit();
        });
        if (engine->isRunning())
            loop.exec();
        run.ms = double(elapsed.nsecsElapsed()) / 1e6;
        run.stallMs = probe.stop();
        run.requests = client->requestCount() - before;
        return run;
    }

    QTemporaryDir dir;
    NullNotificationCenter center;
    std::shared_ptr<const Clock> clock;
    std::unique_ptr<ReminderStore> store;
    std::unique_ptr<SyncState> state;
    std::unique_ptr<CalDavClient> client;
    std::unique_ptr<CalDavTaskList> remote;
    std::unique_ptr<StoreSyncTarget> target;
    std::unique_ptr<SyncEngine> engine;
};

// `count` reminders from an hour ahead, a minute apart, with texts of a usual length.
ReminderList reminders(int count)
{
    const TimePoint now = SystemClock().now();
    ReminderList list;
    for (int i = 0; i < count; ++i)
        list.append(Reminder(u"Reminder %1 — call the dentist about the appointment"_s.arg(i),
            std::floor(now) + 3600 + 60 * i));
    return list;
}

// A new task list on the server, made as the settings window makes one.
std::optional<QUrl> makeList(const RadicaleServer &server)
{
    CalDavClient::Options options;
    options.allowPlainHttp = true;
    HttpCalDavClient client(server.url(), server.user(), server.password(), options);
    std::optional<QUrl> made;
    QEventLoop loop;
    client.discover([&](const CalDavClient::Result &found, const QList<SyncService::TaskList> &) {
        if (!found.ok())
            return loop.quit();
        client.makeList(
            u"Bench"_s, [&](const CalDavClient::Result &result, const SyncService::TaskList &list) {
                if (result.ok())
                    made = list.url;
                loop.quit();
            });
    });
    loop.exec();
    return made;
}

void BM_Sync(benchmark::State &state)
{
    if (const auto why = RadicaleServer::unavailableReason()) {
        state.SkipWithError(qPrintable(*why));
        return;
    }
    for (auto _ : state) {
        std::vector<double> pushMs, pushRequests, pushStall, pullMs, pullRequests, pullStall;
        std::vector<double> localRequests, localMs, localStall, remoteRequests, remoteMs,
            remoteStall;
        for (int round = 0; round < kFirstRuns; ++round) {
            RadicaleServer server;
            if (const auto error = server.start()) {
                state.SkipWithError(qPrintable(*error));
                return;
            }
            const auto list = makeList(server);
            if (!list) {
                state.SkipWithError("could not make the task list");
                return;
            }
            Machine laptop(server, *list, reminders(kReminders));
            const Machine::Run push = laptop.sync();
            if (!push.ok) {
                state.SkipWithError(qPrintable(u"first sync failed: "_s + push.detail));
                return;
            }
            pushMs.push_back(push.ms);
            pushRequests.push_back(push.requests);
            pushStall.push_back(push.stallMs);

            Machine desktop(server, *list);
            const Machine::Run pull = desktop.sync();
            if (!pull.ok || desktop.store->reminders().size() != kReminders) {
                state.SkipWithError("the second machine did not bring every reminder in");
                return;
            }
            pullMs.push_back(pull.ms);
            pullRequests.push_back(pull.requests);
            pullStall.push_back(pull.stallMs);

            for (int i = 0; i < kIncrementalRuns; ++i) {
                // One change here (a snooze moves a reminder and keeps its id), pushed by the
                // laptop...
                laptop.store->snooze(laptop.store->reminders().at(i * 97).idText());
                const Machine::Run local = laptop.sync();
                // ...and brought to the desktop as one change on the server.
                const Machine::Run remote = desktop.sync();
                if (!local.ok || !remote.ok) {
                    state.SkipWithError("an incremental sync failed");
                    return;
                }
                localRequests.push_back(local.requests);
                localMs.push_back(local.ms);
                localStall.push_back(local.stallMs);
                remoteRequests.push_back(remote.requests);
                remoteMs.push_back(remote.ms);
                remoteStall.push_back(remote.stallMs);
            }
        }
        report(state, "first_push_ms", pushMs);
        report(state, "first_push_requests", pushRequests);
        report(state, "first_push_stall_ms", pushStall);
        report(state, "first_pull_ms", pullMs);
        report(state, "first_pull_requests", pullRequests);
        report(state, "first_pull_stall_ms", pullStall);
        report(state, "one_local_change_requests", localRequests);
        report(state, "one_local_change_ms", localMs);
        report(state, "one_local_change_stall_ms", localStall);
        report(state, "one_remote_change_requests", remoteRequests);
        report(state, "one_remote_change_ms", remoteMs);
        report(state, "one_remote_change_stall_ms", remoteStall);
    }
}

} // namespace

BENCHMARK(BM_Sync)->Iterations(1)->Unit(benchmark::kSecond);
