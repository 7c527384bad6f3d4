/*
 * Checks that DateFieldFormat builds the Qt display format a date-time field uses, in three ways:
 * from a QLocale's short date and time formats, from two such format strings given directly, and
 * from an ICU pattern, which forTimeContext reaches through a zone and locale pair. Each result
 * shows years in full and leaves out seconds and any fraction of a second. One test runs the
 * scanning code and a pair of regular expressions side by side over every locale Qt knows. The
 * last test checks that a date-time written with the format parses back to the same time.
 */
#include "time/DateFieldFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class DateFieldFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownLocales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // Each row pairs a locale name with the full format forLocale must return for it, with the
        // short date and the short time joined by one space.
        QTest::newRow("en_US") << u"en_US"_s << u"M/d/yyyy h:mm AP"_s;
        QTest::newRow("de_DE") << u"de_DE"_s << u"dd.MM.yyyy HH:mm"_s;
        QTest::newRow("en_GB") << u"en_GB"_s << u"dd/MM/yyyy HH:mm"_s;
    }

    void knownLocales()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(DateFieldFormat::forLocale(QLocale(locale)), expected);
    }

    // The scans must give what the two patterns they replace gave, for every locale Qt knows.
    void sameAsThePatternsForEveryLocale()
    {
        // The reference result, built from the two regular expressions: the locale's short date, a
        // space, then the short time with its seconds removed.
        const auto byPattern = [](const QLocale &locale) {
            QString date = locale.dateFormat(QLocale::ShortFormat);
            // Any run of y, one letter or more, becomes yyyy, so a two-digit year such as in
            // "dd.MM.yy" is shown in full.
            date.replace(QRegularExpression(u"y+"_s), u"yyyy"_s);
            QString time = locale.timeFormat(QLocale::ShortFormat);
            // Removes a run of s, the one character before it unless that is an hour, minute or
            // AM/PM letter, and a following ".z" fraction. For example, "h:mm:ss a" loses ":ss"
            // and gives "h:mm a". trimmed() then drops a space the removal leaves at either end.
            time.remove(QRegularExpression(u"[^hHmaApP]?s+(\\.z+)?"_s));
            return date + u' ' + time.trimmed();
        };
        const auto locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // Guards against a near-empty locale list, which would let the loop pass while testing
        // almost nothing.
        QVERIFY(locales.size() > 100);
        for (const QLocale &locale : locales)
            QCOMPARE(DateFieldFormat::forLocale(locale), byPattern(locale));
    }

    void secondsAndYearsInOddPlaces_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        // Each row gives a short date and a short time that the locale tables may not contain. The
        // expected format is the widened date, one space, and the time as the regular expression
        // would leave it.
        QTest::newRow("separator and fraction") << u"y"_s << u"HH:mm:ss.zzz"_s << u"yyyy HH:mm"_s;
        // The year runs "yy" and "yyy" each become "yyyy". With no character before "ss", only
        // "ss" goes, so the ":" after it stays.
        QTest::newRow("seconds first") << u"yy-yyy"_s << u"ss:HH:mm"_s << u"yyyy-yyyy :HH:mm"_s;
        QTest::newRow("single s") << u"d.M.yy"_s << u"h:mm:s a"_s << u"d.M.yyyy h:mm a"_s;
        // The character class cannot take an AM/PM letter, so in "h Ass" the A stays and only the
        // seconds go. The empty date still leaves the leading space.
        QTest::newRow("after an AM/PM letter") << u""_s << u"h Ass"_s << u" h A"_s;
        // The fraction is removed only as a dot followed by z, so a bare dot after the seconds
        // stays, and so does "zz" with no dot before it.
        QTest::newRow("dot without z") << u""_s << u"HH:mm:ss."_s << u" HH:mm."_s;
        QTest::newRow("fraction without a dot") << u""_s << u"HH:mm:sszz"_s << u" HH:mmzz"_s;
        // In "ss-ss" the first match takes an s as its separator, and the second takes the "-".
        // The time becomes empty, giving "" + " " + "".
        QTest::newRow("only seconds") << u""_s << u"ss-ss"_s << u" "_s;
    }

    void secondsAndYearsInOddPlaces()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, expected);
        QCOMPARE(DateFieldFormat::fromShortFormats(date, time), expected);
        QString byPattern = time;
        byPattern.remove(QRegularExpression(u"[^hHmaApP]?s+(\\.z+)?"_s));
        // section(' ', 1) keeps everything after the first space. The time half is therefore
        // compared with what the regular expression leaves, which holds here because none of these
        // dates contains a space.
        QCOMPARE(expected.section(u' ', 1), byPattern.trimmed());
    }

    // ICU's patterns as Qt display formats: every field kept in its place, years in full,
    // literals kept quoted, what the field cannot edit left out.
    void fromIcuPatterns_data()
    {
        QTest::addColumn<QString>("icu");
        QTest::addColumn<QString>("expected");
        // The ICU day period "a" becomes Qt's "Ap". Characters that are not field letters, such as
        // U+202F, U+200F and the Arabic comma, pass through unchanged.
        QTest::newRow("en_US") << u"M/d/y, h:mm\u202fa"_s << u"M/d/yyyy, h:mm\u202fAp"_s;
        QTest::newRow("de_DE") << u"d.M.y, HH:mm"_s << u"d.M.yyyy, HH:mm"_s;
        QTest::newRow("fr_FR") << u"dd/MM/y HH:mm"_s << u"dd/MM/yyyy HH:mm"_s;
        QTest::newRow("ja_JP") << u"y/M/d H:mm"_s << u"yyyy/M/d H:mm"_s;
        QTest::newRow("ar_EG, marks and Arabic comma")
            << u"d\u200f/M\u200f/y\u060c h:mm a"_s << u"d\u200f/M\u200f/yyyy\u060c h:mm Ap"_s;
        // Text in single quotes is copied with its quotes and is not read as field letters, so
        // "de" stays as it is.
        QTest::newRow("quoted letters")
            << u"d 'de' MMM 'de' y, H:mm"_s << u"d 'de' MMM 'de' yyyy, H:mm"_s;
        // A doubled quote inside quoted text is a literal quote and must not end the quoted run.
        QTest::newRow("quoted quote") << u"h 'o''clock' a"_s << u"h 'o''clock' Ap"_s;
        QTest::newRow("two-digit year") << u"dd.MM.yy HH:mm"_s << u"dd.MM.yyyy HH:mm"_s;
        // ICU's E for the weekday name becomes Qt's d, so EEEE turns into dddd. Month names
        // written as MMMM keep the same letters.
        QTest::newRow("weekday and month names") << u"EEEE, MMMM d, y"_s << u"dddd, MMMM d, yyyy"_s;
        // The era G, the seconds together with the ":" before them, and the zone name zzzz are all
        // removed, along with the spaces that joined them.
        QTest::newRow("seconds, era and zone go")
            << u"G y-MM-dd HH:mm:ss zzzz"_s << u"yyyy-MM-dd HH:mm"_s;
        // ICU's k and K hours are mapped to Qt's H and h.
        QTest::newRow("k and K hours") << u"k:mm K:mm"_s << u"H:mm h:mm"_s;
    }

    void fromIcuPatterns()
    {
        QFETCH(QString, icu);
        QFETCH(QString, expected);
        QCOMPARE(DateFieldFormat::fromIcuPattern(icu), expected);
    }

    // The field's format follows the time context's locale, C and POSIX included, and is
    // one Qt can use: a date-time shown with it parses back.
    void forTimeContexts_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("expected");
        // The C row uses the ICU locale name en_US_POSIX. On the Qt side it is paired with
        // QLocale::c() when the round trip is checked.
        QTest::newRow("C") << "en_US_POSIX"_ba << u"M/d/yyyy, h:mm Ap"_s;
        QTest::newRow("en_GB") << "en_GB"_ba << u"dd/MM/yyyy, HH:mm"_s;
        QTest::newRow("de_DE") << "de_DE"_ba << u"d.M.yyyy, HH:mm"_s;
        QTest::newRow("ja_JP") << "ja_JP"_ba << u"yyyy/M/d H:mm"_s;
    }

    void forTimeContexts()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, expected);
        // The time context is a zone id and a locale name. The zone here is UTC.
        const QString format = DateFieldFormat::forTimeContext({ "UTC"_ba, locale });
        // ICU may use a narrow no-break space before the day period.
        QCOMPARE(QString(format).replace(QChar(0x202f), u' '), expected);
        // An evening hour makes the AM/PM path matter. Seconds are zero because the format shows
        // none, so the time that parses back can equal this one exactly.
        const QDateTime t(QDate(2026, 12, 17), QTime(20, 41), Qt::UTC);
        const QLocale qt
            = locale == "en_US_POSIX" ? QLocale::c() : QLocale(QString::fromLatin1(locale));
        // Writes the instant with the format and reads it back with the same format and locale.
        // Only the time of day is compared.
        QCOMPARE(qt.toDateTime(qt.toString(t, format), format).time(), t.time());
    }
};

QTEST_GUILESS_MAIN(DateFieldFormatTest)
#include "DateFieldFormatTest.moc"
