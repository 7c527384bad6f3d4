/*
 * Drives the main window's content through editing a reminder the way a user would, with keys, the
 * mouse and a row menu. Each test writes a list through StoreFixture, builds the store from that
 * file, wraps a ContentView in Window and waits for the window to be active, because focus and key
 * delivery depend on it. Rows are reached in a ReminderSection by id. The Composer is then checked
 * for the id it edits, its text, date and repeat. Finally the store, its file and the fixture's
 * center are checked for what was kept.
 */
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "time/ReminderTime.h"
#include "time/TimeContext.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/ContentView.h"
#include "views/ReminderRowMenu.h"
#include "views/ReminderSection.h"
#include "views/RepeatButton.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Tuesday, 10:00:23 UTC.
const TimePoint start = utc(2026, 3, 10, 10, 0, 23, 400);

// Builds a fixed, distinct id from n: the number is written in decimal and padded with zeros to
// the 12 digits of the last group, so uuid(2) ends in 000000000002 and tests can name reminders by
// small numbers.
QUuid uuid(int n)
{
    return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// The main window's content, shown and active, where keys and focus behave as for the user.
struct Window
{
    // Shows the view and asks for activation, but activation arrives later through the window
    // system, so every test still waits on qWaitForWindowActive before sending keys.
    explicit Window(ReminderStore &store)
        : view(new ContentView(store))
    {
        view->resize(440, 900);
        view->show();
        view->activateWindow();
    }
    // The view is held by a raw pointer and deleted here, so a Window must not be copied, or the
    // view would be deleted twice.
    ~Window() { delete view; }
    ReminderSection *section(bool sent) const
    {
        // Looks the section up by object name, so the view must name its lists sentSection and
        // upcomingSection; any other name gives a null pointer.
        return view->findChild<ReminderSection *>(sent ? u"sentSection"_s : u"upcomingSection"_s);
    }
    Composer *composer() const { return view->findChild<Composer *>(); }
    // Puts the keyboard on the row of `id`, as Tab and the arrows would.
    void focusRow(bool sent, const QUuid &id) const
    {
        ReminderSection *list = section(sent);
        // The row is made current before the section takes focus, so keys sent afterwards act on
        // that row.
        list->setCurrentRow(list->rowIndex(id));
        list->setFocus(Qt::TabFocusReason);
    }
    ContentView *view;
};

} // namespace

class EditReminderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnOpensItAndSavesIt_data();
    void returnOpensItAndSavesIt();
    void escapeLeavesItAsItWas();
    void aRuleTheChoiceCannotShowStays();
    void removedWhileOpenIsKeptAsNew();
    void aHalfWrittenReminderWaitsForTheEdit_data();
    void aHalfWrittenReminderWaitsForTheEdit();
    void sentRowMenuKeepsItAgain_data();
    void sentRowMenuKeepsItAgain();
};

void EditReminderTest::returnOpensItAndSavesIt_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<double>("date");
    // Its time is shown as it is; a sent one's has passed, so the composer's fresh time is.
    QTest::newRow("upcoming") << false << start + 7200.0;
    // Ten minutes before start, so this reminder is already in the sent section when the window
    // opens, and the composer shows its default date rather than this past time.
    QTest::newRow("sent") << true << start - 600.0;
}

void EditReminderTest::returnOpensItAndSavesIt()
{
    QFETCH(bool, sent);
    QFETCH(double, date);
    StoreFixture f(start);
    // The edited reminder sits between two others, and the check on at(1) after saving expects it
    // back in the middle, replaced in place rather than added.
    f.writeList({ Reminder(uuid(1), u"Before"_s, start + 600),
        Reminder(uuid(2), u"Water the ferns"_s, date),
        Reminder(uuid(3), u"After"_s, start + 9000) });
    // The store is made only after the list is written, so it loads these three reminders from the
    // fixture's file.
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    Composer *composer = w.composer();

    w.focusRow(sent, uuid(2));
    QTest::keyClick(w.section(sent), Qt::Key_Return);
    QCOMPARE(composer->editedId(), uuid(2));
    QVERIFY(composer->field()->hasFocus());
    QCOMPARE(composer->text(), u"Water the ferns"_s);
    // For the upcoming case the row's own date is shown; for the sent case it is
    // ReminderTime::defaultDate computed from start in the system time context.
    const TimePoint shown = sent ? ReminderTime::defaultDate(start, TimeContext::system()) : date;
    QCOMPARE(composer->date(), shown);
    // All of it selected: typing replaces it.
    QCOMPARE(composer->field()->selectedText(), u"Water the ferns"_s);

    // Because the whole text is selected, the typed words replace it instead of being appended.
    QTest::keyClicks(composer->field(), u"Water the cactus"_s);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    const Reminder edited(uuid(2), u"Water the cactus"_s, shown);
    // Still three reminders: the save replaced uuid(2), and the center's pending entry under the
    // same id carries the new title.
    QCOMPARE(f.store->reminders().size(), 3);
    QCOMPARE(f.store->reminders().at(1), edited);
    QCOMPARE(f.center.pending().value(edited.idText()).title, u"Water the cactus"_s);
    // The composer is fresh again, and the keyboard is back on the reminder's row.
    QCOMPARE(composer->editedId(), QUuid());
    QVERIFY(composer->text().isEmpty());
    // Focus is expected on the upcoming section in both cases, since the saved reminder is
    // expected to show there.
    ReminderSection *upcoming = w.section(false);
    QVERIFY(upcoming->hasFocus());
    QCOMPARE(upcoming->rowId(upcoming->currentRow()), uuid(2));
    // The row's accessible name begins with the new text and a comma.
    QVERIFY(upcoming->rowName(upcoming->currentRow()).startsWith(u"Water the cactus, "_s));
}

