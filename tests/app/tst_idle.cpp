#include "app/CaretBlinkLimit.h"
#include "app/MainWindow.h"
#include "design/AppearanceState.h"
#include "design/CorvaneFont.h"
#include "design/Resources.h"
#include "support/StoreFixture.h"
#include "views/ComposerField.h"
#include "views/ReminderSection.h"

#include <algorithm>
#include <QApplication>
#include <QDateTimeEdit>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records every paint and layout request of the application's widgets.
class PaintLog : public QObject
{
public:
    struct Paint
    {
        QString widget;
        QRect rect;
    };

    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    void clear()
    {
        paints.clear();
        layouts.clear();
    }
    QStringList painted() const
    {
        QStringList names;
        for (const Paint &p : paints)
            names << p.widget;
        return names;
    }

    QList<Paint> paints;
    QStringList layouts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        const QString name = QString::fromLatin1(watched->metaObject()->className()) + u'/'
            + watched->objectName();
        if (event->type() == QEvent::Paint)
            paints.append({ name, static_cast<QPaintEvent *>(event)->rect() });
        else if (event->type() == QEvent::LayoutRequest)
            layouts << name;
        return false;
    }
};

} // namespace

class IdleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(CorvaneFont::registerBundled(Resources::directory()) > 0);
        AppearanceState::instance().setSystemAppearance(Appearance::Light);
    }

    void cleanup() { QGuiApplication::styleHints()->setCursorFlashTime(-1); }

    // Within a minute the clock's text and every countdown stay the same: a tick must neither
    // paint nor lay anything out. The minute's first tick repaints the clock.
    void tickWithinMinutePaintsNothing_data()
    {
        QTest::addColumn<int>("reminders");
        QTest::newRow("no reminders") << 0;
        QTest::newRow("three reminders") << 3;
        QTest::newRow("1,000 reminders") << 1000;
    }

    void tickWithinMinutePaintsNothing()
    {
        QFETCH(int, reminders);
        // No blinking caret in this one.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5, 0), Qt::UTC)));
        // Each countdown next changes half a second before the clock's minute ends.
        for (int i = 0; i < reminders; ++i)
            f.store->add(u"Reminder %1"_s.arg(i), f.store->now() + 3 * 3600 + 600 * i + 59.5);
        MainWindow window(*f.store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Long lists are measured a chunk per turn after the first frame, and the last chunk
        // lays the section out once more: the quiet minute starts after that.
        const auto sections = window.findChildren<ReminderSection *>();
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(sections.begin(), sections.end(),
                                     [](const ReminderSection *s) { return s->allRowsMeasured(); }),
            30000);
        QTest::qWait(20);

        PaintLog log;
        for (int second = 1; second < 60; ++second) {
            f.advance(1);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCOMPARE(log.painted(), QStringList());
        QCOMPARE(log.layouts, QStringList());

        f.advance(1);
        QTRY_VERIFY(log.painted().contains(u"DisplayLabel/clockTime"_s));
        if (reminders > 0)
            QTRY_VERIFY(log.painted().contains(u"ReminderSection/upcomingSection"_s));
    }

    // A row is repainted on the tick its countdown or day label changes, and only then.
    void rowRepaintsWhenItsTextChanges_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QList<bool>>("repaints");
        // Under a minute the countdown moves every second.
        QTest::newRow("seconds countdown")
            << QTime(9, 5, 10) << 30.5 << QList<bool> { true, true, true };
        QTest::newRow("minutes countdown")
            << QTime(9, 5, 10) << 3600.0 + 2.5 << QList<bool> { false, false, true, false };
        // A sent row shows no countdown; its day label turns at midnight.
        QTest::newRow("sent row at midnight")
            << QTime(23, 59, 58) << -30.0 << QList<bool> { false, true, false };
    }

    void rowRepaintsWhenItsTextChanges()
    {
        QFETCH(QTime, start);
        QFETCH(double, offset);
        QFETCH(QList<bool>, repaints);
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), start, Qt::UTC)));
        const bool sent = offset < 0;
        if (sent) {
            f.clock->advance(offset);
            f.store->add(u"Earlier"_s, f.clock->now() + 1);
            f.clock->advance(-offset);
            f.store->tick();
        } else {
            f.store->add(u"Later"_s, f.store->now() + offset);
        }
        MainWindow window(*f.store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString section
            = sent ? u"ReminderSection/sentSection"_s : u"ReminderSection/upcomingSection"_s;
        QTRY_VERIFY(window.findChild<QWidget *>(section.section(u'/', 1))->isVisible());
        QTest::qWait(20);

        PaintLog log;
        for (qsizetype tick = 0; tick < repaints.size(); ++tick) {
            log.clear();
            f.advance(1);
            QCoreApplication::processEvents();
            QCOMPARE(log.painted().contains(section), repaints.at(tick));
        }
    }

    // The date field's minimum moves once a minute at rest, but is exact to the second as soon
    // as the user acts on the field, so stepping a clamped value starts from now.
    void dateFieldMinimumCatchesUpBeforeInput()
    {
        StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5, 0), Qt::UTC)));
        MainWindow window(*f.store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *date = window.findChild<QDateTimeEdit *>(u"composerDate"_s);
        const auto minimum = [date] {
            return TimePoints::fromUnixSeconds(
                double(date->minimumDateTime().toMSecsSinceEpoch()) / 1000.0);
        };
        f.advance(20.25);
        QVERIFY(minimum() < f.store->now() - 20);
        QTest::keyClick(date, Qt::Key_Up);
        QCOMPARE(minimum(), f.store->now());
        f.advance(61);
        QCOMPARE(minimum(), f.store->now());
    }

    void caretBlinkPaintsOnlyTheCaret()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(60);
        StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5, 0), Qt::UTC)));
        MainWindow window(*f.store);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = window.findChild<ComposerField *>();
        QTRY_VERIFY(field->hasFocus());
        QTest::qWait(40);

        PaintLog log;
        // A few blinks, however late a busy machine runs the caret's timer.
        QTRY_VERIFY_WITH_TIMEOUT(log.paints.size() >= 4, 10000);
        for (const PaintLog::Paint &paint : std::as_const(log.paints)) {
            QCOMPARE(paint.widget, u"ComposerField/composerField"_s);
            QVERIFY2(paint.rect.width() <= 12, qPrintable(u"%1 wide"_s.arg(paint.rect.width())));
        }
    }

    // After the spell without input the caret stands still and nothing repaints; a key press
    // starts the blink again, and so does a click.
    void caretRestsAfterTimeoutAndWakesOnInput()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(60);
        StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5, 0), Qt::UTC)));
        MainWindow window(*f.store);
        CaretBlinkLimit limit;
        limit.setTimeout(std::chrono::milliseconds(250));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = window.findChild<ComposerField *>();
        QTRY_VERIFY(field->hasFocus());

        QTRY_VERIFY(limit.resting());
        QTest::qWait(40);
        PaintLog log;
        QTest::qWait(300);
        QCOMPARE(log.painted(), QStringList());

        QTest::keyClick(field, Qt::Key_Shift);
        QVERIFY(!limit.resting());
        log.clear();
        // The caret blinks again (on a busy machine the spell may end after a single blink).
        QTRY_VERIFY_WITH_TIMEOUT(!log.paints.isEmpty(), 10000);
        QTRY_VERIFY(limit.resting());

        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(!limit.resting());
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 60);
    }

    void caretTimeoutOfZeroNeverRests()
    {
        CaretBlinkLimit limit;
        limit.setTimeout(std::chrono::milliseconds::zero());
        QTest::qWait(50);
        QVERIFY(!limit.resting());
    }
};

QTEST_MAIN(IdleTest)
#include "tst_idle.moc"
