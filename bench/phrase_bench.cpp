// Cost of recognising a typed time phrase, which the composer does on every keystroke.
#include "time/TimePhraseParser.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const TimeContext kContext { QByteArrayLiteral("Europe/Berlin"), QByteArrayLiteral("en_US") };
// 2026-12-16T08:30:00Z as seconds since 2001.
constexpr TimePoint kNow = 819102600.0;

// 200 characters, ending in a phrase: the longest text the figure is given for.
const QString &longText()
{
    static const QString text = [] {
        QString t = QStringLiteral(
            "Call the plumber about the dripping kitchen tap and the radiator in the hall, then "
            "buy milk, bread, eggs and coffee on the way home, and collect the parcel ");
        const QString phrase = QStringLiteral("every weekday at 5:30 pm");
        while (t.size() + phrase.size() < 200)
            t += u'x';
        t.truncate(200 - phrase.size());
        return t + phrase;
    }();
    return text;
}

// Typing the text key by key: one recognition per keystroke, each on the text so far.
void BM_recogniseEachKeystroke(benchmark::State &state)
{
    const TimePhraseParser parser(kContext, PhraseWords::english());
    const QString &text = longText();
    qint64 keystrokes = 0;
    for (auto _ : state) {
        for (qsizetype length = 1; length <= text.size(); ++length) {
            benchmark::DoNotOptimize(parser.recognise(text.first(length), kNow));
            ++keystrokes;
        }
    }
    state.SetItemsProcessed(keystrokes);
    state.counters["us_per_keystroke"] = benchmark::Counter(double(keystrokes),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_recogniseEachKeystroke)->Unit(benchmark::kMillisecond);

// The last keystroke of the 200 characters, with and without a phrase.
void BM_recognise200WithPhrase(benchmark::State &state)
{
    const TimePhraseParser parser(kContext, PhraseWords::english());
    const QString &text = longText();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.recognise(text, kNow));
}
BENCHMARK(BM_recognise200WithPhrase)->Unit(benchmark::kMicrosecond);

void BM_recognise200WithoutPhrase(benchmark::State &state)
{
    const TimePhraseParser parser(kContext, PhraseWords::english());
    QString text = longText();
    text.chop(24);
    text += QStringLiteral("before the post office closes at");
    text.truncate(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.recognise(text, kNow));
}
BENCHMARK(BM_recognise200WithoutPhrase)->Unit(benchmark::kMicrosecond);

// What the composer pays once, on the first keystroke.
void BM_buildParser(benchmark::State &state)
{
    for (auto _ : state) {
        const TimePhraseParser parser(kContext, PhraseWords::english());
        benchmark::DoNotOptimize(&parser);
    }
}
BENCHMARK(BM_buildParser)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
