#include "ViewChecks.h"
#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "support/StoreFixture.h"
#include "time/Recurrence.h"
#include "time/ReminderTime.h"
#include "time/RepeatRule.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/EyebrowButton.h"
#include "views/RepeatButton.h"

#include <QDateTimeEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// 10:00:23.4 UTC on a Tuesday; the tests run with TZ=UTC.
const TimePoint start = utc(2026, 3, 10, 10, 0, 23, 400);

QColor lightest(const QImage &image, const QRect &area)
{
    QColor best(0, 0, 0);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() > best.lightness())
                best = c;
        }
    return best;
}

QColor darkest(const QImage &image, const QRect &area)
{
    QColor best(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < best.lightness())
                best = c;
        }
    return best;
}

// A composer in a shown, active window, where keys and focus behave as for the user.
struct ActiveComposer
{
    explicit ActiveComposer(ReminderStore &store)
        : composer(new Composer(store, &window))
    {
        window.resize(420, composer->sizeHint().height());
        window.show();
        window.activateWindow();
    }
    QWidget window;
    Composer *composer;
};

} // namespace

class ComposerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keepFollowsCanKeep_data();
    void keepFollowsCanKeep();
    void keepFollowsTheClock();
    void keepKeys_data();
    void keepKeys();
    void chips_data();
    void chips();
    void chipAgainLater();
    void dateFieldFollowsClock();
    void focusAndKeyboard();
    void chipLeavesFocusInField_data();
    void chipLeavesFocusInField();
    void refusedTypingShowsTheTimeUsed_data();
    void refusedTypingShowsTheTimeUsed();
    void earliestTimeIsTheWallClock();
    void repeatChoiceKeepsASeries_data();
    void repeatChoiceKeepsASeries();
    void repeatButtonLooksLikeItsNeighbours();
};

void ComposerTest::initTestCase()
{
    CorvaneFont::registerBundled();
    AppearanceState::instance().setMode(QStringLiteral("light"));
}

void ComposerTest::keepFollowsCanKeep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ahead");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << QString() << 900.0 << false;
    QTest::newRow("spaces and tabs") << QStringLiteral(" \t  ") << 900.0 << false;
    QTest::newRow("time equals now") << QStringLiteral("a") << 0.0 << false;
    QTest::newRow("one letter one second ahead") << QStringLiteral("a") << 1.0 << true;
    QTest::newRow("line breaks only") << QStringLiteral("\n\n") << 900.0 << true;
}

void ComposerTest::keepFollowsCanKeep()
{
    QFETCH(QString, text);
    QFETCH(double, ahead);
    QFETCH(bool, enabled);
    StoreFixture f(start);
    Composer composer(*f.store);
    composer.resize(400, composer.sizeHint().height());
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    composer.field()->setText(text);
    composer.setDate(f.store->now() + ahead);

    QCOMPARE(composer.keepButton()->isEnabled(), enabled);
    const QImage image = composer.grab().toImage();
    const QRect button = composer.keepButton()->geometry();
    const Appearance light = Appearance::Light;
    const QColor panel = Corvane::canvasSoft.resolve(light);
    const QColor fill
        = enabled ? Corvane::ink.resolve(light) : over(Corvane::surface.resolve(light), panel);
    // A corner of the button, clear of the label and the rounding.
    QVERIFY2(near(image.pixelColor(button.topLeft() + QPoint(6, 4)), fill),
        qPrintable(image.pixelColor(button.topLeft() + QPoint(6, 4)).name()));
    const QRect label = button.adjusted(20, 8, -20, -8);
    if (enabled) {
        QVERIFY(near(lightest(image, label), Corvane::inkInverse.resolve(light), 12));
    } else {
        const QColor whisper = over(Corvane::inkWhisper.resolve(light), fill);
        QVERIFY2(
            near(darkest(image, label), whisper, 14), qPrintable(darkest(image, label).name()));
    }
}

void ComposerTest::keepFollowsTheClock()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    composer.field()->setText(QStringLiteral("Tea"));
    composer.setDate(f.store->now() + 2);
    QVERIFY(composer.keepButton()->isEnabled());
    f.advance(1);
    QVERIFY(composer.keepButton()->isEnabled());
    f.advance(1);
    QVERIFY(!composer.keepButton()->isEnabled());
    QTest::keyClick(composer.field(), Qt::Key_Return);
    QVERIFY(f.store->reminders().isEmpty());
    QCOMPARE(composer.text(), QStringLiteral("Tea"));
}

