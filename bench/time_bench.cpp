// Cost of the time texts that are formatted for every visible row on every one-second tick.
#include "time/ReminderTime.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// One fixed zone and locale, so the figures do not depend on the machine's settings; every
// benchmark but the last two uses this one context.
const TimeContext kContext { QByteArrayLiteral("Europe/Berlin"), QByteArrayLiteral("en_US") };
// 2026-12-15T10:00:00Z as seconds since 2001.
constexpr TimePoint kNow = 819021600.0;

void BM_countdown(benchmark::State &state)
{
    // 3,900 s (65 minutes) ahead of now, moved on by a second per iteration, like a row's
    // countdown on each tick.
    TimePoint date = kNow + 3900.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReminderTime::countdown(date, kNow));
        date += 1.0;
    }
}
BENCHMARK(BM_countdown);

void BM_timeOfDay(benchmark::State &state)
{
    TimePoint t = kNow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeFormat::timeOfDay(t, kContext));
        // A step of 61 s, so consecutive calls format a different minute each time.
        t += 61.0;
    }
}
BENCHMARK(BM_timeOfDay);

void BM_dayLabel_relative(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeFormat::dayLabel(kNow + 86400.0, kNow, kContext));
}
BENCHMARK(BM_dayLabel_relative);

void BM_dayLabel_weekday(benchmark::State &state)
{
    // Dates from 3 to 300 days ahead, a day apart per iteration, wrapping back to 3 days once past
    // 300.
    TimePoint date = kNow + 3 * 86400.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeFormat::dayLabel(date, kNow, kContext));
        date += 86400.0;
        if (date > kNow + 300 * 86400.0)
            date = kNow + 3 * 86400.0;
    }
}
BENCHMARK(BM_dayLabel_weekday);

void BM_completeDate(benchmark::State &state)
{
    TimePoint t = kNow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeFormat::completeDate(t, kContext));
        t += 86400.0;
    }
}
BENCHMARK(BM_completeDate);

void BM_defaultDate(benchmark::State &state)
{
    // kNow falls on a whole minute (819021600 = 60 × 13650360), so this starts 23.4 s into a
    // minute and moves on a second per call.
    TimePoint now = kNow + 23.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReminderTime::defaultDate(now, kContext));
        now += 1.0;
    }
}
BENCHMARK(BM_defaultDate);

void BM_tomorrowMorning(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReminderTime::tomorrowMorning(kNow, kContext));
}
BENCHMARK(BM_tomorrowMorning);

void BM_systemContext(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeContext::system());
}
BENCHMARK(BM_systemContext);

// For comparison: what the cache saves, a formatter built afresh for the same text, by
// switching between more contexts than are ever kept.
void BM_timeOfDay_uncached(benchmark::State &state)
{
    // 8 zones × 9 locales give 72 contexts.
    static const char *const zones[] = { "Europe/Berlin", "Europe/Paris", "Europe/Rome",
        "Europe/Madrid", "Europe/Vienna", "Europe/Prague", "Europe/Warsaw", "Europe/Oslo" };
    QList<TimeContext> contexts;
    for (const char *zone : zones) {
        for (const char *locale :
            { "en_US", "de_DE", "en_GB", "fr_FR", "it_IT", "es_ES", "nl_NL", "pl_PL", "sv_SE" })
            contexts.append(TimeContext { QByteArray(zone), QByteArray(locale) });
    }
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeFormat::timeOfDay(kNow, contexts.at(next)));
        // Cycles through all 72 contexts in order; after index 71 the modulo returns to 0, so the
        // same context comes back only every 72nd call.
        next = (next + 1) % contexts.size();
    }
}
BENCHMARK(BM_timeOfDay_uncached);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists for the whole run, before any benchmark calls into Qt.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
