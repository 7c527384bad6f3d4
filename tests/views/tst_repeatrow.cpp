/*
 * Checks how a repeat rule reaches the user: the words RepeatText derives from a rule string and
 * from a button's choice and interval, the mark and rule a ReminderRow paints after its countdown,
 * and the text ReminderSpeech adds for screen readers. The pixel test uses paintRow to paint the
 * same reminder into fixed-size images with and without a rule, then uses differingColumns to find
 * the columns that changed. All painting uses the light appearance, so initTestCase must register
 * the fonts and set light mode before any test paints.
 */
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "views/ReminderRow.h"
#include "views/ReminderSpeech.h"
#include "views/RepeatText.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Qt::StringLiterals;

// Lets RepeatChoice serve as a QTest data column and be read back with QFETCH in buttonWords.
Q_DECLARE_METATYPE(RepeatChoice)

namespace {

const TimePoint kNow = TimePoints::fromUnixSeconds(1797580800.0); // 2026-12-18 08:00 UTC
// Every painted row uses this 400 by 64 rectangle at the origin, so all images from paintRow have
// the same size and can be compared pixel by pixel.
const QRect kRow(0, 0, 400, 64);

// Fills a fresh image with the light canvas colour, then paints the row over it. now and wallNow
// are both kNow, and the time context is UTC with an en_US locale, so the countdown text is fixed
// and the image depends only on the reminder and on sent.
QImage paintRow(const Reminder &reminder, bool sent = false)
{
    QImage image(kRow.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Corvane::canvas.resolve(Appearance::Light));
    QPainter painter(&image);
    const ReminderRow row;
    ReminderRow::Content content;
    content.reminder = &reminder;
    content.sent = sent;
    content.now = kNow;
    content.wallNow = kNow;
    row.paint(painter, kRow, content, TimeContext { "UTC"_ba, "en_US"_ba }, Appearance::Light);
    return image;
}

// The columns in which any pixel differs between the two images.
QPair<int, int> differingColumns(const QImage &a, const QImage &b)
{
    // Both stay -1 when the images are equal. Only a's size bounds the loops, so b must be at
    // least as large as a.
    int first = -1;
    int last = -1;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                // One differing pixel is enough to mark a column, so the scan moves on to the next
                // x. last ends on the rightmost marked column: differences in columns 150 and 230
                // give {150, 230}.
                break;
            }
    return { first, last };
}

} // namespace

class RepeatRowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void words_data();
    void words();
    void buttonWords_data();
    void buttonWords();
    void repeatingRowShowsTheMarkAndTheRuleAfterTheCountdown();
    void screenReadersHearTheRule();
};

void RepeatRowTest::initTestCase()
{
    // Fonts and light mode must be in place before the first paint, or glyph shapes and ink
    // colours would differ from what the pixel checks expect.
    CorvaneFont::registerBundled();
    AppearanceState::instance().setMode(u"light"_s);
}

// A plain frequency gives its phrase even with BYHOUR parts or a fallback day list. An INTERVAL
// above 1 gives a count, as in "Every 3 weeks". The two monthly rules the phrase does not cover
// fall back to "Repeats".
void RepeatRowTest::words_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("words");
    QTest::newRow("daily") << u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << u"Every day"_s;
    QTest::newRow("weekdays")
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=45;BYSECOND=0"_s
        << u"Every weekday"_s;
    QTest::newRow("weekly") << u"FREQ=WEEKLY;BYDAY=TH"_s << u"Every week"_s;
    QTest::newRow("month end") << u"FREQ=MONTHLY;BYMONTHDAY=31,-1;BYSETPOS=1"_s << u"Every month"_s;
    QTest::newRow("yearly") << u"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29,-1;BYSETPOS=1"_s
                            << u"Every year"_s;
    QTest::newRow("every other day")
        << u"FREQ=DAILY;INTERVAL=2;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << u"Every 2 days"_s;
    QTest::newRow("every 2 weeks") << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO"_s << u"Every 2 weeks"_s;
    QTest::newRow("every 3 weeks, no day named")
        << u"FREQ=WEEKLY;INTERVAL=3"_s << u"Every 3 weeks"_s;
    QTest::newRow("second Monday, written elsewhere")
        << u"FREQ=MONTHLY;BYDAY=2MO"_s << u"Repeats"_s;
    QTest::newRow("every 3 months, written elsewhere")
        << u"FREQ=MONTHLY;INTERVAL=3"_s << u"Repeats"_s;
}

