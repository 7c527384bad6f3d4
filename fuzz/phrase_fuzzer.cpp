// The typed time phrase parser on arbitrary text, in English and in German: no crash, leak or
// hang; a recognised phrase lies inside the text on whole UTF-16 units, means a time after now,
// leaves text that is the input without it, and is found again on a second look.
//
// The first byte picks the locale and how far the clock stands from a fixed moment (within a
// year, so DST days are reached); the rest is the text as UTF-8.

#include "time/TimePhraseParser.h"

#include <QTranslator>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "phrase_fuzzer: %s\n", what);
        std::abort();
    }
}

// 2026-01-01T00:00:00Z as seconds since 2001.
constexpr TimePoint kYearStart = 820454400.0;

const TimePhraseParser &parser(bool german)
{
    static QTranslator translator;
    static const bool loaded = translator.load(QStringLiteral(TOLLO_GERMAN_QM));
    static const TimePhraseParser english(
        TimeContext { QByteArrayLiteral("Europe/Berlin"), QByteArrayLiteral("en_US") },
        PhraseWords::english());
    static const TimePhraseParser deutsch(
        TimeContext { QByteArrayLiteral("Europe/Berlin"), QByteArrayLiteral("de_DE") },
        PhraseWords::fromTranslator(translator));
    check(loaded, "the German translation did not load");
    return german ? deutsch : english;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t first = data[0];
    const bool german = first & 1;
    // 128 steps of 2 days 17 min 13 s: every season and time of day.
    const TimePoint now = kYearStart + (first >> 1) * (2 * 86400.0 + 17 * 60 + 13);
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const TimePhraseParser &p = parser(german);
    const std::optional<TimePhrase> phrase = p.recognise(text, now);
    if (!phrase)
        return 0;
    check(phrase->start >= 0 && phrase->length > 0, "empty span");
    check(phrase->start + phrase->length <= text.size(), "span beyond the text");
    check(!text.at(phrase->start).isLowSurrogate(), "span starts inside a character");
    check(!text.at(phrase->start + phrase->length - 1).isHighSurrogate(),
        "span ends inside a character");
    check(phrase->when > now, "a time that is not ahead");
    check(!phrase->remaining.trimmed().isEmpty(), "nothing left of the text");
    // The phrase stands at one end: the rest of the text is on its other side. A phrase at the
    // end may stand before closing marks, which may then end the text left.
    const QString before = text.left(phrase->start);
    const QString after = text.mid(phrase->start + phrase->length);
    const auto hasContent = [](const QString &s) {
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    QString words = phrase->remaining;
    while (!words.isEmpty() && !words.back().isLetterOrNumber() && !words.back().isMark())
        words.chop(1);
    check((!hasContent(after) && before.contains(words))
            || (before.trimmed().isEmpty() && after.contains(phrase->remaining)),
        "the text left is not the text around the phrase");

    const std::optional<TimePhrase> again = p.recognise(text, now);
    check(again && again->start == phrase->start && again->length == phrase->length
            && again->when == phrase->when && again->repeat == phrase->repeat,
        "a second look found something else");
    return 0;
}
