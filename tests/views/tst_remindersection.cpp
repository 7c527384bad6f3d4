/*
 * Checks ReminderSection's header, rows, hover, animations and its agreement with the store. Each
 * section is grabbed into an image, and its pixels are read against the light palette. Host paints
 * the canvas color behind the sections, so any pixel not near that color counts as ink, and
 * inkBounds turns ink into rects to measure. Sections follow their StoreFixture store as the
 * fixture adds, removes or advances time, and the checks wait with QTRY for animations to end
 * before they measure. initTestCase registers the bundled font and forces the light mode, so sizes
 * and colors do not depend on the machine.
 */
#include "ViewChecks.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/Eyebrow.h"
#include "design/IconButton.h"
#include "support/StoreFixture.h"
#include "views/EyebrowButton.h"
#include "views/ReminderSection.h"

#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

namespace {

// 10:00:23.4 UTC, so offsets such as start + 1.5 fall between whole seconds.
const TimePoint start = utc(2026, 3, 10, 10, 0, 23, 400);
const Appearance light = Appearance::Light;

QColor canvas()
{
    return Corvane::canvas.resolve(light);
}

// A window on the canvas ground holding sections, as the main window's column does.
class Host : public QWidget
{
public:
    Host()
    {
        // The Window color together with autoFillBackground makes Host paint canvas under and
        // between the sections, the ground that isGround compares against.
        QPalette p = palette();
        p.setColor(QPalette::Window, canvas());
        setPalette(p);
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Sections are 24 apart, as in a column.
        layout->setSpacing(24);
    }
    void add(QWidget *w) { static_cast<QVBoxLayout *>(layout())->addWidget(w); }
    // Closes the column, shows it 400 wide and `height` high, and waits until it is on screen.
    bool present(int height)
    {
        // The stretch goes after every section so they keep their own heights at the top; present
        // must therefore be called once, after every add.
        static_cast<QVBoxLayout *>(layout())->addStretch(1);
        resize(400, height);
        show();
        return QTest::qWaitForWindowExposed(this);
    }
};

bool isGround(const QColor &c)
{
    // Ground means near canvas with a tolerance of 2, as near measures it.
    return near(c, canvas(), 2);
}

// Bounds of everything drawn in `area` that is not plain ground.
QRect inkBounds(const QImage &image, const QRect &area)
{
    // Each ink pixel is united into bounds, so an area with no ink returns a null rect, whose
    // isEmpty the tests use to prove plain ground.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isGround(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QPoint dotCentre(const ReminderSection &section, int row)
{
    // The dot sits one spacing plus half a dot before the button's left edge, at the row's
    // vertical centre; with the button's left edge at 370, a spacing of 14 and a dot of 6, x = 370
    // - 14 - 3 = 353.
    const QRect rect = section.rowRect(row);
    const QRect button = section.rowPainter().buttonRect(rect);
    return QPoint(
        button.left() - ReminderRow::spacing - ReminderRow::dotSize / 2, rect.center().y());
}

QList<QUuid> ids(const ReminderList &list)
{
    // Reduces a list to its ids, so the order of the lists can be compared without comparing dates
    // or texts.
    QList<QUuid> out;
    for (const Reminder &r : list)
        out.append(r.id());
    return out;
}

} // namespace

class ReminderSectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyUpcoming();
    void headerNumber_data();
    void headerNumber();
    void clearOnlyInSent();
    void rowGeometry();
    void hover_data();
    void hover();
    void passingToSentMovesTheMark();
    void clear();
    void removeWithdraws();
    void textCutToTwoLines();
    void textStopsBeforeTheSpacer_data();
    void textStopsBeforeTheSpacer();
    void ticksFollowTheClockBothWays_data();
    void ticksFollowTheClockBothWays();
};

void ReminderSectionTest::initTestCase()
{
    CorvaneFont::registerBundled();
    AppearanceState::instance().setMode(QStringLiteral("light"));
}