void RepeatRowTest::words()
{
    QFETCH(QString, rule);
    QFETCH(QString, words);
    QCOMPARE(RepeatText::forRule(rule), words);
}

// An interval of 1 gives a single word. Larger intervals give a count, and weeks are shortened to
// "wks", so Weekly with 12 reads "Every 12 wks".
void RepeatRowTest::buttonWords_data()
{
    QTest::addColumn<RepeatChoice>("choice");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("words");
    QTest::newRow("daily") << RepeatChoice::Daily << 1 << u"Daily"_s;
    QTest::newRow("every other day") << RepeatChoice::Daily << 2 << u"Every 2 days"_s;
    QTest::newRow("weekly") << RepeatChoice::Weekly << 1 << u"Weekly"_s;
    QTest::newRow("every 12 weeks") << RepeatChoice::Weekly << 12 << u"Every 12 wks"_s;
}

void RepeatRowTest::buttonWords()
{
    QFETCH(RepeatChoice, choice);
    QFETCH(int, interval);
    QFETCH(QString, words);
    QCOMPARE(RepeatText::shortForRepeat(Repeat { choice, interval }), words);
}

void RepeatRowTest::repeatingRowShowsTheMarkAndTheRuleAfterTheCountdown()
{
    // All three reminders share id, text and this date, one hour after kNow. So the countdown text
    // is the same in every image, and only the rule can change the painted pixels.
    const TimePoint date = kNow + 3600;
    const Reminder once(QUuid::createUuid(), u"Stand-up"_s, date);
    const Reminder daily(
        once.id(), once.text(), date, u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s, "UTC"_ba);
    const Reminder weekdays(once.id(), once.text(), date,
        u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s, "UTC"_ba);

    const QImage plain = paintRow(once);
    const QImage marked = paintRow(daily);
    // Only the status line differs, and only after the countdown ("IN 1 H 0 MIN").
    const auto [first, last] = differingColumns(plain, marked);
    // The first changed column must lie right of the side padding, the time column and the gap
    // after it. That puts the change in the text area, never in the time column.
    QVERIFY(first > ReminderRow::paddingSide + ReminderRow::timeColumnWidth + ReminderRow::spacing);
    // The change must span more than 20 columns, not just a few stray pixels.
    QVERIFY(last > first + 20);
    // The upper half of the row holds the text line, and every pixel there must be identical in
    // both images.
    for (int y = 0; y < kRow.height() / 2; ++y)
        for (int x = 0; x < kRow.width(); ++x)
            QVERIFY2(plain.pixel(x, y) == marked.pixel(x, y), "the text line changed");
    // In the quiet ink of the row's labels.
    QColor darkest(255, 255, 255);
    // With antialiasing, the darkest pixel of the changed lower region is the one nearest to the
    // ink's full strength.
    for (int x = first; x <= last; ++x)
        for (int y = kRow.height() / 2; y < kRow.height(); ++y)
            if (marked.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = marked.pixelColor(x, y);
    const QColor whisper = Corvane::inkWhisper.resolve(Appearance::Light);
    const QColor canvas = Corvane::canvas.resolve(Appearance::Light);
    const qreal a = whisper.alphaF();
    // inkWhisper may be translucent, so the expected lightness is its blend over the canvas. With
    // alpha 0.5, ink lightness 40 and canvas lightness 250, expected = round(20 + 125) = 145.
    const int expected = qRound(whisper.lightness() * a + canvas.lightness() * (1 - a));
    QVERIFY2(qAbs(darkest.lightness() - expected) <= 16, qPrintable(darkest.name()));
    // Other words, other pixels.
    QVERIFY(paintRow(weekdays) != marked);
}

void RepeatRowTest::screenReadersHearTheRule()
{
    const TimePoint date = kNow + 3600;
    const Reminder once(QUuid::createUuid(), u"Stand-up"_s, date);
    const Reminder weekdays(once.id(), once.text(), date,
        u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s, "UTC"_ba);
    const TimeContext context { "UTC"_ba, "en_US"_ba };
    // The spoken name with a rule must be exactly the plain name followed by ", Every weekday".
    // That is the same phrase RepeatText gives for this rule.
    const QString plain = ReminderSpeech::name({ &once, false, false, kNow, kNow }, context);
    QCOMPARE(ReminderSpeech::name({ &weekdays, false, false, kNow, kNow }, context),
        plain + u", Every weekday"_s);
}

QTEST_MAIN(RepeatRowTest)
#include "tst_repeatrow.moc"