void ComposerTest::keepKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromDateField");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Return in the field")
        << QStringLiteral("  Call mum ") << false << QStringLiteral("Call mum");
    QTest::newRow("Ctrl+Return in the date field")
        << QStringLiteral("Call mum") << true << QStringLiteral("Call mum");
    QTest::newRow("Return, line breaks only") << QStringLiteral("\n\n") << false << QString();
    QTest::newRow("Ctrl+Return, line breaks only") << QStringLiteral("\r\n") << true << QString();
}

void ComposerTest::keepKeys()
{
    QFETCH(QString, text);
    QFETCH(bool, fromDateField);
    QFETCH(QString, kept);
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));

    composer->field()->setText(text);
    QCOMPARE(composer->field()->text(), text);
    const TimePoint picked = f.store->now() + 3600;
    composer->setDate(picked);
    QVERIFY(composer->canKeep());
    // Keep reads the wall clock for the fresh default; move it so the reset is visible.
    f.clock->advance(30);

    QWidget *focus = fromDateField ? static_cast<QWidget *>(composer->dateField())
                                   : static_cast<QWidget *>(composer->field());
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    if (fromDateField)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    else
        QTest::keyClick(composer->field(), Qt::Key_Return);

    if (kept.isEmpty()) {
        QVERIFY(f.store->reminders().isEmpty());
    } else {
        QCOMPARE(f.store->reminders().size(), 1);
        QCOMPARE(f.store->reminders().first().text(), kept);
        QCOMPARE(f.store->reminders().first().date(), picked);
        // Never is the default: what Return keeps is one-shot, stored as ever.
        QVERIFY(!f.store->reminders().first().repeats());
    }
    QVERIFY(composer->text().isEmpty());
    QCOMPARE(composer->date(), ReminderTime::defaultDate(f.clock->now(), TimeContext::system()));
    QVERIFY(focus->hasFocus());
}

void ComposerTest::chips_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<double>("expected");
    QTest::newRow("+5 min") << QStringLiteral("chipFive") << utc(2026, 3, 10, 10, 5, 23, 400);
    QTest::newRow("+15 min") << QStringLiteral("chipFifteen") << utc(2026, 3, 10, 10, 15, 23, 400);
    QTest::newRow("+1 hr") << QStringLiteral("chipHour") << utc(2026, 3, 10, 11, 0, 23, 400);
    QTest::newRow("9:00 tmrw") << QStringLiteral("chipTomorrow") << utc(2026, 3, 11, 9, 0, 0);
}

void ComposerTest::chips()
{
    QFETCH(QString, chip);
    QFETCH(double, expected);
    StoreFixture f(start);
    Composer composer(*f.store);
    composer.resize(400, composer.sizeHint().height());
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    auto *button = composer.findChild<Chip *>(chip);
    QVERIFY(button);
    QVERIFY(!button->isSelected());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(composer.date(), expected);
    QCOMPARE(composer.dateField()->dateTime().toUTC().time().hour(),
        QDateTime::fromMSecsSinceEpoch(qint64(TimePoints::toUnixSeconds(expected) * 1000), Qt::UTC)
            .time()
            .hour());
    QVERIFY(!button->isSelected());
}

void ComposerTest::chipAgainLater()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    composer.resize(400, composer.sizeHint().height());
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    auto *hour = composer.findChild<Chip *>(QStringLiteral("chipHour"));
    QTest::mouseClick(hour, Qt::LeftButton);
    QCOMPARE(composer.date(), utc(2026, 3, 10, 11, 0, 23, 400));
    f.advance(4);
    QTest::mouseClick(hour, Qt::LeftButton);
    QCOMPARE(composer.date(), utc(2026, 3, 10, 11, 0, 27, 400));
    // The four chips share the row equally.
    const auto chips = composer.findChildren<Chip *>();
    QCOMPARE(chips.size(), 4);
    for (const Chip *chip : chips) {
        QVERIFY(qAbs(chip->width() - chips.first()->width()) <= 1);
        QCOMPARE(chip->height(), 28);
    }
}

void ComposerTest::dateFieldFollowsClock()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    const auto minimum = [&] {
        return TimePoints::fromUnixSeconds(
            double(composer.dateField()->minimumDateTime().toMSecsSinceEpoch()) / 1000.0);
    };
    QVERIFY(qAbs(minimum() - f.store->now()) < 0.001);
    f.advance(61);
    QVERIFY(qAbs(minimum() - f.store->now()) < 0.001);
    // An edit in the field becomes the chosen time.
    composer.dateField()->setDateTime(composer.dateField()->dateTime().addSecs(7200));
    QVERIFY(composer.date() > f.store->now() + 7000);
}

