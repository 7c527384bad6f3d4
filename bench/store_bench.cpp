// Store costs with 10,000 reminders: loading against a bare QJsonDocument parse of the same
// bytes, saving against a write, fdatasync and rename of the same bytes, and the derived lists.
// BM_LoadStoreWithRepeats: the same store with 1,000 of them repeating every day (their rules
// are checked at the load), against BM_LoadStore.
#include "NullNotificationCenter.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "time/RepeatRule.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCount = 10000;
const TimePoint kNow = TimePoints::fromUnixSeconds(1781649900.0);

class FixedClock final : public Clock
{
public:
    explicit FixedClock(TimePoint t = kNow)
        : m_t(t)
    { }
    TimePoint now() const override { return m_t; }

private:
    TimePoint m_t;
};

// A clock before every sample date (all upcoming) or after every one (all sent).
constexpr double kBeforeAll = -1e9;
constexpr double kAfterAll = 1e10;

// Half sent, half upcoming, with realistic texts and dates in shuffled order.
ReminderList sampleList()
{
    ReminderList list;
    list.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        const double offset = ((i * 7919) % kCount - kCount / 2) * 61.7;
        list.append(Reminder(
            u"Reminder %1: call the dentist / bring \"forms\" — Grüße"_s.arg(i), kNow + offset));
    }
    return list;
}

// The sample with every tenth reminder repeating every day from its date, in one of two zones.
ReminderList sampleWithRepeats()
{
    ReminderList list = sampleList();
    for (int i = 0; i < kCount; i += 10) {
        const Reminder &r = list.at(i);
        const QByteArray zone = i % 20 ? "Europe/Berlin"_ba : "America/New_York"_ba;
        list[i] = Reminder(r.id(), r.text(), r.date(),
            RepeatRule::forChoice(RepeatChoice::Daily, r.date(), zone), zone);
    }
    return list;
}

struct Files
{
    QTemporaryDir dir;
    // Read by the load and list benchmarks; never written after setup.
    QString path = dir.path() + u"/reminders.json"_s;
    // Written by the save benchmarks.
    QString scratch = dir.path() + u"/scratch.json"_s;
    QByteArray bytes = *ReminderWriter::encode(sampleList());
    QString repeatsPath = dir.path() + u"/repeats.json"_s;

    Files()
    {
        ReminderFile::write(path, bytes);
        ReminderFile::write(repeatsPath, *ReminderWriter::encode(sampleWithRepeats()));
    }
};

Files &files()
{
    static Files instance;
    return instance;
}

void BM_ParseWithQJsonDocument(benchmark::State &state)
{
    const QByteArray &bytes = files().bytes;
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseWithQJsonDocument)->Unit(benchmark::kMillisecond);

void BM_LoadStore(benchmark::State &state)
{
    NullNotificationCenter center;
    for (auto _ : state) {
        ReminderStore store(std::make_shared<FixedClock>(), files().path, &center);
        benchmark::DoNotOptimize(store.reminders().size());
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

void BM_LoadStoreWithRepeats(benchmark::State &state)
{
    NullNotificationCenter center;
    // Before every sample date: the series are all upcoming, as in a window's first frame.
    const auto clock = std::make_shared<FixedClock>(kNow + kBeforeAll);
    for (auto _ : state) {
        ReminderStore store(clock, files().repeatsPath, &center);
        benchmark::DoNotOptimize(store.reminders().size());
    }
}
BENCHMARK(BM_LoadStoreWithRepeats)->Unit(benchmark::kMillisecond);

void BM_WriteAndRename(benchmark::State &state)
{
    const QByteArray &bytes = files().bytes;
    const QByteArray target = QFile::encodeName(files().scratch);
    const QByteArray temp = target + ".tmp";
    for (auto _ : state) {
        std::FILE *file = std::fopen(temp.constData(), "wb");
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
        std::fclose(file);
        std::rename(temp.constData(), target.constData());
    }
}
BENCHMARK(BM_WriteAndRename)->Unit(benchmark::kMillisecond);

// The same with the data flushed before the rename, as QSaveFile does.
void BM_WriteSyncAndRename(benchmark::State &state)
{
    const QByteArray &bytes = files().bytes;
    const QByteArray target = QFile::encodeName(files().scratch);
    const QByteArray temp = target + ".tmp";
    for (auto _ : state) {
        std::FILE *file = std::fopen(temp.constData(), "wb");
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
        std::fflush(file);
        fdatasync(fileno(file));
        std::fclose(file);
        std::rename(temp.constData(), target.constData());
    }
}
BENCHMARK(BM_WriteSyncAndRename)->Unit(benchmark::kMillisecond);

// save() is private; clearSent() with nothing sent is exactly one save of the whole list.
void BM_Save(benchmark::State &state)
{
    NullNotificationCenter center;
    QFile::remove(files().scratch);
    QFile::copy(files().path, files().scratch);
    ReminderStore store(std::make_shared<FixedClock>(kBeforeAll), files().scratch, &center);
    store.clearSent();
    if (store.reminders().size() != kCount)
        state.SkipWithError("the list to save is incomplete");
    for (auto _ : state)
        store.clearSent();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The atomic write alone (QSaveFile: temporary file, data flush, rename).
void BM_AtomicWrite(benchmark::State &state)
{
    for (auto _ : state)
        ReminderFile::write(files().scratch, files().bytes);
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State &state)
{
    const ReminderList list = sampleList();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReminderWriter::encode(list));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// Argument 0: half the reminders in the list; 1: all 10,000 of them.
void BM_Upcoming(benchmark::State &state)
{
    NullNotificationCenter center;
    ReminderStore store(
        std::make_shared<FixedClock>(state.range(0) ? kBeforeAll : kNow), files().path, &center);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.upcoming());
    state.counters["size"] = double(store.upcoming().size());
}
BENCHMARK(BM_Upcoming)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Sent(benchmark::State &state)
{
    NullNotificationCenter center;
    ReminderStore store(
        std::make_shared<FixedClock>(state.range(0) ? kAfterAll : kNow), files().path, &center);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.sent());
    state.counters["size"] = double(store.sent().size());
}
BENCHMARK(BM_Sent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
