// Tollo's window against a bare Qt window (bare_window: same size, a label and a line edit,
// same Qt), measured from outside both processes in one interleaved run under Xvfb.
//
//   window_bench [--pairs=15] [--idle-trials=3] [--idle-seconds=10] [--reminders=0,1000]
//                [--repeating=N] [--session=bus|systemd] [--tollo=PATH] [--bare=PATH]
//
// Each program gets its own Xvfb server, so both can hold the keyboard focus at once, and a
// private session bus on which this program serves org.freedesktop.Notifications (a desktop
// always has a notification server; without one Tollo would show its notice). With
// --session=systemd a private systemd user manager runs too (needs root and unshare).
//
// First frame: the program is spawned; this process watches the server for the program's
// top-level window (SubstructureNotify on the root), puts a Damage object on it before it is
// mapped, and after every damage event reads the window's pixels back. The first damage after
// which the window is not all one colour is the first frame; the time runs from the spawn to
// the arrival of that event. The X server sees exactly what a compositor would, and neither
// program needs to cooperate. Resident memory (VmRSS) is read 3 s after the first frame.
// Start-ups alternate between the two programs (the order flips every pair), so drift of a
// shared machine affects both alike.
//
// Idle: both programs (and a bare window whose line edit has no focus, so no caret blinks) run
// side by side; CPU time and the number of times their threads were scheduled (wake-ups) come
// from /proc/<pid>/task/*/schedstat, repaints are damage events on the top-level window. Two
// phases per trial: "caret blinking", with a Shift key tapped into every server every 4 s (the
// same input for all; it types nothing), and "caret resting", starting 11 s after the last tap.
//
// Reported: medians with [min–max] and the ratio of the medians. Tollo runs with 0 and with
// 1,000 upcoming reminders in its store file (--reminders). With --repeating=N, each pair also
// starts Tollo on the same number of reminders of which N (every tenth, or spread as evenly)
// repeat every day, and its first frame is compared with the one without repeats.
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "time/RepeatRule.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---------------------------------------------------------------------------------------------
// A private Xvfb server and a connection to it that sees every top-level window's damage.

class XServer
{
public:
    ~XServer() { stop(); }

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = { "Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24",
            "-nolisten", "tcp", "-noreset" };
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            return false;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        m_shiftKey = keycodeFor(0xffe1 /* Shift_L */);
        xcb_flush(m_connection);
        return true;
    }

    void stop()
    {
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = 0;
        }
    }

    const std::string &display() const { return m_display; }
    int fd() const { return xcb_get_file_descriptor(m_connection); }

    /// Forgets the windows of an earlier program.
    void reset()
    {
        drain();
        m_windows.clear();
        m_firstFrame.reset();
        m_repaints = 0;
    }

    /// Handles every queued event; `now` is when they were read.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            handle(event);
            free(event);
        }
    }

    /// Milliseconds from `since` to the first damage after which a large window was not one
    /// colour, once seen.
    std::optional<double> firstFrame() const { return m_firstFrame; }
    void setFrameClock(Clock::time_point since) { m_since = since; }
    long repaints() const { return m_repaints; }
    void resetRepaints() { m_repaints = 0; }

    void tapShift()
    {
        if (!m_shiftKey)
            return;
        xcb_test_fake_input(
            m_connection, XCB_KEY_PRESS, m_shiftKey, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(
            m_connection, XCB_KEY_RELEASE, m_shiftKey, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_connection);
    }

private:
    struct Window
    {
        xcb_damage_damage_t damage = 0;
        bool big = false;
    };

    // The program's main window is the one at least this large; Qt also creates small helper
    // windows that are never mapped.
    static constexpr int kBig = 200;

    void handle(xcb_generic_event_t *event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent != m_root)
                return;
            Window window;
            window.damage = xcb_generate_id(m_connection);
            window.big = created->width >= kBig && created->height >= kBig;
            xcb_damage_create(
                m_connection, window.damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(m_connection);
            m_windows[created->window] = window;
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            const auto found = m_windows.find(configured->window);
            if (found != m_windows.end())
                found->second.big = configured->width >= kBig && configured->height >= kBig;
        } else if (type == XCB_DESTROY_NOTIFY) {
            m_windows.erase(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
        } else if (type == m_damageEvent) {
            const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            const double at = msSince(m_since);
            xcb_damage_subtract(m_connection, damaged->damage, XCB_NONE, XCB_NONE);
            xcb_flush(m_connection);
            const auto found = m_windows.find(damaged->drawable);
            if (found == m_windows.end() || !found->second.big)
                return;
            ++m_repaints;
            if (!m_firstFrame && !uniform(damaged->drawable))
                m_firstFrame = at;
        }
    }

    bool uniform(xcb_window_t window)
    {
        xcb_get_geometry_reply_t *geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return true;
        const uint16_t width = geometry->width;
        const uint16_t height = geometry->height;
        free(geometry);
        xcb_get_image_reply_t *image = xcb_get_image_reply(m_connection,
            xcb_get_image(
                m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u),
            nullptr);
        if (!image)
            return true;
        const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        bool same = true;
        for (int i = 1; i < count && same; ++i)
            same = (pixels[i] & 0xffffff) == (pixels[0] & 0xffffff);
        free(image);
        return same;
    }

    xcb_keycode_t keycodeFor(xcb_keysym_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(m_connection,
            xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!mapping)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping);
        xcb_keycode_t found = 0;
        for (int i = 0; i < count * mapping->keysyms_per_keycode && !found; ++i)
            if (syms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
        free(mapping);
        return found;
    }

    pid_t m_pid = 0;
    std::string m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_keycode_t m_shiftKey = 0;
    std::map<xcb_window_t, Window> m_windows;
    std::optional<double> m_firstFrame;
    Clock::time_point m_since;
    long m_repaints = 0;
};

