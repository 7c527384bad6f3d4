/*
 * Drives SectionRows directly, with a ReminderRow as its only source of row heights. The first
 * test checks layout and hit testing. The second checks that a change made with animation leaves
 * ghosts and lagging shown positions until finished is emitted. The third checks that a change
 * without animation shows its final state at once. Each test calls setMetrics before setItems, so
 * the top offset and the empty-state height are known when rows are placed.
 */
#include "design/CorvaneFont.h"
#include "views/ReminderRow.h"
#include "views/SectionRows.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

// The row model on its own: no widget, only the measurements of a row painter.
class SectionRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CorvaneFont::registerBundled(); }
    void layoutAndLookup();
    void changeAnimatesAndSettles();
    void withoutAnimationSettlesAtOnce();
};

namespace {
// Rows start at y = top, and an empty list is top + emptyHeight tall.
constexpr int top = 20;
constexpr int emptyHeight = 70;
constexpr int width = 400;
} // namespace

void SectionRowsTest::layoutAndLookup()
{
    const ReminderRow painter;
    SectionRows rows(painter, false);
    rows.setMetrics(top, emptyHeight);
    // With no items the target is the top plus the empty-state height: 20 + 70 = 90.
    QCOMPARE(rows.targetHeight(), top + emptyHeight);
    const ReminderList list { Reminder(QStringLiteral("a"), 10),
        Reminder(QStringLiteral("b"), 20) };
    QVERIFY(rows.setItems(list, width, false));
    QVERIFY(!rows.setItems(list, width, false)); // an equal list changes nothing
    // Single-letter texts take one line at width 400, so each row is painter.height(1) tall and
    // the rows stack: row 0 at 20, row 1 at 20 + h.
    const int h = painter.height(1);
    QCOMPARE(rows.rows().at(0).y, top);
    QCOMPARE(rows.rows().at(1).y, top + h);
    QCOMPARE(rows.targetHeight(), top + 2 * h);
    QCOMPARE(rows.heightForWidth(width), top + 2 * h);
    // Each row covers a half-open range. The pixel just above top and the pixel at top + 2h both
    // hit no row, and rowAt returns -1 for them.
    QCOMPARE(rows.rowAt(QPoint(5, top - 1), width), -1);
    QCOMPARE(rows.rowAt(QPoint(5, top), width), 0);
    QCOMPARE(rows.rowAt(QPoint(5, top + h), width), 1);
    QCOMPARE(rows.rowAt(QPoint(5, top + 2 * h), width), -1);
    // Only the first row of this section is next. The SectionRows built below with true never
    // marks row 0 as next.
    QVERIFY(rows.isNext(0));
    QVERIFY(!rows.isNext(1));
    QCOMPARE(rows.indexOf(list.at(1).id()), 1);

    SectionRows sent(painter, true);
    QVERIFY(!sent.isNext(0));
}

void SectionRowsTest::changeAnimatesAndSettles()
{
    const ReminderRow painter;
    SectionRows rows(painter, false);
    rows.setMetrics(top, emptyHeight);
    const Reminder a(QStringLiteral("a"), 10);
    const Reminder b(QStringLiteral("b"), 20);
    QVERIFY(rows.setItems({ a, b }, width, false));
    const int h = painter.height(1);

    QSignalSpy finished(&rows, &SectionRows::finished);
    // `a` leaves: it fades out where it was while `b` moves up and the list shrinks.
    QVERIFY(rows.setItems({ b }, width, true));
    QVERIFY(rows.isAnimating());
    QCOMPARE(rows.ghosts().size(), 1);
    QCOMPARE(rows.ghosts().first().reminder, a);
    // The ghost keeps the next flag that a had as the first row.
    QVERIFY(rows.ghosts().first().next);
    // The layout target is already final, with the first row at top. The shown position and shown
    // height still lag behind until the animation ends.
    QCOMPARE(rows.rows().first().y, top);
    QVERIFY(rows.shownY(rows.rows().first()) > top);
    QVERIFY(rows.shownHeight() > top + h);

    // Waits up to two seconds for the animation to emit finished.
    QVERIFY(finished.wait(2000));
    QVERIFY(!rows.isAnimating());
    QVERIFY(rows.ghosts().isEmpty());
    QCOMPARE(rows.shownY(rows.rows().first()), qreal(top));
    QCOMPARE(rows.shownHeight(), qreal(top + h));
    // While a row is present, the empty-state line is fully hidden.
    QCOMPARE(rows.shownEmptyOpacity(), 0.0);

    // The last row leaves: the empty-state line fades in.
    QVERIFY(rows.setItems({}, width, true));
    // Just after the last row leaves, the empty-state line has not yet faded halfway in.
    QVERIFY(rows.shownEmptyOpacity() < 0.5);
    QVERIFY(finished.wait(2000));
    QCOMPARE(rows.shownEmptyOpacity(), 1.0);
    QCOMPARE(rows.shownHeight(), qreal(top + emptyHeight));
}

void SectionRowsTest::withoutAnimationSettlesAtOnce()
{
    const ReminderRow painter;
    SectionRows rows(painter, false);
    rows.setMetrics(top, emptyHeight);
    QVERIFY(rows.setItems({ Reminder(QStringLiteral("a"), 10) }, width, false));
    QVERIFY(!rows.isAnimating());
    QVERIFY(rows.ghosts().isEmpty());
    // With animation off, the shown opacity and the shown height equal their targets without any
    // waiting.
    QCOMPARE(rows.shownOpacity(rows.rows().first()), 1.0);
    QCOMPARE(rows.shownHeight(), qreal(rows.targetHeight()));
}

QTEST_MAIN(SectionRowsTest)
#include "tst_sectionrows.moc"