void ReminderSectionTest::emptyUpcoming()
{
    StoreFixture f(start);
    Host host;
    // The upcoming section is numbered 01 in its header; with an empty store its count reads "· 0"
    // and it has no clear button.
    auto *section = ReminderSection::upcoming(*f.store);
    host.add(section);
    QVERIFY(host.present(300));

    QCOMPARE(section->headerTexts(),
        QStringList(
            { QStringLiteral("01"), QStringLiteral("Upcoming"), QStringLiteral("\u00b7 0") }));
    QVERIFY(!section->clearButton());
    const int header = section->headerHeight();
    // The header is the eyebrow font's line height at size 8, rounded up, plus 8: with a line
    // height of 11.2 that gives 12 + 8 = 20.
    QCOMPARE(header, int(std::ceil(QFontMetricsF(Eyebrow::font(8)).height())) + 8);

    const QImage image = section->grab().toImage();
    // The rule is the header's last line, across the full width; the 8 lines above it at the
    // trailing end are ground.
    for (int x : { 0, 200, 399 })
        QVERIFY(
            near(image.pixelColor(x, header - 1), over(Corvane::line.resolve(light), canvas()), 3));
    QVERIFY(inkBounds(image, QRect(300, header - 9, 100, 8)).isEmpty());
    // The empty line: 18 of ground under the rule, then the text, then 18 more.
    const QRect text = section->emptyTextRect();
    QCOMPARE(text.top(), header + 18);
    QCOMPARE(section->height(), text.bottom() + 1 + 18);
    QVERIFY(inkBounds(image, QRect(0, header, 400, 18)).isEmpty());
    // All ink below the header must lie inside the empty text's rect and start within 3 of the
    // leading edge.
    const QRect drawn = inkBounds(image, QRect(0, header, 400, section->height() - header));
    QVERIFY(!drawn.isEmpty());
    QVERIFY(text.contains(drawn));
    QVERIFY(drawn.left() <= 3);
}

void ReminderSectionTest::headerNumber_data()
{
    // Indexes below 10 get a leading zero; larger ones are shown in full, so 12 stays 12 and 123
    // stays 123.
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << qint64(1) << QStringLiteral("01");
    QTest::newRow("2") << qint64(2) << QStringLiteral("02");
    QTest::newRow("12") << qint64(12) << QStringLiteral("12");
    QTest::newRow("123") << qint64(123) << QStringLiteral("123");
}

void ReminderSectionTest::headerNumber()
{
    QFETCH(qint64, index);
    QFETCH(QString, shown);
    StoreFixture f(start);
    ReminderSection section(*f.store, index, QStringLiteral("Upcoming"), false);
    // Three items give the count "· 3" in the header's third text.
    section.setItems({ Reminder(QStringLiteral("a"), start + 10),
        Reminder(QStringLiteral("b"), start + 20), Reminder(QStringLiteral("c"), start + 30) });
    QCOMPARE(section.headerTexts().at(0), shown);
    QCOMPARE(section.headerTexts().at(2), QStringLiteral("\u00b7 3"));
}

void ReminderSectionTest::clearOnlyInSent()
{
    StoreFixture f(start);
    Host host;
    auto *sent = ReminderSection::sent(*f.store);
    host.add(sent);
    QVERIFY(host.present(300));
    QVERIFY(sent->clearButton());
    QVERIFY(sent->clearButton()->isVisible());
    // The clear button ends at the section's right edge, and its bottom lies above the 8 lines of
    // ground before the rule.
    QCOMPARE(sent->clearButton()->geometry().right(), sent->width() - 1);
    QVERIFY(sent->clearButton()->geometry().bottom() < sent->headerHeight() - 8);
    QCOMPARE(sent->clearButton()->accessibleName(), QStringLiteral("Clear"));
    QCOMPARE(sent->headerTexts().at(1), QStringLiteral("Sent"));
}