void EditReminderTest::escapeLeavesItAsItWas()
{
    StoreFixture f(start);
    f.writeList({ Reminder(uuid(1), u"Call the plumber"_s, start + 600) });
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    Composer *composer = w.composer();
    // The file's bytes before the edit; the lambda yields an empty array if the file cannot be
    // opened. The later comparison requires a cancelled edit to write nothing.
    const QByteArray before = [&] {
        QFile file(f.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // A double click opens it too.
    ReminderSection *upcoming = w.section(false);
    QTest::mouseDClick(upcoming, Qt::LeftButton, {}, upcoming->shownRowRect(0).center());
    QCOMPARE(composer->editedId(), uuid(1));
    QTest::keyClicks(composer->field(), u"Call the electrician"_s);
    // A repeat is set only so the test can see that Escape also returns the repeat button to its
    // default.
    composer->repeatButton()->setRepeat(Repeat { RepeatChoice::Daily, 1 });
    // From the date field as from the text field.
    composer->dateField()->setFocus();
    QTest::keyClick(composer->dateField(), Qt::Key_Escape);

    QCOMPARE(composer->editedId(), QUuid());
    // Neither the store nor the file may change: Escape drops the typed text and the repeat.
    QCOMPARE(f.store->reminders(),
        ReminderList({ Reminder(uuid(1), u"Call the plumber"_s, start + 600) }));
    QFile file(f.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(composer->text().isEmpty());
    QCOMPARE(composer->repeatButton()->repeat(), Repeat {});
    // Keep now adds a new reminder, as before any edit.
    composer->field()->setText(u"New one"_s);
    // Two reminders after keep: the composer no longer edits uuid(1), so this adds one instead of
    // replacing it.
    composer->keep();
    QCOMPARE(f.store->reminders().size(), 2);
}

void EditReminderTest::aRuleTheChoiceCannotShowStays()
{
    StoreFixture f(start);
    // The second Monday of each month: no entry of the repeat menu has this shape.
    const QString rule = u"FREQ=MONTHLY;BYDAY=2MO;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
    // Starts on a Monday, 13 April 2026, at 09:00 UTC, with the rule and its zone passed next to
    // the date.
    const Reminder series(uuid(1), u"Team lunch"_s, utc(2026, 4, 13, 9, 0, 0), rule, "UTC"_ba);
    f.writeList({ series });
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    w.focusRow(false, uuid(1));
    QTest::keyClick(w.section(false), Qt::Key_Return);
    Composer *composer = w.composer();
    QCOMPARE(composer->editedId(), uuid(1));
    composer->field()->setText(u"Team lunch at the new place"_s);
    // Saving only new text must carry the rule, zone and date over unchanged, although the repeat
    // button has no entry for this rule.
    composer->keep();
    QCOMPARE(f.store->reminders(),
        ReminderList({ Reminder(
            uuid(1), u"Team lunch at the new place"_s, series.date(), rule, "UTC"_ba) }));
}

void EditReminderTest::removedWhileOpenIsKeptAsNew()
{
    StoreFixture f(start);
    const Reminder kept(uuid(1), u"Renew the passport"_s, start + 600);
    f.writeList({ kept });
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    w.focusRow(false, uuid(1));
    QTest::keyClick(w.section(false), Qt::Key_Return);
    Composer *composer = w.composer();
    QTest::keyClicks(composer->field(), u"Renew the passport and the ID card"_s);
    // Another device removed it meanwhile.
    QVERIFY(f.store->applyRemote({}, { uuid(1) }));
    // Saving keeps the edit as a new reminder at the date the removed one had, so the store holds
    // one reminder with the new text at start + 600.
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 1);
    QCOMPARE(f.store->reminders().constFirst().text(), u"Renew the passport and the ID card"_s);
    QCOMPARE(f.store->reminders().constFirst().date(), start + 600);
    QCOMPARE(composer->editedId(), QUuid());
}

void EditReminderTest::aHalfWrittenReminderWaitsForTheEdit_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("left as it was") << false;
}

void EditReminderTest::aHalfWrittenReminderWaitsForTheEdit()
{
    QFETCH(bool, save);
    StoreFixture f(start);
    f.writeList({ Reminder(uuid(1), u"Pay rent"_s, start + 600) });
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    Composer *composer = w.composer();
    // Typed into the fresh composer, the text carries a time, and phrase() reports that the
    // composer read one.
    QTest::keyClicks(composer->field(), u"Call Mara in 20 min"_s);
    QVERIFY(composer->phrase());

    w.focusRow(false, uuid(1));
    QTest::keyClick(w.section(false), Qt::Key_Return);
    // Opening the edit replaces the draft with the reminder's text, and that text carries no
    // phrase.
    QCOMPARE(composer->text(), u"Pay rent"_s);
    QVERIFY(!composer->phrase());
    // Return saves and Escape cancels, and both paths must bring the draft back.
    QTest::keyClick(composer->field(), save ? Qt::Key_Return : Qt::Key_Escape);

    // Back as it was, its phrase read again.
    QCOMPARE(composer->text(), u"Call Mara in 20 min"_s);
    QVERIFY(composer->phrase());
    // Twenty minutes after start gives start + 1200, read again from the draft with the fixture
    // clock still at start.
    QCOMPARE(composer->date(), start + 1200);
    QCOMPARE(f.store->reminders().size(), 1);
    composer->keep();
    QCOMPARE(f.store->reminders().size(), 2);
    // The kept reminder is added after the edited one, and its text no longer holds the words that
    // gave the time.
    QCOMPARE(f.store->reminders().constLast().text(), u"Call Mara"_s);
}

void EditReminderTest::sentRowMenuKeepsItAgain_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("expected");
    // The clock moves to start + 30 before the menu opens, so snoozes count from there: 5 min
    // gives start + 330 and 1 hour gives start + 3630. Tomorrow 9:00 is 09:00 UTC on 11 March
    // whatever the time now is.
    const TimePoint now = start + 30;
    QTest::newRow("snooze 5 min") << u"Snooze 5 min"_s << now + 300;
    QTest::newRow("snooze 1 hour") << u"Snooze 1 hour"_s << now + 3600;
    QTest::newRow("tomorrow 9:00") << u"Tomorrow 9:00"_s << utc(2026, 3, 11, 9, 0, 0);
}

