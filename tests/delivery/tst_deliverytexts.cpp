#include "delivery/NotificationDelivery.h"
#include "delivery/ReminderDelivery.h"
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TimePoint at(const QDateTime &t)
{
    return TimePoints::fromUnixSeconds(double(t.toSecsSinceEpoch()));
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
};

QTEST_GUILESS_MAIN(DeliveryTextsTest)
#include "tst_deliverytexts.moc"