void ReminderSectionTest::rowGeometry()
{
    StoreFixture f(start);
    // The only reminder, 600 s ahead, is the next one, so its row carries the alert dot checked
    // below.
    f.store->add(QStringLiteral("Tea"), start + 600);
    Host host;
    auto *section = ReminderSection::upcoming(*f.store);
    host.add(section);
    QVERIFY(host.present(400));

    const QRect row = section->rowRect(0);
    // The row starts right under the header, spans the full 400, has the height of one line of
    // text, and the section ends with it.
    QCOMPARE(row.top(), section->headerHeight());
    QCOMPARE(row.width(), 400);
    QCOMPARE(row.height(), section->rowPainter().height(1));
    QCOMPARE(section->height(), row.bottom() + 1);

    const QImage image = section->grab().toImage();
    // Bottom rule inside the row.
    QVERIFY(
        near(image.pixelColor(200, row.bottom()), over(Corvane::line.resolve(light), canvas()), 3));
    // Paddings: 10 above and below the content, 6 at the leading side.
    const QRect content = inkBounds(image, row.adjusted(0, 0, 0, -1));
    QVERIFY2(content.top() >= row.top() + 10, qPrintable(QString::number(content.top())));
    QVERIFY(content.bottom() <= row.bottom() - 1 - 10);
    QVERIFY2(
        content.left() >= 6 && content.left() <= 9, qPrintable(QString::number(content.left())));
    // The text column starts after the 84-wide time column and 14 of spacing (less a pixel of
    // antialiasing). A 12-hour time at 30 points fills the time column to its edge, its narrow
    // space from a fallback face, so look from a few points into the spacing.
    const QRect text = inkBounds(image, QRect(96, row.top(), 300, row.height() - 1));
    QVERIFY2(text.left() >= 6 + 84 + 14 - 1 && text.left() <= 6 + 84 + 14 + 3,
        qPrintable(QString::number(text.left())));
    // The next-mark: a 6 by 6 alert dot, 14 before the remove button's place.
    QVERIFY(near(image.pixelColor(dotCentre(*section, 0)), Corvane::alert.resolve(light), 8));
    const QRect button = section->rowPainter().buttonRect(row);
    // The button ends at 400 - 6 - 1 = 393, inside the trailing padding of 6.
    QCOMPARE(button.right(), 400 - 6 - 1);
    QVERIFY(qAbs(button.center().y() - row.center().y()) <= 1);
}

void ReminderSectionTest::hover_data()
{
    QTest::addColumn<int>("x");
    QTest::newRow("over the time") << 30;
    QTest::newRow("empty middle") << 250;
    QTest::newRow("trailing padding") << 397;
}

void ReminderSectionTest::hover()
{
    QFETCH(int, x);
    StoreFixture f(start);
    f.store->add(QStringLiteral("Tea"), start + 600);
    f.store->add(QStringLiteral("Milk"), start + 900);
    Host host;
    auto *section = ReminderSection::upcoming(*f.store);
    host.add(section);
    QVERIFY(host.present(400));

    const QRect row = section->rowRect(1);
    // Four lines into row 1 at x 250, where only the row's background is drawn, so its color shows
    // whether the row is hovered.
    const QPoint probe(250, row.top() + 4);
    const QColor surface = over(Corvane::surface.resolve(light), canvas());
    QVERIFY(near(section->grab().toImage().pixelColor(probe), canvas(), 1));
    QVERIFY(!section->removeButton()->isVisible());

    QTest::mouseMove(section, QPoint(x, row.center().y()));
    // Hover reaches the section through events, so QTRY waits for it.
    QTRY_COMPARE(section->hoveredRow(), 1);
    QVERIFY(section->removeButton()->isVisible());
    // The remove button is placed over the hovered row's button rect.
    QCOMPARE(section->removeButton()->geometry(), section->rowPainter().buttonRect(row));
    QCOMPARE(section->removeButton()->toolTip(), QStringLiteral("Cancel reminder"));
    QVERIFY(near(section->grab().toImage().pixelColor(probe), surface, 1));
    // The other row stays clear.
    QVERIFY(near(
        section->grab().toImage().pixelColor(250, section->rowRect(0).top() + 4), canvas(), 1));

    // Onto the header: both go at once.
    QTest::mouseMove(section, QPoint(x, 2));
    QTRY_COMPARE(section->hoveredRow(), -1);
    QVERIFY(!section->removeButton()->isVisible());
    QVERIFY(near(section->grab().toImage().pixelColor(probe), canvas(), 1));
}