void ComposerTest::focusAndKeyboard()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    QTRY_VERIFY(composer->field()->hasFocus());

    // The focused field gets the ink outline.
    const QImage focused = composer->grab().toImage();
    const QRect input = composer->field()->parentWidget()->geometry();
    const QPoint edge(input.center().x(), input.top());
    QVERIFY(near(focused.pixelColor(edge), Corvane::ink.resolve(Appearance::Light), 10));

    composer->field()->setText(QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->dateField());
    // Inside the date field Tab walks its parts (date, hour, minute…), then leaves it.
    for (int part = 0; part < 8 && QApplication::focusWidget() == composer->dateField(); ++part)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->repeatButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->keepButton());

    const QImage unfocused = composer->grab().toImage();
    QVERIFY(!near(unfocused.pixelColor(edge), Corvane::ink.resolve(Appearance::Light), 10));

    for (QWidget *w : composer->findChildren<QWidget *>()) {
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(composer)
            && !w->parentWidget()->inherits("QAbstractSpinBox"))
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
}

void ComposerTest::chipLeavesFocusInField_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<double>("ahead");
    QTest::newRow("+5 min") << QStringLiteral("chipFive") << 300.0;
    QTest::newRow("+1 hr") << QStringLiteral("chipHour") << 3600.0;
}

void ComposerTest::chipLeavesFocusInField()
{
    QFETCH(QString, chip);
    QFETCH(double, ahead);
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    QTRY_VERIFY(composer->field()->hasFocus());

    // Type, pick a time with the pointer, type on, keep with Return.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Walk"));
    QTest::mouseClick(composer->findChild<Chip *>(chip), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), composer->field());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" the dog"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(f.store->reminders().size(), 1);
    QCOMPARE(f.store->reminders().first().text(), QStringLiteral("Walk the dog"));
    QCOMPARE(f.store->reminders().first().date(), start + ahead);
    QCOMPARE(QApplication::focusWidget(), composer->field());
    // The field keeps its focus outline.
    const QImage image = composer->grab().toImage();
    const QRect input = composer->field()->parentWidget()->geometry();
    QVERIFY(near(image.pixelColor(input.center().x(), input.top()),
        Corvane::ink.resolve(Appearance::Light), 10));
}

void ComposerTest::refusedTypingShowsTheTimeUsed_data()
{
    QTest::addColumn<bool>("keepRightAway");
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("Tab to the minutes") << false << int(Qt::Key_Tab);
    QTest::newRow("arrow to the minutes") << false << int(Qt::Key_Right);
    QTest::newRow("Ctrl+Return with the hour half-typed") << true << 0;
}

void ComposerTest::refusedTypingShowsTheTimeUsed()
{
    QFETCH(bool, keepRightAway);
    QFETCH(int, leaveKey);
    // A 24-hour field, where an hour can be typed digit by digit.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    composer->field()->setText(QStringLiteral("Tea"));
    QDateTimeEdit *field = composer->dateField();
    const TimePoint chosen = composer->date(); // 10:16 today
    const QString shown = field->text();

    // Into the hour, clear it and start an hour that has passed: 0, as on the way to 00:16.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_0);
    QVERIFY(field->text() != shown); // half-typed, as the user sees it
    QCOMPARE(composer->date(), chosen);

    if (keepRightAway) {
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        // The first Ctrl+Return shows the time that would be kept instead of keeping silently.
        QCOMPARE(field->text(), shown);
        QVERIFY(f.store->reminders().isEmpty());
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.store->reminders().size(), 1);
        QCOMPARE(f.store->reminders().first().date(), chosen);
    } else {
        for (int i = 0; i < 4 && field->currentSection() == QDateTimeEdit::HourSection; ++i)
            QTest::keyClick(field, Qt::Key(leaveKey));
        QCOMPARE(field->currentSection(), QDateTimeEdit::MinuteSection);
        QCOMPARE(field->text(), shown);
        QCOMPARE(composer->date(), chosen);
    }
}

