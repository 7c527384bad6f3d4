#include "delivery/NotificationDelivery.h"
#include "delivery/NotificationText.h"
#include "delivery/ReminderDelivery.h"
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace {

TimePoint at(const QDateTime &t)
{
    return TimePoints::fromUnixSeconds(double(t.toSecsSinceEpoch()));
}

// What the server is given for `inner`: isolated from what it draws around it.
QString isolated(const QString &inner)
{
    return u'\u2068' + inner + u'\u2069';
}

// The number of characters as the user sees them (grapheme clusters).
int characters(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

// The notification's texts, as the delivery program shows them: in the user's language with
// the same translations the window loads (QtCore only), byte for byte English without one.
class DeliveryTextsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Translations::install(QLocale::c()); }

    void inTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("snooze");
        QTest::newRow("C") << u"C"_s << false << u"4 reminders were missed"_s
                           << u"Missed — due Yesterday 14:00"_s << u"Snooze 10 min"_s;
        QTest::newRow("en_US") << u"en_US"_s << true << u"4 reminders were missed"_s
                               << u"Missed — due Yesterday 2:00\u202fPM"_s << u"Snooze 10 min"_s;
        QTest::newRow("de_DE") << u"de_DE"_s << true << u"4 Erinnerungen verpasst"_s
                               << u"Verpasst – fällig gestern 14:00"_s << u"10 Min. schlummern"_s;
        QTest::newRow("fr_FR") << u"fr_FR"_s << true << u"4 rappels manqués"_s
                               << u"Manqué — prévu hier 14:00"_s << u"Répéter dans 10 min"_s;
        QTest::newRow("ja_JP") << u"ja_JP"_s << true << u"4 件のリマインダーを見逃しました"_s
                               << u"見逃しました — 予定: 昨日 14:00"_s << u"10分後に再通知"_s;
        // The count in the locale's own digits, with the plural form for 3 to 10.
        QTest::newRow("ar_EG") << u"ar_EG"_s << true << u"فاتتك ٤ تذكيرات"_s
                               << u"فائت — كان موعده أمس ٢:٠٠ م"_s << u"غفوة ١٠ دقائق"_s;
    }

    void inTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        QFETCH(QString, snooze);
        const QLocale qt(locale);
        QCOMPARE(Translations::install(qt), translated);
        // %Ln counts in the default locale, as the delivery program's is the user's.
        const QLocale before;
        QLocale::setDefault(qt);
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const TimeContext context { "UTC"_ba, locale == u"C"_s ? "en_GB"_ba : locale.toLatin1() };
        const TimePoint now = at(QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
        const TimePoint yesterday = at(QDateTime(QDate(2026, 12, 16), QTime(14, 0), Qt::UTC));

        ReminderList missed;
        for (int i = 0; i < 4; ++i)
            missed.append(Reminder(u"Tea"_s, yesterday + i));
        const auto summaries = ReminderDelivery::batches(missed, now, context);
        QCOMPARE(summaries.size(), 1);
        QCOMPARE(summaries.first().notice.summary, summary);
        const auto singles = ReminderDelivery::batches(missed.mid(0, 1), now, context);
        QCOMPARE(singles.size(), 1);
        QCOMPARE(singles.first().notice.body, body);
        QCOMPARE(NotificationDelivery::actionsFor({ u"actions"_s }, u"id"_s).value(3), snooze);
    }

    void summaryIsSafeToDraw_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        const int keep = NotificationText::kMaxSummaryCharacters - 1;
        const QString a(keep - 1, u'a');
        QTest::newRow("a plain title") << u"Feed the cat"_s << isolated(u"Feed the cat"_s);
        QTest::newRow("Arabic") << u"اتصل بأمي الساعة ٣"_s << isolated(u"اتصل بأمي الساعة ٣"_s);
        QTest::newRow("RLO running to the end") << u"red\u202Eevil"_s << isolated(u"redevil"_s);
        QTest::newRow("LRE without PDF") << u"a\u202Ab"_s << isolated(u"ab"_s);
        QTest::newRow("PDF without LRE") << u"a\u202Cb"_s << isolated(u"ab"_s);
        QTest::newRow("RLI without PDI") << u"a\u2067b"_s << isolated(u"ab"_s);
        QTest::newRow("PDI without an isolate") << u"a\u2069b"_s << isolated(u"ab"_s);
        // Paired marks stay: they open and close within the title.
        QTest::newRow("paired RLE and PDF")
            << u"x \u202Bשלום\u202C y"_s << isolated(u"x \u202Bשלום\u202C y"_s);
        QTest::newRow("paired RLI and PDI")
            << u"x \u2067שלום\u2069 y"_s << isolated(u"x \u2067שלום\u2069 y"_s);
        // A PDI ends the override opened within its isolate: that override paired nothing.
        QTest::newRow("override within an isolate")
            << u"\u2068a\u202Eb\u2069c"_s << isolated(u"\u2068ab\u2069c"_s);
        // A PDF does not reach out of an isolate.
        QTest::newRow("PDF across an isolate")
            << u"\u202Ba\u2066b\u202C\u2069"_s << isolated(u"a\u2066b\u2069"_s);
        QTest::newRow("BEL") << u"Tea\u0007time"_s << isolated(u"Teatime"_s);
        QTest::newRow("ESC sequence") << u"\u001B[31mred"_s << isolated(u"[31mred"_s);
        // NUL as the row shows it.
        QTest::newRow("NUL and DEL") << u"a\u0000b\u007Fc"_s << isolated(u"a\uFFFDbc"_s);
        QTest::newRow("C1 CSI") << u"a\u009B2Jb"_s << isolated(u"a2Jb"_s);
        // One line: each line break (CR LF once) and tab is a space.
        QTest::newRow("line breaks") << u"Buy\nmilk\r\nand\u2028bread\u0085now\tplease"_s
                                     << isolated(u"Buy milk and bread now please"_s);
        QTest::newRow("only controls") << u"\u0007\u001B"_s << QString();
        QTest::newRow("lone surrogate")
            << u"a"_s + QChar(0xD800) + u"b"_s << isolated(u"a\uFFFDb"_s);
        QTest::newRow("exactly the limit")
            << QString(keep + 1, u'x') << isolated(QString(keep + 1, u'x'));
        QTest::newRow("100 KB") << QString(100 * 1024, u'x')
                                << isolated(QString(keep, u'x') + u'…');
        // The last character kept is whole: a modified emoji (4 code units), a family (8).
        QTest::newRow("emoji at the cut")
            << a + u"👍🏽"_s + u"tail"_s << isolated(a + u"👍🏽…"_s);
        QTest::newRow("family at the cut")
            << a + u"👩‍👩‍👧"_s + u"tail"_s << isolated(a + u"👩‍👩‍👧…"_s);
        QTest::newRow("emoji just past the cut") << a + u"b👍🏽tail"_s << isolated(a + u"b…"_s);
        QTest::newRow("combining marks at the cut")
            << a + u"e\u0301\u0323tail"_s << isolated(a + u"e\u0301\u0323…"_s);
        QTest::newRow("no space before the ellipsis") << a + u"  tail"_s << isolated(a + u"…"_s);
        // Dropped marks take no room; an opening mark the cut parts from its closing one goes.
        QTest::newRow("dropped marks before the cut")
            << u"\u202E"_s + a + u"bcd"_s << isolated(a + u"b…"_s);
        QTest::newRow("a pair parted by the cut")
            << a + u"\u202Bbc\u202C"_s << isolated(a + u"…"_s);
        // A single character of a thousand marks is cut within, but never within a pair.
        QTest::newRow("one huge character")
            << u"e"_s + QString(2000, QChar(0x0301))
            << isolated(u"e"_s + QString(998, QChar(0x0301)) + u'…');
        // A combining mark outside the BMP, a surrogate pair; the bound falls between its two.
        const QString pair = u"\U0001D167"_s;
        const QString marks = u"e\u0301"_s + pair.repeated(1000);
        QTest::newRow("one huge character of pairs")
            << marks << isolated(u"e\u0301"_s + pair.repeated(498) + u'…');
    }

    void summaryIsSafeToDraw()
    {
        QFETCH(QString, title);
        QFETCH(QString, summary);
        const QString made = NotificationText::summary(title);
        QCOMPARE(made, summary);
        QVERIFY(characters(made) <= NotificationText::kMaxSummaryCharacters + 2);
        QVERIFY(made.size() <= NotificationText::kMaxSummaryUnits + 2);
    }

    void bodyKeepsItsLines()
    {
        // The body is Tollo's own line, or lines: they stay, the controls go, nothing is cut.
        const QString long_(5000, u'y');
        QCOMPARE(NotificationText::body(u"Missed\r\ndue\u0007 \u202Enow\n"_s + long_),
            u"Missed\ndue now\n"_s + long_);
        QCOMPARE(NotificationText::body(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(DeliveryTextsTest)
#include "tst_deliverytexts.moc"