void ReminderSectionTest::passingToSentMovesTheMark()
{
    StoreFixture f(start);
    // Due at start + 1.5, so the first advance to start + 1 leaves it upcoming and the second, to
    // start + 2, sends it.
    f.store->add(QStringLiteral("First"), start + 1.5);
    f.store->add(QStringLiteral("Second"), start + 100);
    f.store->add(QStringLiteral("Third"), start + 200);
    const ReminderList all = f.store->reminders();
    Host host;
    auto *upcoming = ReminderSection::upcoming(*f.store);
    auto *sent = ReminderSection::sent(*f.store);
    host.add(upcoming);
    host.add(sent);
    sent->hide(); // the content view shows it once something is sent
    QVERIFY(host.present(700));
    QCOMPARE(upcoming->items().size(), 3);
    QVERIFY(near(upcoming->grab().toImage().pixelColor(dotCentre(*upcoming, 0)),
        Corvane::alert.resolve(light), 8));

    f.advance(1);
    QVERIFY(!upcoming->isAnimating());
    f.advance(1);
    QCOMPARE(ids(upcoming->items()), QList<QUuid>({ all.at(1).id(), all.at(2).id() }));
    QCOMPARE(ids(sent->items()), QList<QUuid>({ all.at(0).id() }));
    // Upcoming animates the row it lost. Sent got its first item while hidden, which does not
    // animate.
    QVERIFY(upcoming->isAnimating());
    // A section shown for the first time does not animate its first items.
    QVERIFY(!sent->isAnimating());
    sent->show();
    QTRY_VERIFY(!upcoming->isAnimating());

    const QImage up = upcoming->grab().toImage();
    // The dot moves to the new first row, and the old second row's dot place stays ground.
    QVERIFY(near(up.pixelColor(dotCentre(*upcoming, 0)), Corvane::alert.resolve(light), 8));
    QVERIFY(!near(up.pixelColor(dotCentre(*upcoming, 1)), Corvane::alert.resolve(light), 40));
    QVERIFY(isGround(up.pixelColor(dotCentre(*upcoming, 1))));
    const QImage done = sent->grab().toImage();
    QVERIFY(isGround(done.pixelColor(dotCentre(*sent, 0))));
    // Sent rows are drawn at half opacity: their rule is half as strong.
    QVERIFY(near(done.pixelColor(200, sent->rowRect(0).bottom()),
        over(QColor(0, 0, 0, qRound(255 * 0.10 * 0.5)), canvas()), 2));

    // A tick that changes neither list animates nothing.
    f.advance(1);
    QVERIFY(!upcoming->isAnimating());
    QVERIFY(!sent->isAnimating());
}

void ReminderSectionTest::clear()
{
    StoreFixture f(start);
    // After advance(2), Old (due at start + 1) is sent and Later (due at start + 500) is still
    // upcoming.
    f.store->add(QStringLiteral("Old"), start + 1);
    f.store->add(QStringLiteral("Later"), start + 500);
    f.advance(2);
    Host host;
    auto *sent = ReminderSection::sent(*f.store);
    host.add(sent);
    QVERIFY(host.present(300));
    QCOMPARE(sent->items().size(), 1);
    QCOMPARE(sent->headerTexts().at(2), QStringLiteral("\u00b7 1"));
    // Clearing empties sent and keeps Later, and it leaves the center's removed list empty, while
    // removing a row fills that list.
    QTest::mouseClick(sent->clearButton(), Qt::LeftButton);
    QVERIFY(f.store->sent().isEmpty());
    QVERIFY(sent->items().isEmpty());
    QCOMPARE(f.store->reminders().size(), 1);
    QVERIFY(f.center.removed().isEmpty());
}

