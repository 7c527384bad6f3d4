#include "time/DateFieldFormat.h"

#include <QStringView>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

// Plain scans rather than regular expressions: this runs once at start-up, where loading and
// compiling a pattern engine would cost more than the whole format.

namespace {

QString fourDigitYears(const QString &date)
{
    QString out;
    out.reserve(date.size() + 4);
    for (qsizetype i = 0; i < date.size();) {
        if (date.at(i) != u'y') {
            out += date.at(i++);
            continue;
        }
        while (i < date.size() && date.at(i) == u'y')
            ++i;
        out += u"yyyy";
    }
    return out;
}

// Where a seconds field starting at `i` ends: one separator (any character but an hour,
// minute or AM/PM letter) may come first; a fraction ".z…" may follow. -1 where none starts.
qsizetype secondsEnd(const QString &time, qsizetype i)
{
    const qsizetype n = time.size();
    const auto runOfS = [&](qsizetype from) {
        while (from < n && time.at(from) == u's')
            ++from;
        return from;
    };
    const auto withFraction = [&](qsizetype end) {
        if (end + 1 < n && time.at(end) == u'.' && time.at(end + 1) == u'z') {
            end += 2;
            while (end < n && time.at(end) == u'z')
                ++end;
        }
        return end;
    };
    if (!QStringView(u"hHmaApP").contains(time.at(i))) {
        if (const qsizetype end = runOfS(i + 1); end > i + 1)
            return withFraction(end);
    }
    if (const qsizetype end = runOfS(i); end > i)
        return withFraction(end);
    return -1;
}

QString withoutSeconds(const QString &time)
{
    QString out;
    out.reserve(time.size());
    for (qsizetype i = 0; i < time.size();) {
        if (const qsizetype end = secondsEnd(time, i); end >= 0)
            i = end;
        else
            out += time.at(i++);
    }
    return out;
}

} // namespace

QString DateFieldFormat::forLocale(const QLocale &locale)
{
    return fromShortFormats(
        locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
}

QString DateFieldFormat::fromShortFormats(const QString &date, const QString &time)
{
    return fourDigitYears(date) + u' ' + withoutSeconds(time).trimmed();
}

QString DateFieldFormat::forTimeContext(const TimeContext &context)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(
            icu::Locale::createFromName(context.localeName.constData()), status));
    if (U_FAILURE(status) || !generator)
        return fromIcuPattern(QStringLiteral("y-MM-dd HH:mm"));
    // "j": the locale's preferred hour cycle, as the clock's own "jm".
    const icu::UnicodeString pattern = generator->getBestPattern(u"yMdjmm", status);
    if (U_FAILURE(status))
        return fromIcuPattern(QStringLiteral("y-MM-dd HH:mm"));
    return fromIcuPattern(QString::fromUtf16(pattern.getBuffer(), pattern.length()));
}

QString DateFieldFormat::fromIcuPattern(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 4);
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // Quoted literals and the doubled quote mean the same to both.
            qsizetype end = i + 1;
            while (end < n && pattern.at(end) != u'\'')
                ++end;
            out += pattern.mid(i, std::min(end + 1, n) - i);
            i = end + 1;
            continue;
        }
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && pattern.at(end) == c)
            ++end;
        const qsizetype run = end - i;
        i = end;
        switch (c.unicode()) {
        case u'y':
        case u'u':
        case u'Y':
        case u'r':
            out += u"yyyy";
            break;
        case u'M':
        case u'L':
            out += QString(std::min<qsizetype>(run, 4), u'M');
            break;
        case u'd':
            out += QString(std::min<qsizetype>(run, 2), u'd');
            break;
        case u'E':
        case u'c':
        case u'e':
            out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
            break;
        case u'H':
        case u'k':
            out += QString(std::min<qsizetype>(run, 2), u'H');
            break;
        case u'h':
        case u'K':
            out += QString(std::min<qsizetype>(run, 2), u'h');
            break;
        case u'm':
            out += QString(std::min<qsizetype>(run, 2), u'm');
            break;
        case u'a':
        case u'b':
        case u'B':
            // The locale's own AM and PM texts, in the case it writes them.
            out += u"Ap";
            break;
        default:
            // Era, zone, seconds: nothing to edit. Drop the separator left dangling before it.
            while (!out.isEmpty() && (out.back() == u' ' || out.back() == u':'))
                out.chop(1);
            break;
        }
    }
    return out.trimmed();
}
