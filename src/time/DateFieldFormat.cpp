#include "time/DateFieldFormat.h"

#include <QStringView>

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
