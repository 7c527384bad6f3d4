// Cost of the reminder list at scale: one clock tick of the whole main window (the visible
// countdowns repainted), adding one reminder through the composer, and opening the window.
#include "NullNotificationCenter.h"
#include "design/CorvaneFont.h"
#include "time/Clock.h"
#include "store/ReminderStore.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 2026-12-15T10:00:00Z as seconds since 2001.
constexpr TimePoint kNow = 819021600.0;

class ManualClock final : public Clock
{
public:
    TimePoint now() const override { return t; }
    TimePoint t = kNow;
};

// Takes every request and answers at once; the list, not the centre, is measured.
// A store file of `count` upcoming reminders, a minute apart from tomorrow on, with texts of
// one and two lines.
void writeStoreFile(const QString &path, int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        const QByteArray text = i % 5 == 0
            ? QByteArray("Pick up the parcel at the post office before it closes, number ")
            : QByteArray("Reminder number ");
        json += "{\"id\":\"" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper()
            + "\",\"text\":\"" + text + QByteArray::number(i) + "\",\"date\":"
            + QByteArray::number(kNow + 86400 + 60.0 * i, 'f', 1) + "}";
    }
    json += "]";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(json);
}

struct Fixture
{
    explicit Fixture(int count)
        : clock(std::make_shared<ManualClock>())
    {
        const QString path = dir.filePath(QStringLiteral("reminders.json"));
        writeStoreFile(path, count);
        store = std::make_unique<ReminderStore>(clock, path, &center);
    }

    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock;
    NullNotificationCenter center;
    std::unique_ptr<ReminderStore> store;
};

void waitExposed(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void BM_tick(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    ContentView view(*f.store);
    view.resize(440, 640);
    waitExposed(view);
    for (auto _ : state) {
        f.clock->t += 1;
        f.store->tick();
        // Delivers the update requests: the repaint of what the tick changed on screen.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_tick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

void BM_addThroughComposer(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    ContentView view(*f.store);
    view.resize(440, 640);
    waitExposed(view);
    auto *composer = view.findChild<Composer *>();
    for (auto _ : state) {
        composer->field()->setText(QStringLiteral("Water the plants"));
        composer->keepButton()->click();
        QCoreApplication::processEvents();
    }
    state.counters["reminders"] = double(f.store->reminders().size());
}
BENCHMARK(BM_addThroughComposer)->Arg(100)->Arg(1000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

// From building the window to its first frame on screen, with the store already loaded.
void BM_openWindow(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        auto view = std::make_unique<ContentView>(*f.store);
        view->resize(440, 640);
        waitExposed(*view);
        state.PauseTiming();
        view.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_openWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The store's part of opening: reading and decoding the file.
void BM_loadStore(benchmark::State &state)
{
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        ReminderStore store(f.clock, f.store->fileURL(), &f.center);
        benchmark::DoNotOptimize(store.reminders().size());
    }
}
BENCHMARK(BM_loadStore)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    QApplication app(argc, argv);
    CorvaneFont::registerBundled();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