void ReminderSectionTest::removeWithdraws()
{
    StoreFixture f(start);
    for (int i = 0; i < 3; ++i)
        f.store->add(QStringLiteral("Item %1").arg(i), start + 100 * (i + 1));
    const Reminder middle = f.store->reminders().at(1);
    Host host;
    auto *section = ReminderSection::upcoming(*f.store);
    host.add(section);
    QVERIFY(host.present(500));
    const int before = section->height();
    const QRect row = section->rowRect(1);

    // The remove button shows only over a hovered row, so the pointer is moved there first.
    QTest::mouseMove(section, QPoint(250, row.center().y()));
    QTRY_COMPARE(section->hoveredRow(), 1);
    QTest::mouseClick(section->removeButton(), Qt::LeftButton);
    QCOMPARE(f.store->reminders().size(), 2);
    QVERIFY(!f.store->reminders().contains(middle));
    // The center is told to withdraw exactly the removed reminder's id.
    QCOMPARE(f.center.removed(), QStringList({ middle.idText() }));
    QVERIFY(section->isAnimating());
    QTRY_VERIFY(!section->isAnimating());
    // Once the animation ends, the section is one row shorter, and the old third row takes row 1's
    // place.
    QCOMPARE(section->height(), before - row.height());
    QCOMPARE(section->rowRect(1).top(), row.top());
}

void ReminderSectionTest::textCutToTwoLines()
{
    StoreFixture f(start);
    Host host;
    auto *section = new ReminderSection(*f.store, 1, QStringLiteral("Upcoming"), false);
    host.add(section);
    QVERIFY(host.present(600));
    const QString longText = QStringLiteral("word ").repeated(60).trimmed();
    // One line, two lines from a newline, four lines, and sixty words that wrap: at most two lines
    // each, as the expected heights say.
    section->setItems({ Reminder(QStringLiteral("x"), start + 10),
        Reminder(QStringLiteral("one\ntwo"), start + 20),
        Reminder(QStringLiteral("one\ntwo\nthree\nfour"), start + 30),
        Reminder(longText, start + 40) });
    const ReminderRow &painter = section->rowPainter();
    const QList<int> expectedLines = { 1, 2, 2, 2 };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(section->rowRect(i).height(), painter.height(expectedLines.at(i)));

    // Three or more lines are drawn as two: the text column of the four-line row covers the
    // same lines as the two-line one.
    QTRY_VERIFY(!section->isAnimating());
    const QImage image = section->grab().toImage();
    const auto textBand = [&](int row) {
        const QRect r = section->rowRect(row);
        // The text column starts at 6 + 84 + 14 = 104; the probe is 200 wide and leaves out the
        // rule.
        const QRect ink = inkBounds(image, QRect(104, r.top(), 200, r.height() - 1));
        return QPair<int, int>(ink.top() - r.top(), ink.bottom() - r.top());
    };
    QCOMPARE(textBand(2), textBand(1));
    // Two lines of text cover a taller band than one.
    QVERIFY(textBand(1).second - textBand(1).first > textBand(0).second - textBand(0).first);

    // The line count follows the width: a medium text wraps in a narrow row only.
    const QString medium = QStringLiteral("word ").repeated(8).trimmed();
    const qreal advance = painter.textAdvance(medium);
    // Eight words need two lines at 260 wide but one at 900. With the second argument true, even
    // "x" counts as two lines.
    QCOMPARE(painter.lineCount(advance, false, 260, false), 2);
    QCOMPARE(painter.lineCount(advance, false, 900, false), 1);
    QCOMPARE(painter.lineCount(painter.textAdvance(QStringLiteral("x")), true, 900, false), 2);
}