void EditReminderTest::sentRowMenuKeepsItAgain()
{
    QFETCH(QString, entry);
    QFETCH(double, expected);
    StoreFixture f(start);
    const Reminder sent(uuid(1), u"Stretch"_s, start - 120);
    f.writeList({ sent });
    f.store = f.makeStore();
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    // The moment of the choice counts, not the last tick.
    f.clock->set(start + 30);
    w.focusRow(true, uuid(1));

    // Shift+F10 opens the focused row's menu; the entry is chosen with the keys.
    bool chosen = false;
    // The menu runs its own event loop inside the key click below, so the checks and the choice
    // are queued on a zero timer that fires once the popup is open.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (QAction *action : menu->actions()) {
            texts.append(action->text());
            if (action->text() == entry)
                menu->setActiveAction(action);
        }
        // On failure this prints every entry text joined by bars.
        QVERIFY2(texts.contains(entry), qPrintable(texts.join(u'|')));
        // Return triggers the active entry, which closes the menu and lets the Shift+F10 key click
        // return.
        QTest::keyClick(menu, Qt::Key_Return);
        chosen = true;
    });
    QTest::keyClick(w.section(true), Qt::Key_F10, Qt::ShiftModifier);
    // A failed QVERIFY inside the lambda only leaves the lambda, so chosen stays false and the
    // test fails here.
    QVERIFY(chosen);
    // The same reminder at its new time (a snooze also acknowledges it: its own test says so).
    QCOMPARE(f.store->reminders().size(), 1);
    const Reminder kept = f.store->reminders().constFirst();
    QCOMPARE(kept.id(), sent.id());
    QCOMPARE(kept.text(), sent.text());
    QCOMPARE(kept.date(), expected);
    // The center's trigger is the expected time turned into a whole Unix second by
    // TimePoints::wholeUnixSecond.
    QCOMPARE(f.center.pending().value(sent.idText()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(expected));
}

QTEST_MAIN(EditReminderTest)
#include "tst_editreminder.moc"