void ComposerTest::earliestTimeIsTheWallClock()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    const auto minimum = [&] {
        return TimePoints::fromUnixSeconds(
            double(composer.dateField()->minimumDateTime().toMSecsSinceEpoch()) / 1000.0);
    };
    QVERIFY(qAbs(minimum() - f.clock->now()) < 0.001);
    // The wall clock runs ahead of the store's tick; what the user types is checked against the
    // wall clock of that moment.
    // Between the user's actions it moves once a minute, as a new minimum lays the window out
    // again: it never runs ahead of the wall clock.
    f.clock->advance(0.8);
    f.store->tick();
    QVERIFY(minimum() <= f.clock->now());
    f.clock->advance(0.7);
    QTest::keyClick(composer.dateField(), Qt::Key_Shift);
    QVERIFY(qAbs(minimum() - f.clock->now()) < 0.001);
}

void ComposerTest::repeatChoiceKeepsASeries_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("words");
    QTest::newRow("every day, by mouse") << int(RepeatChoice::Daily) << false << u"Every day"_s;
    QTest::newRow("every weekday, by keyboard")
        << int(RepeatChoice::Weekdays) << true << u"Every weekday"_s;
    QTest::newRow("every month, by keyboard")
        << int(RepeatChoice::Monthly) << true << u"Every month"_s;
    QTest::newRow("every year, by mouse") << int(RepeatChoice::Yearly) << false << u"Every year"_s;
}

void ComposerTest::repeatChoiceKeepsASeries()
{
    QFETCH(int, choice);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, words);
    // Made in Berlin: the series keeps that zone.
    qputenv("TZ", "Europe/Berlin");
    const auto restore = qScopeGuard([] { qputenv("TZ", "UTC"); });
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    RepeatButton *button = composer->repeatButton();
    QCOMPARE(button->accessibleName(), u"Repeat: Never"_s);
    QMenu *menu = button->menu();

    const auto wanted = static_cast<RepeatChoice>(choice);
    if (byKeyboard) {
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_VERIFY(menu->isVisible());
        // The menu opens on the current choice, Never, the first.
        for (int i = 0; i < choice; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        QAction *action = menu->actions().at(choice);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    QTRY_COMPARE(button->choice(), wanted);
    QVERIFY(!menu->isVisible());
    QCOMPARE(button->accessibleName(), u"Repeat: "_s + words);
    QVERIFY(menu->actions().at(choice)->isChecked());

    composer->field()->setText(u"Stand-up"_s);
    const TimePoint picked = f.store->now() + 3600;
    composer->setDate(picked);
    QTest::keyClick(composer->field(), Qt::Key_Return);

    QCOMPARE(f.store->reminders().size(), 1);
    const Reminder kept = f.store->reminders().constFirst();
    const QString rule = RepeatRule::forChoice(wanted, picked, "Europe/Berlin"_ba);
    QCOMPARE(kept.repeat(), rule);
    QCOMPARE(kept.zone(), "Europe/Berlin"_ba);
    QCOMPARE(kept.date(), Recurrence::parse(rule, "Europe/Berlin"_ba)->first(picked).value());
    // Back to Never for the next one.
    QCOMPARE(button->choice(), RepeatChoice::Never);
    QCOMPARE(button->accessibleName(), u"Repeat: Never"_s);
    composer->field()->setText(u"Once"_s);
    composer->setDate(picked);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 2);
    QVERIFY(!f.store->reminders().constLast().repeats());
}

// Eyebrow text in the muted ink beside the whisper "AT": drawn on the panel, no fill of its own.
void ComposerTest::repeatButtonLooksLikeItsNeighbours()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    composer.resize(440, composer.sizeHint().height());
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    RepeatButton *button = composer.repeatButton();
    QVERIFY(button->width() >= button->sizeHint().width());
    const QImage image = composer.grab().toImage();
    const Appearance light = Appearance::Light;
    const QColor panel = Corvane::canvasSoft.resolve(light);
    const QRect area = button->geometry();
    QVERIFY(near(image.pixelColor(area.topLeft()), panel, 4));
    QVERIFY2(near(darkest(image, area), over(Corvane::inkMute.resolve(light), panel), 16),
        qPrintable(darkest(image, area).name()));
    // As tall a line as the "AT" label's, on the same centre line.
    const QWidget *at = composer.findChild<QWidget *>(u"atLabel"_s);
    QVERIFY(at);
    QVERIFY(std::abs(at->geometry().center().y() - area.center().y()) <= 1);
}

QTEST_MAIN(ComposerTest)
#include "tst_composer.moc"
