// Start-up and clock-tick costs of Tollo.
//
// Start-up: `tollo` and the bare frameless reference window (bare_window) are each started as
// a fresh process, alternately, under the offscreen platform and without a session bus. The
// time runs from the spawn to the "first frame painted" line on the child's stderr; resident
// memory is read from /proc once the child has settled for a second. Reported as medians and
// as the ratio Tollo / bare window.
//
// Tick: one tick of the store's clock with nothing else changing, in a shown main window with
// 0, 5 and 1,000 reminders, measured as process CPU time by Google Benchmark.
#include "NullNotificationCenter.h"
#include "app/MainWindow.h"
#include "design/CorvaneFont.h"
#include "design/Resources.h"
#include "store/ReminderStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Sample
{
    double milliseconds;
    long rssKiB;
};

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

std::optional<Sample> startOnce(const std::string &program, const std::string &home)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen",
        "QT_LOGGING_RULES=tollo.app.debug=true",
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home + "/no-bus",
        "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_DATA_HOME=" + home + "/data",
        "XDG_RUNTIME_DIR=" + home,
        "HOME=" + home,
        "TZ=UTC",
        "LANG=en_US.UTF-8",
    };
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char *argv[] = { arg0.data(), nullptr };

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }

    std::string seen;
    std::optional<double> ms;
    char buffer[4096];
    while (!ms) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, size_t(n));
        if (seen.find("first frame painted") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(
                std::chrono::steady_clock::now() - started)
                     .count();
    }
    std::optional<Sample> sample;
    if (ms) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sample = Sample { *ms, residentKiB(pid) };
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeFds[0]);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void startupComparison(const std::string &selfDir, int trials)
{
    const std::string tollo = selfDir + "/../src/app/tollo";
    const std::string bare = selfDir + "/bare_window";
    QTemporaryDir home;
    std::vector<double> tolloMs, bareMs, tolloRss, bareRss;
    for (int i = 0; i < trials; ++i) {
        // Alternate, so drift of the machine affects both alike.
        const auto b = startOnce(bare, home.path().toStdString());
        const auto t = startOnce(tollo, home.path().toStdString());
        if (!b || !t) {
            std::fprintf(stderr, "startup_bench: a child did not report its first frame\n");
            return;
        }
        bareMs.push_back(b->milliseconds);
        bareRss.push_back(double(b->rssKiB));
        tolloMs.push_back(t->milliseconds);
        tolloRss.push_back(double(t->rssKiB));
    }
    const double tm = median(tolloMs), bm = median(bareMs);
    const double tr = median(tolloRss), br = median(bareRss);
    std::printf("start-up over %d alternating launches (medians)\n", trials);
    std::printf(
        "  first frame:  tollo %.1f ms, bare window %.1f ms, ratio %.2f\n", tm, bm, tm / bm);
    std::printf(
        "  resident:     tollo %.0f KiB, bare window %.0f KiB, ratio %.2f\n", tr, br, tr / br);
    std::fflush(stdout);
}

class SteppedClock final : public Clock
{
public:
    TimePoint now() const override { return m_now; }
    TimePoint m_now = 787000000.0;
};

void BM_ClockTick(benchmark::State &state)
{
    QTemporaryDir dir;
    auto clock = std::make_shared<SteppedClock>();
    NullNotificationCenter center;
    ReminderStore store(clock, dir.filePath(QStringLiteral("reminders.json")), &center);
    // Upcoming reminders with live countdowns, hours apart.
    for (int i = 1; i <= state.range(0); ++i)
        store.add(QStringLiteral("Reminder %1").arg(i), clock->m_now + 3600.0 * i);
    MainWindow window(store);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        clock->m_now += 1.0;
        store.tick();
        // Let every repaint the tick asked for happen inside the measurement.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
// 60 of these are what a minute of ticks costs (the clock moves one second per iteration).
BENCHMARK(BM_ClockTick)
    ->Arg(0)
    ->Arg(5)
    ->Arg(1000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    int trials = 11;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--trials=", 9) == 0)
            trials = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    std::string self = argv[0];
    const std::string selfDir
        = self.substr(0, self.find_last_of('/') == std::string::npos ? 0 : self.find_last_of('/'));
    startupComparison(selfDir.empty() ? "." : selfDir, trials);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    CorvaneFont::registerBundled(Resources::directory());
    int benchArgc = int(rest.size());
    benchmark::Initialize(&benchArgc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
