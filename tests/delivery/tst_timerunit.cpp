/*
 * Checks the static helpers of TimerUnit and DeliveryUnit that turn a reminder into systemd timer
 * material: the command line a unit runs, the unit names built from an identifier and read back
 * from one, and the OnCalendar text for a Unix second. Most tests are data-driven: a _data slot
 * fills rows, and its partner fetches each row and compares the result of one call. Only
 * initTestCase touches shared state. It sets the process time zone once before any row runs, so
 * every calendar row is checked while a zone with daylight saving is active.
 */
#include "delivery/DeliveryUnit.h"
#include "delivery/TimerUnit.h"

#include <QTest>
#include <cstdlib>
#include <ctime>

class TestTimerUnit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deliveryArgvCarriesTheTitleAsOneArgument_data();
    void deliveryArgvCarriesTheTitleAsOneArgument();
    void deliveryArgvEscapesTheExecutable();
    void unitNamesComeOnlyFromCanonicalUuids_data();
    void unitNamesComeOnlyFromCanonicalUuids();
    void timerNamesReadBack_data();
    void timerNamesReadBack();
    void onCalendarIsWrittenInUtc_data();
    void onCalendarIsWrittenInUtc();
};

// Runs once before every test slot, and the zone stays set for the whole process, so the UTC rows
// below would come out different if the helper formatted local time.
void TestTimerUnit::initTestCase()
{
    // A zone with DST, so that any use of local time shows up in the calendar strings.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read TZ again. qputenv alone only changes the environment, and
    // functions such as localtime would keep the zone they read at start.
    tzset();
}

// Each row pairs a title with the exact argument expected in the command line. Every '$' doubles
// and other characters pass through unchanged, except U+0000 and unpaired surrogates, which become
// U+FFFD.
void TestTimerUnit::deliveryArgvCarriesTheTitleAsOneArgument_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("argument");
    QTest::newRow("variable") << QStringLiteral("Pay $HOME rent")
                              << QStringLiteral("Pay $$HOME rent");
    QTest::newRow("braced variable") << QStringLiteral("${HOME}") << QStringLiteral("$${HOME}");
    QTest::newRow("doubled dollar") << QStringLiteral("$$") << QStringLiteral("$$$$");
    QTest::newRow("trailing dollar") << QStringLiteral("costs 5$") << QStringLiteral("costs 5$$");
    QTest::newRow("percent stays")
        << QStringLiteral("100% sure %h") << QStringLiteral("100% sure %h");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"quoted\" \\ back\\slash")
                                            << QStringLiteral("\"quoted\" \\ back\\slash");
    QTest::newRow("line break") << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
    QTest::newRow("leading dash") << QStringLiteral("-n leading dash")
                                  << QStringLiteral("-n leading dash");
    QTest::newRow("emoji and umlaut")
        << QStringLiteral("emoji 🎉 and ümlaut") << QStringLiteral("emoji 🎉 and ümlaut");
    // A long title is not shortened: 2,000 characters go in and the same 2,000 come out.
    QTest::newRow("2,000 characters")
        << QString(2000, QLatin1Char('w')) << QString(2000, QLatin1Char('w'));
    // An argument ends at U+0000 and cannot hold a lone surrogate in UTF-8: both as the row draws
    // them, the replacement character. A surrogate pair is one character and stays.
    QTest::newRow("U+0000") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                            << QStringLiteral("a\uFFFDb");
    QTest::newRow("lone high surrogate")
        << QStringLiteral("x") + QChar(0xD83D) << QStringLiteral("x\uFFFD");
    QTest::newRow("lone low surrogate, then a pair")
        << QChar(0xDE00) + QStringLiteral("🎉") << QStringLiteral("\uFFFD🎉");
    QTest::newRow("reversed pair")
        << QString(QChar(0xDE00)) + QChar(0xD83D) << QStringLiteral("\uFFFD\uFFFD");
    // Every dollar doubles while the letters stay, so 1,000 '$' plus 1,000 'a' expect 2,000 '$'
    // plus 1,000 'a', 3,000 characters in all.
    QString dollars2000 = QString(1000, QLatin1Char('$')) + QString(1000, QLatin1Char('a'));
    QTest::newRow("2,000 characters with dollars")
        << dollars2000 << QString(2000, QLatin1Char('$')) + QString(1000, QLatin1Char('a'));
}

// The identifier is fixed and canonical, so only the title varies between rows. The list must have
// exactly four entries with the title last, never split at spaces or line breaks.
void TestTimerUnit::deliveryArgvCarriesTheTitleAsOneArgument()
{
    QFETCH(QString, title);
    QFETCH(QString, argument);
    const QString id = QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
    const QStringList argv = TimerUnit::deliveryArgv(QStringLiteral("/usr/bin/tollo"), id, title);
    QCOMPARE(argv,
        (QStringList {
            QStringLiteral("/usr/bin/tollo"), QStringLiteral("--deliver"), id, argument }));
    // What the delivery mode reads back from the argument's UTF-8 is the same text.
    QCOMPARE(QString::fromUtf8(argv.constLast().toUtf8()), argument);
    // The wait for the user, in a unit of its own, gets the same title.
    QCOMPARE(DeliveryUnit::argv(QStringLiteral("/usr/bin/tollo"), id, title),
        (QStringList { QStringLiteral("/usr/bin/tollo"), QStringLiteral("--deliver-and-wait"), id,
            argument }));
}

