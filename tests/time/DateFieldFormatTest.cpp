#include "time/DateFieldFormat.h"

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
        const auto byPattern = [](const QLocale &locale) {
            QString date = locale.dateFormat(QLocale::ShortFormat);
            date.replace(QRegularExpression(u"y+"_s), u"yyyy"_s);
            QString time = locale.timeFormat(QLocale::ShortFormat);
            time.remove(QRegularExpression(u"[^hHmaApP]?s+(\\.z+)?"_s));
            return date + u' ' + time.trimmed();
        };
        const auto locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 100);
        for (const QLocale &locale : locales)
            QCOMPARE(DateFieldFormat::forLocale(locale), byPattern(locale));
    }

    void secondsAndYearsInOddPlaces_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("separator and fraction") << u"y"_s << u"HH:mm:ss.zzz"_s << u"yyyy HH:mm"_s;
        QTest::newRow("seconds first") << u"yy-yyy"_s << u"ss:HH:mm"_s << u"yyyy-yyyy :HH:mm"_s;
        QTest::newRow("single s") << u"d.M.yy"_s << u"h:mm:s a"_s << u"d.M.yyyy h:mm a"_s;
        QTest::newRow("after an AM/PM letter") << u""_s << u"h Ass"_s << u" h A"_s;
        QTest::newRow("dot without z") << u""_s << u"HH:mm:ss."_s << u" HH:mm."_s;
        QTest::newRow("fraction without a dot") << u""_s << u"HH:mm:sszz"_s << u" HH:mmzz"_s;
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
        QCOMPARE(expected.section(u' ', 1), byPattern.trimmed());
    }
};

QTEST_GUILESS_MAIN(DateFieldFormatTest)
#include "DateFieldFormatTest.moc"