void ReminderSectionTest::textStopsBeforeTheSpacer_data()
{
    QTest::addColumn<bool>("next");
    QTest::newRow("next row, before the dot") << true;
    QTest::newRow("other row, before the button") << false;
}

void ReminderSectionTest::textStopsBeforeTheSpacer()
{
    QFETCH(bool, next);
    StoreFixture f(start);
    Host host;
    auto *section = new ReminderSection(*f.store, 1, QStringLiteral("Upcoming"), false);
    host.add(section);
    QVERIFY(host.present(400));
    // Breaks anywhere, so both lines run to the end of the text column.
    const QString longText = QStringLiteral("W").repeated(200);
    section->setItems({ Reminder(longText, start + 10), Reminder(longText, start + 20) });
    QTRY_VERIFY(!section->isAnimating());
    // Row 0 is the next reminder and ends in the dot; row 1 ends in the button's place.
    const int index = next ? 0 : 1;
    const QRect row = section->rowRect(index);
    // The text column, then 14 of spacing, the flexible spacer, 14 more, then the dot or the
    // button.
    const int end = next ? dotCentre(*section, index).x() - ReminderRow::dotSize / 2
                         : section->rowPainter().buttonRect(row).left();
    const QImage image = section->grab().toImage();
    const QRect text = inkBounds(image, QRect(104, row.top(), end - 104, row.height() - 1));
    // The text must end more than two spacings before end, but at most 16 pixels earlier: with end
    // at 360, its right edge lies between 316 and 331.
    QVERIFY2(text.right() < end - 2 * ReminderRow::spacing,
        qPrintable(QStringLiteral("%1 vs %2").arg(text.right()).arg(end)));
    QVERIFY(text.right() >= end - 2 * ReminderRow::spacing - 16);
}

void ReminderSectionTest::ticksFollowTheClockBothWays_data()
{
    // Each step sets the wall clock to start + the given seconds, then the store ticks.
    QTest::addColumn<QList<double>>("steps");
    // The reminders are due at start + 10 and start + 20, so these steps move them across the
    // boundary in both directions, to times a day back and among times between the two.
    QTest::newRow("forwards past both") << QList<double> { 5, 15, 25 };
    QTest::newRow("back over one") << QList<double> { 25, 15 };
    QTest::newRow("back before both") << QList<double> { 25, 1 };
    QTest::newRow("back and forth") << QList<double> { 25, 1, 15, 3, 30 };
    QTest::newRow("back within the same lists") << QList<double> { 25, 22, 21 };
    QTest::newRow("a day back") << QList<double> { 25, -86400, 12 };
}

void ReminderSectionTest::ticksFollowTheClockBothWays()
{
    QFETCH(QList<double>, steps);
    StoreFixture f(start);
    f.store->add(QStringLiteral("First"), start + 10);
    f.store->add(QStringLiteral("Second"), start + 20);
    Host host;
    auto *upcoming = ReminderSection::upcoming(*f.store);
    auto *sent = ReminderSection::sent(*f.store);
    host.add(upcoming);
    host.add(sent);
    QVERIFY(host.present(600));
    for (const double step : steps) {
        // After each tick both sections must list exactly the store's upcoming and sent ids, in
        // the store's order, and the header must show the upcoming count.
        f.clock->set(start + step);
        f.store->tick();
        QCOMPARE(ids(upcoming->items()), ids(f.store->upcoming()));
        QCOMPARE(ids(sent->items()), ids(f.store->sent()));
        QCOMPARE(upcoming->headerTexts().at(2),
            QStringLiteral("\u00b7 %1").arg(f.store->upcoming().size()));
    }
}

QTEST_MAIN(ReminderSectionTest)
#include "tst_remindersection.moc"