// The executable path gets the same dollar doubling as the title, so '/opt/$x/tollo' must come
// back as '/opt/$$x/tollo' in the first entry.
void TestTimerUnit::deliveryArgvEscapesTheExecutable()
{
    const QStringList argv = TimerUnit::deliveryArgv(QStringLiteral("/opt/$x/tollo"),
        QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"), QStringLiteral("t"));
    QCOMPARE(argv.constFirst(), QStringLiteral("/opt/$$x/tollo"));
}

// Only the upper-case, hyphenated 36-character form yields names. Lower case, braces, missing
// hyphens, a single non-hex digit, trailing text, paths, unit syntax and the empty string are all
// refused.
void TestTimerUnit::unitNamesComeOnlyFromCanonicalUuids_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("valid");
    QTest::newRow("canonical") << QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9") << true;
    QTest::newRow("lower case") << QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9") << false;
    QTest::newRow("braces") << QStringLiteral("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}") << false;
    QTest::newRow("no hyphens") << QStringLiteral("0F1E2D3C4B5A49788695A4B3C2D1E0F9") << false;
    // The store file accepts the nil UUID, so it must get a timer like any other.
    QTest::newRow("nil") << QStringLiteral("00000000-0000-0000-0000-000000000000") << true;
    QTest::newRow("nil with a non-hex digit")
        << QStringLiteral("00000000-0000-0000-0000-00000000000G") << false;
    QTest::newRow("trailing text")
        << QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9.x") << false;
    QTest::newRow("36 non-hex characters")
        << QStringLiteral("ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ") << false;
    QTest::newRow("path") << QStringLiteral("../../../../etc/systemd/user/x") << false;
    QTest::newRow("unit syntax") << QStringLiteral("a.service b") << false;
    QTest::newRow("empty") << QString() << false;
}

// Timer and service names must agree, either both present or both absent for the same identifier.
// When present they wrap it as tollo-<id>.timer and tollo-<id>.service.
void TestTimerUnit::unitNamesComeOnlyFromCanonicalUuids()
{
    QFETCH(QString, identifier);
    QFETCH(bool, valid);
    const auto timer = TimerUnit::timerName(identifier);
    const auto service = TimerUnit::serviceName(identifier);
    QCOMPARE(timer.has_value(), valid);
    QCOMPARE(service.has_value(), valid);
    if (valid) {
        QCOMPARE(*timer, QStringLiteral("tollo-%1.timer").arg(identifier));
        QCOMPARE(*service, QStringLiteral("tollo-%1.service").arg(identifier));
    }
}

void TestTimerUnit::timerNamesReadBack_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("ours") << QStringLiteral("tollo-0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9.timer")
                          << QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
    QTest::newRow("nil") << QStringLiteral("tollo-00000000-0000-0000-0000-000000000000.timer")
                         << QStringLiteral("00000000-0000-0000-0000-000000000000");
    QTest::newRow("service") << QStringLiteral("tollo-0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9.service")
                             << QString();
    QTest::newRow("foreign with our prefix") << QStringLiteral("tollo-foreign.timer") << QString();
    QTest::newRow("other prefix") << QStringLiteral(
        "other-0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9.timer")
                                  << QString();
    QTest::newRow("lower case") << QStringLiteral(
        "tollo-0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9.timer")
                                << QString();
    QTest::newRow("bare affixes") << QStringLiteral("tollo-.timer") << QString();
}

void TestTimerUnit::timerNamesReadBack()
{
    QFETCH(QString, unit);
    QFETCH(QString, identifier);
    // value_or turns the refused case into an empty QString, which the rows use to mean no
    // identifier.
    QCOMPARE(TimerUnit::identifierOfTimer(unit).value_or(QString()), identifier);
}

// Each row gives a Unix second and the calendar text expected in UTC. The daylight-saving rows are
// instants around Berlin's clock changes, where local formatting would shift them or merge them.
void TestTimerUnit::onCalendarIsWrittenInUtc_data()
{
    QTest::addColumn<qint64>("unixSecond");
    QTest::addColumn<QString>("calendar");
    QTest::newRow("epoch") << qint64(0) << QStringLiteral("1970-01-01 00:00:00 UTC");
    QTest::newRow("winter evening")
        << qint64(1797461100) << QStringLiteral("2026-12-16 22:45:00 UTC");
    // Berlin skips 02:00-03:00 that night; the first second after the change.
    QTest::newRow("after the spring change")
        << qint64(1774746000) << QStringLiteral("2026-03-29 01:00:00 UTC");
    // 02:30 local happens twice in Berlin that night; each instant keeps its own second.
    QTest::newRow("repeated hour, first")
        << qint64(1792888200) << QStringLiteral("2026-10-25 00:30:00 UTC");
    // This is 3,600 seconds after the row above, yet it is the same local 02:30, because the
    // clocks went back from UTC+2 to UTC+1. In UTC the two instants stay an hour apart.
    QTest::newRow("repeated hour, second")
        << qint64(1792891800) << QStringLiteral("2026-10-25 01:30:00 UTC");
    QTest::newRow("leap day") << qint64(1835481599) << QStringLiteral("2028-02-29 23:59:59 UTC");
    // 253402300799 is the last second of year 9999. One second later gives no calendar text, and
    // so does any negative second.
    QTest::newRow("last second systemd knows")
        << qint64(253402300799) << QStringLiteral("9999-12-31 23:59:59 UTC");
    QTest::newRow("after year 9999") << qint64(253402300800) << QString();
    QTest::newRow("before 1970") << qint64(-1) << QString();
}

void TestTimerUnit::onCalendarIsWrittenInUtc()
{
    QFETCH(qint64, unixSecond);
    QFETCH(QString, calendar);
    // An empty expected string stands for nullopt, through value_or.
    QCOMPARE(TimerUnit::onCalendarUtc(unixSecond).value_or(QString()), calendar);
}

QTEST_GUILESS_MAIN(TestTimerUnit)
#include "tst_timerunit.moc"