// ---------------------------------------------------------------------------------------------
// The programs under test.

struct Program
{
    std::string name;
    std::string path;
    std::vector<std::string> args;
    std::string home;
};

struct Running
{
    pid_t pid = 0;
    XServer *server = nullptr;
};

std::vector<std::string> environmentFor(
    const Program &program, const XServer &server, const QProcessEnvironment &session)
{
    std::vector<std::string> env = {
        "DISPLAY=" + server.display(),
        "QT_QPA_PLATFORM=xcb",
        "HOME=" + program.home,
        "XDG_CONFIG_HOME=" + program.home + "/config",
        "XDG_DATA_HOME=" + program.home + "/data",
        "XDG_CACHE_HOME=" + program.home + "/cache",
        "TZ=UTC",
        "LANG=en_US.UTF-8",
        "PATH=/usr/bin:/bin",
    };
    for (const char *name : { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR" })
        if (session.contains(QString::fromLatin1(name)))
            env.push_back(
                std::string(name) + "=" + session.value(QString::fromLatin1(name)).toStdString());
    return env;
}

Running spawn(const Program &program, XServer &server, const QProcessEnvironment &session,
    Clock::time_point &started)
{
    auto env = environmentFor(program, server, session);
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = { program.path };
    args.insert(args.end(), program.args.begin(), program.args.end());
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    server.reset();
    started = Clock::now();
    server.setFrameClock(started);
    Running running { 0, &server };
    if (posix_spawn(&running.pid, program.path.c_str(), &actions, nullptr, argv.data(), envp.data())
        != 0)
        running.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return running;
}

void stopProgram(Running &running)
{
    if (running.pid <= 0)
        return;
    kill(running.pid, SIGTERM);
    waitpid(running.pid, nullptr, 0);
    running.pid = 0;
}

/// Waits (handling the bus in between) for events on the servers until `until` or `done()`.
template <typename Done>
void pump(std::vector<XServer *> servers, Clock::time_point until, Done done)
{
    while (!done() && Clock::now() < until) {
        std::vector<pollfd> fds;
        for (XServer *s : servers)
            fds.push_back({ s->fd(), POLLIN, 0 });
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        poll(fds.data(), fds.size(), int(std::clamp<long>(left.count(), 0, 5)));
        for (XServer *s : servers)
            s->drain();
        // The notification server in this process answers the programs' calls.
        QCoreApplication::processEvents();
    }
}

void pumpFor(std::vector<XServer *> servers, double seconds)
{
    pump(servers,
        Clock::now()
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
        [] { return false; });
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct ThreadCounters
{
    double cpuMs = 0;
    long runs = 0;
};

// Every thread's CPU time and the number of times it was put on a CPU, by thread id.
using ProcCounters = std::map<long, ThreadCounters>;

ProcCounters counters(pid_t pid)
{
    ProcCounters threads;
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream stat(
            QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(task).toStdString());
        double runtimeNs = 0, waitedNs = 0;
        long runs = 0;
        if (stat >> runtimeNs >> waitedNs >> runs)
            threads[task.toLong()] = { runtimeNs / 1e6, runs };
    }
    return threads;
}

// What the process's threads did between two readings; a thread that ended in between is
// lost, one that started counts in full.
ThreadCounters difference(const ProcCounters &before, const ProcCounters &after)
{
    ThreadCounters total;
    for (const auto &[tid, now] : after) {
        const auto then = before.find(tid);
        total.cpuMs += now.cpuMs - (then == before.end() ? 0 : then->second.cpuMs);
        total.runs += now.runs - (then == before.end() ? 0 : then->second.runs);
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// Figures.

struct Series
{
    std::vector<double> values;
    double median() const
    {
        auto v = values;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        if (n == 0)
            return 0;
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double min() const
    {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    }
    double max() const
    {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    }
};

void printRow(const char *what, const char *unit, const Series &tollo, const Series &reference,
    const char *referenceName)
{
    const double ratio = reference.median() > 0 ? tollo.median() / reference.median() : 0;
    std::printf("  %-26s tollo %8.2f [%.2f–%.2f] %s   %s %8.2f [%.2f–%.2f]   ratio %.2f×\n", what,
        tollo.median(), tollo.min(), tollo.max(), unit, referenceName, reference.median(),
        reference.min(), reference.max(), ratio);
}

void writeStore(const std::string &home, int reminders, int repeating = 0)
{
    QDir().mkpath(QString::fromStdString(home + "/data/Tollo"));
    QFile file(QString::fromStdString(home + "/data/Tollo/reminders.json"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Time points count seconds since 2001-01-01 UTC. All due well after the run, spread over
    // days, so countdowns change once a minute as they do for a user.
    const double now = double(QDateTime::currentSecsSinceEpoch()) - 978307200.0;
    QByteArray json = "[";
    for (int i = 0; i < reminders; ++i) {
        if (i)
            json += ',';
        const double date = now + 7200 + i * 613.0;
        json += "{\"id\":\""
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1()
            + "\",\"text\":\"Reminder " + QByteArray::number(i)
            + "\",\"date\":" + QByteArray::number(date, 'f', 0);
        // The same reminders, `repeating` of them spread evenly through the list.
        if (repeating > 0
            && (i * qint64(repeating)) / reminders != ((i + 1) * qint64(repeating)) / reminders) {
            json += ",\"repeat\":\""
                + RepeatRule::forChoice(RepeatChoice::Daily, date, "Europe/Berlin").toLatin1()
                + "\",\"zone\":\"Europe\\/Berlin\"";
        }
        json += "}";
    }
    json += "]";
    file.write(json);
}

struct Options
{
    int pairs = 15;
    int idleTrials = 3;
    double idleSeconds = 10;
    std::vector<int> reminders = { 0, 1000 };
    int repeating = 0;
    bool systemd = false;
    std::string tollo;
    std::string bare;
};

int run(const Options &options)
{
    XServer tolloServer, bareServer, quietServer;
    for (XServer *s : { &tolloServer, &bareServer, &quietServer })
        if (!s->start()) {
            std::fprintf(stderr, "window_bench: cannot start Xvfb with the Damage extension\n");
            return 1;
        }

    PrivateSession session;
    PrivateSession::Options sessionOptions;
    sessionOptions.systemd = options.systemd;
    if (const auto error = session.start(sessionOptions)) {
        std::fprintf(stderr, "window_bench: no private session: %s\n", qPrintable(*error));
        return 1;
    }
    RecordingNotificationServer notifications;
    if (!notifications.connectTo(session.busAddress()) || !notifications.appear()) {
        std::fprintf(stderr, "window_bench: no notification server on the private bus\n");
        return 1;
    }
    const QProcessEnvironment sessionEnv = session.environment();

    QTemporaryDir homes;
    const std::string size = "--size=440x640";
    Program bare { "bare", options.bare, { size }, homes.path().toStdString() + "/bare" };
    Program quiet { "bare, unfocused", options.bare, { size, "--no-focus" },
        homes.path().toStdString() + "/quiet" };
    QDir().mkpath(QString::fromStdString(bare.home));
    QDir().mkpath(QString::fromStdString(quiet.home));

    std::printf("window_bench: Xvfb per program, private session bus%s; %d start-up pairs, %d idle "
                "trials of %.0f s per phase\n",
        options.systemd ? " with a systemd user manager" : "", options.pairs, options.idleTrials,
        options.idleSeconds);
    std::fflush(stdout);

    for (const int count : options.reminders) {
        Program tollo { "tollo", options.tollo, {},
            homes.path().toStdString() + "/tollo-" + std::to_string(count) };
        writeStore(tollo.home, count);
        const bool withRepeats = options.repeating > 0 && count > 0;
        Program repeats { "tollo, repeating", options.tollo, {},
            homes.path().toStdString() + "/tollo-repeating-" + std::to_string(count) };
        if (withRepeats)
            writeStore(repeats.home, count, std::min(count, options.repeating));

        Series tolloFrame, bareFrame, tolloRss, bareRss, repeatsFrame, repeatsRss;
        auto startOnce
            = [&](const Program &program, XServer &server, Series &frame, Series &rss) -> bool {
            Clock::time_point started;
            Running running = spawn(program, server, sessionEnv, started);
            if (running.pid <= 0)
                return false;
            pump({ &server }, started + std::chrono::seconds(10),
                [&server] { return server.firstFrame().has_value(); });
            const auto first = server.firstFrame();
            if (first) {
                pump({ &server }, started + std::chrono::milliseconds(long(*first) + 3000),
                    [] { return false; });
                frame.values.push_back(*first);
                rss.values.push_back(double(residentKiB(running.pid)) / 1024.0);
            }
            stopProgram(running);
            return first.has_value();
        };

        // One pair to warm the page cache and let Tollo write its first-start files.
        Series ignored;
        startOnce(bare, bareServer, ignored, ignored);
        startOnce(tollo, tolloServer, ignored, ignored);
        if (withRepeats)
            startOnce(repeats, tolloServer, ignored, ignored);
        for (int pair = 0; pair < options.pairs; ++pair) {
            const bool tolloFirst = pair % 2;
            bool ok = true;
            // The store with repeats right before or right after the same store without them.
            if (tolloFirst && withRepeats)
                ok = startOnce(repeats, tolloServer, repeatsFrame, repeatsRss);
            if (tolloFirst)
                ok = ok && startOnce(tollo, tolloServer, tolloFrame, tolloRss);
            ok = ok && startOnce(bare, bareServer, bareFrame, bareRss);
            if (!tolloFirst)
                ok = ok && startOnce(tollo, tolloServer, tolloFrame, tolloRss);
            if (!tolloFirst && withRepeats)
                ok = ok && startOnce(repeats, tolloServer, repeatsFrame, repeatsRss);
            if (!ok) {
                std::fprintf(stderr, "window_bench: a program showed no first frame in 10 s\n");
                return 1;
            }
        }

        Series tolloBlinkCpu, bareBlinkCpu, tolloRestCpu, quietCpu;
        Series tolloBlinkWake, bareBlinkWake, tolloRestWake, quietWake;
        Series tolloBlinkPaint, bareBlinkPaint, tolloRestPaint, quietPaint;
        for (int trial = 0; trial < options.idleTrials; ++trial) {
            Clock::time_point ignoredStart;
            Running t = spawn(tollo, tolloServer, sessionEnv, ignoredStart);
            Running b = spawn(bare, bareServer, sessionEnv, ignoredStart);
            Running q = spawn(quiet, quietServer, sessionEnv, ignoredStart);
            std::vector<XServer *> all = { &tolloServer, &bareServer, &quietServer };
            pumpFor(all, 3.0);

            auto measure = [&](bool tapping, Series &tc, Series &tw, Series &tp, Series &oc,
                               Series &ow, Series &op, Running &other) {
                for (XServer *s : all)
                    s->resetRepaints();
                const ProcCounters t0 = counters(t.pid), o0 = counters(other.pid);
                const auto end = Clock::now()
                    + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(options.idleSeconds));
                while (Clock::now() < end) {
                    if (tapping)
                        for (XServer *s : all)
                            s->tapShift();
                    pump(all, std::min(end, Clock::now() + std::chrono::seconds(4)),
                        [] { return false; });
                }
                const ThreadCounters td = difference(t0, counters(t.pid));
                const ThreadCounters od = difference(o0, counters(other.pid));
                const double perMinute = 60.0 / options.idleSeconds;
                tc.values.push_back(td.cpuMs * perMinute);
                tw.values.push_back(double(td.runs) / options.idleSeconds);
                tp.values.push_back(double(tolloServer.repaints()) * perMinute);
                oc.values.push_back(od.cpuMs * perMinute);
                ow.values.push_back(double(od.runs) / options.idleSeconds);
                op.values.push_back(double(other.server->repaints()) * perMinute);
            };
            measure(true, tolloBlinkCpu, tolloBlinkWake, tolloBlinkPaint, bareBlinkCpu,
                bareBlinkWake, bareBlinkPaint, b);
            pumpFor(all, 11.0);
            measure(false, tolloRestCpu, tolloRestWake, tolloRestPaint, quietCpu, quietWake,
                quietPaint, q);
            stopProgram(t);
            stopProgram(b);
            stopProgram(q);
        }

        std::printf("\n%d reminders (medians [min–max] over %d pairs / %d idle trials)\n", count,
            options.pairs, options.idleTrials);
        printRow("first frame", "ms", tolloFrame, bareFrame, "bare");
        printRow("resident 3 s later", "MiB", tolloRss, bareRss, "bare");
        if (withRepeats) {
            const std::string label = "first frame, "
                + std::to_string(std::min(count, options.repeating)) + " repeating";
            printRow(label.c_str(), "ms", repeatsFrame, tolloFrame, "none repeating");
        }
        if (options.idleTrials > 0) {
            printRow("blinking: CPU", "ms/min", tolloBlinkCpu, bareBlinkCpu, "bare");
            printRow("blinking: wake-ups", "/s", tolloBlinkWake, bareBlinkWake, "bare");
            printRow("blinking: repaints", "/min", tolloBlinkPaint, bareBlinkPaint, "bare");
            printRow("resting: CPU", "ms/min", tolloRestCpu, quietCpu, "unfocused");
            printRow("resting: wake-ups", "/s", tolloRestWake, quietWake, "unfocused");
            printRow("resting: repaints", "/min", tolloRestPaint, quietPaint, "unfocused");
        }
        std::fflush(stdout);
    }
    return 0;
}

std::vector<int> parseList(const char *text)
{
    std::vector<int> values;
    for (const char *p = text; *p;) {
        values.push_back(std::atoi(p));
        p = std::strchr(p, ',');
        if (!p)
            break;
        ++p;
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    Options options;
    const std::string self = argv[0];
    const auto slash = self.find_last_of('/');
    const std::string selfDir = slash == std::string::npos ? "." : self.substr(0, slash);
    options.tollo = selfDir + "/../src/app/tollo";
    options.bare = selfDir + "/bare_window";
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strncmp(a, "--pairs=", 8) == 0)
            options.pairs = std::max(1, std::atoi(a + 8));
        else if (std::strncmp(a, "--idle-trials=", 14) == 0)
            options.idleTrials = std::max(0, std::atoi(a + 14));
        else if (std::strncmp(a, "--idle-seconds=", 15) == 0)
            options.idleSeconds = std::max(1.0, std::atof(a + 15));
        else if (std::strncmp(a, "--reminders=", 12) == 0)
            options.reminders = parseList(a + 12);
        else if (std::strncmp(a, "--repeating=", 12) == 0)
            options.repeating = std::max(0, std::atoi(a + 12));
        else if (std::strcmp(a, "--session=systemd") == 0)
            options.systemd = true;
        else if (std::strcmp(a, "--session=bus") == 0)
            options.systemd = false;
        else if (std::strncmp(a, "--tollo=", 8) == 0)
            options.tollo = a + 8;
        else if (std::strncmp(a, "--bare=", 7) == 0)
            options.bare = a + 7;
        else {
            std::fprintf(stderr,
                "usage: window_bench [--pairs=N] [--idle-trials=N] [--idle-seconds=S] "
                "[--reminders=0,1000] [--repeating=N] [--session=bus|systemd] [--tollo=PATH] "
                "[--bare=PATH]\n");
            return 2;
        }
    }
    // Children are stopped by their pids; a broken pipe must not end the run.
    std::signal(SIGPIPE, SIG_IGN);
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    return run(options);
}
