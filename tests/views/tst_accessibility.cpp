#include "ViewChecks.h"
#include "app/PluralTranslator.h"
#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/ReducedMotion.h"
#include "support/StoreFixture.h"
#include "views/AccessibleEvents.h"
#include "views/Announcer.h"
#include "views/ClockHeader.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/PermissionNotice.h"
#include "views/ReminderSection.h"
#include "views/ReminderSpeech.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Tuesday, 10:00:23 UTC.
const TimePoint start = utc(2026, 3, 10, 10, 0, 23, 400);

// What assistive technology was told: each event's type and the name its object had then.
struct Heard
{
    QAccessible::Event type;
    QString name;
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.append({ event->type(),
        iface ? iface->text(QAccessible::Name).replace(QChar(0x202F), u' ') : QString() });
}

QStringList namesOf(QAccessible::Event type)
{
    QStringList names;
    for (const Heard &h : std::as_const(heard))
        if (h.type == type)
            names.append(h.name);
    return names;
}

// The name of the last event of `type`, or nothing.
QString lastNameOf(QAccessible::Event type)
{
    const QStringList names = namesOf(type);
    return names.isEmpty() ? QString() : names.constLast();
}

// The main window's content, shown and active, where keys and focus behave as for the user.
struct Window
{
    explicit Window(ReminderStore &store)
        : view(new ContentView(store))
    {
        view->resize(440, 900);
        view->show();
        view->activateWindow();
    }
    ~Window() { delete view; }
    ReminderSection *section(const char *name) const
    {
        return view->findChild<ReminderSection *>(QLatin1String(name));
    }
    QAccessibleInterface *list(const char *name) const
    {
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(section(name));
        return group ? group->child(0) : nullptr;
    }
    ContentView *view;
};

// ICU puts a narrow no-break space before the day period; compared as a plain one.
QString plain(QString text)
{
    return text.replace(QChar(0x202F), u' ');
}

QString nameOf(QAccessibleInterface *iface)
{
    return plain(iface->text(QAccessible::Name));
}

QStringList childNames(QAccessibleInterface *list)
{
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names.append(nameOf(list->child(i)));
    return names;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void countdownWords_data();
    void countdownWords();
    void counts();
    void itemsOfEachList();
    void cancelThroughTheAction();
    void editThroughTheActionIsRead();
    void nameChangesWithItsWords();
    void keysWalkAndCancel();
    void tabFollowsTheShownOrder_data();
    void tabFollowsTheShownOrder();
    void focusRing_data();
    void focusRing();
    void chipKeys_data();
    void chipKeys();
    void clockHeaderReadOncePerMinute();
    void permissionNoticeReadWithItsButton();
    void alertsSaidAsShownNotifications();
    void reducedMotion_data();
    void reducedMotion();
};

void AccessibilityTest::initTestCase()
{
    CorvaneFont::registerBundled();
    QVERIFY(PluralTranslator::install(*qApp));
    AppearanceState::instance().setMode(QStringLiteral("light"));
    AccessibleEvents::observe(listen);
}

void AccessibilityTest::init()
{
    heard.clear();
    ReducedMotion::instance().setDesktopAnimations(std::nullopt);
}

void AccessibilityTest::countdownWords_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("words");
    QTest::newRow("seconds") << 59.9 << u"in less than a minute"_s;
    QTest::newRow("one minute") << 60.0 << u"in 1 minute"_s;
    QTest::newRow("minutes") << 24 * 60.0 + 59 << u"in 24 minutes"_s;
    QTest::newRow("one hour") << 3600.0 << u"in 1 hour"_s;
    QTest::newRow("hour and minute") << 3600.0 + 60 << u"in 1 hour 1 minute"_s;
    QTest::newRow("hours and minutes") << 2 * 3600.0 + 5 * 60 << u"in 2 hours 5 minutes"_s;
    QTest::newRow("one day") << 86400.0 + 59 * 60 << u"in 1 day"_s;
    QTest::newRow("days and hours") << 2 * 86400.0 + 3 * 3600 << u"in 2 days 3 hours"_s;
    QTest::newRow("far") << 400 * 86400.0 << u"in 400 days"_s;
}

void AccessibilityTest::countdownWords()
{
    QFETCH(double, seconds);
    QFETCH(QString, words);
    QCOMPARE(ReminderSpeech::countdown(start + seconds, start), words);
}

void AccessibilityTest::counts()
{
    QCOMPARE(ReminderSpeech::count(0), u"0 reminders"_s);
    QCOMPARE(ReminderSpeech::count(1), u"1 reminder"_s);
    QCOMPARE(ReminderSpeech::count(3), u"3 reminders"_s);
}

void AccessibilityTest::itemsOfEachList()
{
    StoreFixture f(start);
    f.store->add(u"Water the ferns"_s, start + 24 * 60 + 30);
    f.store->add(u"Call the dentist"_s, start + 3600 + 5 * 60);
    f.store->add(u"Dinner"_s, utc(2026, 3, 12, 19, 0, 0));
    // Only upcoming times can be kept: this one is sent a moment later.
    f.store->add(u"Old one"_s, start + 5);
    f.advance(6);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowExposed(w.view));

    QAccessibleInterface *group
        = QAccessible::queryAccessibleInterface(w.section("upcomingSection"));
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), u"Upcoming"_s);
    QAccessibleInterface *upcoming = w.list("upcomingSection");
    QVERIFY(upcoming);
    QCOMPARE(upcoming->role(), QAccessible::List);
    QCOMPARE(upcoming->parent(), group);
    QCOMPARE(upcoming->text(QAccessible::Name), u"Upcoming"_s);
    QCOMPARE(upcoming->text(QAccessible::Description), u"3 reminders"_s);
    QCOMPARE(childNames(upcoming),
        QStringList({ u"Water the ferns, today 10:24 AM, in 24 minutes, next"_s,
            u"Call the dentist, today 11:05 AM, in 1 hour 4 minutes"_s,
            u"Dinner, Thursday, March 12 at 7:00 PM, in 2 days 8 hours"_s }));

    QAccessibleInterface *sent = w.list("sentSection");
    QCOMPARE(sent->text(QAccessible::Description), u"1 reminder"_s);
    QCOMPARE(childNames(sent), QStringList({ u"Old one, sent, today 10:00 AM"_s }));

    struct Expected
    {
        QAccessibleInterface *list;
        QString action;
    };
    for (const Expected &e :
        { Expected { upcoming, u"Cancel"_s }, Expected { sent, u"Remove"_s } }) {
        for (int i = 0; i < e.list->childCount(); ++i) {
            QAccessibleInterface *item = e.list->child(i);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), e.list);
            QCOMPARE(e.list->indexOfChild(item), i);
            QCOMPARE(item->childCount(), 0);
            // The same object every time it is asked for, as a screen reader's cache expects.
            QCOMPARE(e.list->child(i), item);
            QVERIFY(item->state().focusable);
            QVERIFY(!item->state().focused);
            QVERIFY(w.view->rect().contains(w.view->mapFromGlobal(item->rect().center())));
            QAccessibleActionInterface *actions = item->actionInterface();
            QVERIFY(actions);
            QCOMPARE(actions->actionNames(), QStringList({ u"Edit"_s, e.action }));
            QCOMPARE(actions->keyBindingsForAction(e.action),
                QStringList(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)));
            QCOMPARE(actions->keyBindingsForAction(u"Edit"_s),
                QStringList(QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)));
            QVERIFY(actions->keyBindingsForAction(u"Press"_s).isEmpty());
        }
    }
    // The row's place on screen leads to its item.
    QAccessibleInterface *second = upcoming->child(1);
    const QPoint centre = second->rect().center();
    QCOMPARE(upcoming->childAt(centre.x(), centre.y()), second);
}

void AccessibilityTest::cancelThroughTheAction()
{
    StoreFixture f(start);
    f.store->add(u"First"_s, start + 600);
    f.store->add(u"Second"_s, start + 1200);
    f.store->add(u"Third"_s, start + 1800);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowExposed(w.view));
    QAccessibleInterface *list = w.list("upcomingSection");
    QCOMPARE(list->childCount(), 3);
    QAccessibleInterface *second = list->child(1);
    heard.clear();

    second->actionInterface()->doAction(u"Press"_s);
    QCoreApplication::processEvents();
    QCOMPARE(f.store->reminders().size(), 3);

    second->actionInterface()->doAction(u"Cancel"_s);
    QTRY_COMPARE(f.store->reminders().size(), 2);
    QCOMPARE(f.center.removed().size(), 1);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(childNames(list).join(u'|'),
        u"First, today 10:10 AM, in 10 minutes, next|Third, today 10:30 AM, in 30 minutes"_s);
    QCOMPARE(namesOf(QAccessible::ObjectDestroyed).size(), 1);
    QVERIFY(namesOf(QAccessible::DescriptionChanged).size() >= 1);
    QCOMPARE(list->text(QAccessible::Description), u"2 reminders"_s);
}

void AccessibilityTest::editThroughTheActionIsRead()
{
    StoreFixture f(start);
    f.store->add(u"First"_s, start + 600);
    f.store->add(u"Second"_s, start + 1200);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    QAccessibleInterface *list = w.list("upcomingSection");
    QAccessibleInterface *second = list->child(1);
    second->actionInterface()->doAction(u"Edit"_s);
    auto *composer = w.view->findChild<Composer *>();
    // After the bridge's answer, as for Cancel.
    QTRY_VERIFY(!composer->editedId().isNull());
    QVERIFY(composer->field()->hasFocus());
    QCOMPARE(composer->field()->accessibleDescription(),
        u"Editing “Second”. Keep saves it, Escape leaves it as it was"_s);
    heard.clear();

    composer->field()->setText(u"Second, edited"_s);
    composer->keep();
    // The same item, told of its new name, and the focus back on it.
    QCOMPARE(list->child(1), second);
    const QString name = u"Second, edited, today 10:20 AM, in 20 minutes"_s;
    QCOMPARE(namesOf(QAccessible::NameChanged), QStringList { name });
    // The item's focus is told after the list's own, a moment later.
    QTRY_VERIFY(!namesOf(QAccessible::Focus).isEmpty());
    QCOMPARE(namesOf(QAccessible::Focus).constLast(), name);
    QVERIFY(second->state().focused);
    QVERIFY(composer->field()->accessibleDescription().isEmpty());
}

void AccessibilityTest::nameChangesWithItsWords()
{
    StoreFixture f(start);
    // 24 minutes and 36.6 seconds away: the words change 36.6 s from now.
    f.store->add(u"Water the ferns"_s, start + 24 * 60 + 36);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowExposed(w.view));
    QAccessibleInterface *item = w.list("upcomingSection")->child(0);
    QCOMPARE(nameOf(item), u"Water the ferns, today 10:24 AM, in 24 minutes, next"_s);
    heard.clear();

    for (int s = 0; s < 36; ++s)
        f.advance(1);
    QCOMPARE(namesOf(QAccessible::NameChanged), QStringList());
    f.advance(1);
    QCOMPARE(namesOf(QAccessible::NameChanged),
        QStringList(u"Water the ferns, today 10:24 AM, in 23 minutes, next"_s));

    // The last minute reads the same to its end, then the reminder leaves for the sent list.
    heard.clear();
    f.advance(23 * 60);
    QCOMPARE(nameOf(item), u"Water the ferns, today 10:24 AM, in less than a minute, next"_s);
    const int before = namesOf(QAccessible::NameChanged).size();
    for (int s = 0; s < 59; ++s)
        f.advance(1);
    QCOMPARE(namesOf(QAccessible::NameChanged).size(), before);
    f.advance(1);
    QCOMPARE(w.list("upcomingSection")->childCount(), 0);
    QCOMPARE(
        childNames(w.list("sentSection")), QStringList(u"Water the ferns, sent, today 10:24 AM"_s));
}

void AccessibilityTest::keysWalkAndCancel()
{
    StoreFixture f(start);
    for (int i = 1; i <= 4; ++i)
        f.store->add(u"R%1"_s.arg(i), start + i * 600);
    f.store->add(u"Old"_s, start + 1);
    f.advance(2);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    auto *field = w.view->findChild<ComposerField *>();
    QTRY_VERIFY(field->hasFocus());
    ReminderSection *upcoming = w.section("upcomingSection");
    ReminderSection *sent = w.section("sentSection");
    // As a screen reader does: the lists are read before the keys walk them.
    QAccessibleInterface *list = w.list("upcomingSection");
    QVERIFY(w.list("sentSection"));

    // Tab goes from the field through the time field's parts to the list (Keep is off while
    // the field is empty).
    for (int i = 0; i < 20 && !upcoming->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(upcoming->hasFocus());
    QCOMPARE(upcoming->currentRow(), 0);
    QVERIFY(list->child(0)->state().focused);
    QCOMPARE(QAccessible::queryAccessibleInterface(upcoming)->focusChild(), list->child(0));
    // The item's focus is told after the section's own, which Qt tells once the key is handled.
    QTRY_COMPARE(lastNameOf(QAccessible::Focus), u"R1, today 10:10 AM, in 9 minutes, next"_s);

    struct Step
    {
        Qt::Key key;
        int row;
    };
    for (const Step &step : { Step { Qt::Key_Down, 1 }, Step { Qt::Key_End, 3 },
             Step { Qt::Key_Down, 3 }, Step { Qt::Key_Up, 2 }, Step { Qt::Key_Home, 0 },
             Step { Qt::Key_Up, 0 }, Step { Qt::Key_Down, 1 } }) {
        QTest::keyClick(upcoming, step.key);
        QCOMPARE(upcoming->currentRow(), step.row);
        QVERIFY(list->child(step.row)->state().focused);
    }
    QCOMPARE(namesOf(QAccessible::Focus).constLast(), u"R2, today 10:20 AM, in 19 minutes"_s);

    // Delete cancels R2; the focus moves to the next one, R3.
    QTest::keyClick(upcoming, Qt::Key_Delete);
    QCOMPARE(f.store->upcoming().size(), 3);
    QVERIFY(upcoming->hasFocus());
    QCOMPARE(upcoming->rowReminder(upcoming->currentRow()).text(), u"R3"_s);
    QCOMPARE(namesOf(QAccessible::Focus).constLast(), u"R3, today 10:30 AM, in 29 minutes"_s);
    // The cancel is said after the focus has moved on.
    QCOMPARE(lastNameOf(QAccessible::ObjectShow), u"Cancelled: R2"_s);
    // Backspace on the last one: the focus goes to the one before.
    QTest::keyClick(upcoming, Qt::Key_End);
    QTest::keyClick(upcoming, Qt::Key_Backspace);
    QCOMPARE(upcoming->rowReminder(upcoming->currentRow()).text(), u"R3"_s);
    // Modified keys are not the list's.
    QTest::keyClick(upcoming, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.store->upcoming().size(), 2);

    // Tab moves on to the sent list.
    QTest::keyClick(upcoming, Qt::Key_Tab);
    QVERIFY(sent->hasFocus());
    QTRY_COMPARE(lastNameOf(QAccessible::Focus), u"Old, sent, today 10:00 AM"_s);

    // Emptying a list from the keyboard hands the focus back to the text field.
    upcoming->setFocus(Qt::TabFocusReason);
    QTest::keyClick(upcoming, Qt::Key_Delete);
    QTest::keyClick(upcoming, Qt::Key_Delete);
    QCOMPARE(f.store->upcoming().size(), 0);
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(upcoming->focusPolicy(), Qt::NoFocus);
}

void AccessibilityTest::focusRing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("light") << u"light"_s;
    QTest::newRow("dark") << u"dark"_s;
}

void AccessibilityTest::focusRing()
{
    QFETCH(QString, mode);
    AppearanceState::instance().setMode(mode);
    const Appearance appearance = AppearanceState::instance().appearance();
    StoreFixture f(start);
    f.store->add(u"One"_s, start + 600);
    f.store->add(u"Two"_s, start + 1200);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    ReminderSection *upcoming = w.section("upcomingSection");
    // Points on the ring's left edge, clear of the rows' texts, in the window.
    const auto edgeOf = [&](int index) {
        const QRect row = upcoming->rowRect(index);
        return upcoming->mapTo(w.view, QPoint(row.left() + 1, row.center().y()));
    };
    const QColor ink = Corvane::ink.resolve(appearance);
    const auto shown
        = [&](int index) { return w.view->grab().toImage().pixelColor(edgeOf(index)); };

    QVERIFY(!near(shown(1), ink, 40));
    for (int i = 0; i < 20 && !upcoming->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(upcoming->hasFocus());
    QTest::keyClick(upcoming, Qt::Key_Down);
    QVERIFY(near(shown(1), ink, 40));
    // The ring follows the focused row only.
    QVERIFY(!near(shown(0), ink, 40));
    AppearanceState::instance().setMode(u"light"_s);
}

void AccessibilityTest::tabFollowsTheShownOrder_data()
{
    // Whether a line with a button goes under the top bar, and whether before the permission
    // notice appears or after it.
    QTest::addColumn<int>("line");
    QTest::newRow("notice only") << 0;
    QTest::newRow("line, then notice") << 1;
    QTest::newRow("notice, then line") << 2;
}

void AccessibilityTest::tabFollowsTheShownOrder()
{
    QFETCH(int, line);
    StoreFixture f(start);
    f.store->add(u"One"_s, start + 600);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    auto *lineButton = new QPushButton(u"Line"_s, w.view);
    const auto addLine = [&] {
        w.view->addLineUnderTopBar(lineButton, lineButton);
        lineButton->show();
    };
    if (line == 1)
        addLine();
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(w.view->findChild<PermissionNotice *>());
    if (line == 2)
        addLine();
    auto *notice = w.view->findChild<PermissionNotice *>()->settingsButton();
    auto *field = w.view->findChild<ComposerField *>();
    ReminderSection *upcoming = w.section("upcomingSection");

    // Once round from the field: what Tab reaches, in order.
    field->setFocus(Qt::TabFocusReason);
    QList<QWidget *> reached { field };
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == field)
            break;
        reached << QApplication::focusWidget();
    }
    QCOMPARE(QApplication::focusWidget(), field);
    const auto at = [&reached](QWidget *widget) { return reached.indexOf(widget); };
    // The list after the composer; the line and the notice after the list, as the round goes on
    // to the top; then the line before the notice, and the notice right before the field.
    QVERIFY(at(upcoming) > 0);
    QVERIFY2(at(notice) > at(upcoming), qPrintable(QString::number(at(notice))));
    QCOMPARE(at(notice), reached.size() - 1);
    if (line != 0)
        QVERIFY2(at(lineButton) > at(upcoming) && at(lineButton) < at(notice),
            qPrintable(QString::number(at(lineButton))));
}

void AccessibilityTest::chipKeys_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<double>("after");
    QTest::newRow("Alt+1") << 1 << u"chipFive"_s << 300.0;
    QTest::newRow("Alt+2") << 2 << u"chipFifteen"_s << 900.0;
    QTest::newRow("Alt+3") << 3 << u"chipHour"_s << 3600.0;
    QTest::newRow("Alt+4") << 4 << u"chipTomorrow"_s << double(utc(2026, 3, 11, 9, 0, 0) - start);
}

void AccessibilityTest::chipKeys()
{
    QFETCH(int, digit);
    QFETCH(QString, chip);
    QFETCH(double, after);
    StoreFixture f(start);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowActive(w.view));
    auto *composer = w.view->findChild<Composer *>();
    auto *button = w.view->findChild<Chip *>(chip);
    const QString key = u"Alt+%1"_s.arg(digit);
    QVERIFY2(button->toolTip().contains(key), qPrintable(button->toolTip() + u" / "_s + key));
    QVERIFY(button->accessibleDescription().contains(key));
    QTRY_VERIFY(composer->field()->hasFocus());

    QTest::keyClick(composer->field(), Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
    QTRY_COMPARE(composer->date(), start + after);
    // The focus stays in the field, as after a click.
    QVERIFY(composer->field()->hasFocus());
}

void AccessibilityTest::clockHeaderReadOncePerMinute()
{
    StoreFixture f(start);
    ClockHeader clock(*f.store, [] { return TimeContext { "UTC", "en_US" }; });
    QCOMPARE(plain(clock.accessibleName()), u"10:00 AM, Tuesday, March 10, 2026"_s);
    // Qt tells of every change of the name: it changes with the minute, not the second.
    int changes = 0;
    QString last = clock.accessibleName();
    for (int s = 0; s < 120; ++s) {
        f.advance(1);
        changes += clock.accessibleName() != std::exchange(last, clock.accessibleName());
    }
    QCOMPARE(changes, 2);
    QCOMPARE(plain(clock.accessibleName()), u"10:02 AM, Tuesday, March 10, 2026"_s);
    // The time itself is readable text.
    auto *time = clock.findChild<QWidget *>(u"clockTime"_s);
    QAccessibleInterface *timeText = QAccessible::queryAccessibleInterface(time);
    QCOMPARE(timeText->role(), QAccessible::StaticText);
    QCOMPARE(nameOf(timeText), u"10:02 AM"_s);
}

void AccessibilityTest::permissionNoticeReadWithItsButton()
{
    StoreFixture f(start);
    PermissionNotice notice(*f.store);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(notice.settingsButton());
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), u"Notification settings"_s);
    QCOMPARE(button->text(QAccessible::Description), notice.messageLabel()->text());
    QCOMPARE(QAccessible::queryAccessibleInterface(&notice)->text(QAccessible::Name),
        notice.messageLabel()->text());
}

void AccessibilityTest::reducedMotion_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations on") << true;
    QTest::newRow("animations off") << false;
}

void AccessibilityTest::reducedMotion()
{
    QFETCH(bool, animations);
    ReducedMotion::instance().setDesktopAnimations(animations);
    QCOMPARE(ReducedMotion::instance().isActive(), !animations);
    StoreFixture f(start);
    f.store->add(u"Soon"_s, start + 30);
    f.store->add(u"Later"_s, start + 600);
    f.store->add(u"Old"_s, start + 1);
    f.advance(2);
    Window w(*f.store);
    QVERIFY(QTest::qWaitForWindowExposed(w.view));
    ReminderSection *upcoming = w.section("upcomingSection");
    ReminderSection *sent = w.section("sentSection");

    // "Soon" is sent: both lists change.
    f.advance(29);
    QCOMPARE(upcoming->isAnimating(), animations);
    QCOMPARE(sent->isAnimating(), animations);
    QTRY_VERIFY(!upcoming->isAnimating() && !sent->isAnimating());

    // Clear: the sent list leaves.
    sent->clearButton()->click();
    QCOMPARE(sent->isLeaving(), animations);
    if (!animations)
        QVERIFY(!sent->isVisible());
    QTRY_VERIFY(!sent->isVisible());
}

void AccessibilityTest::alertsSaidAsShownNotifications()
{
    // Qt 6.4's bridge drops an Alert: it arrives as a notification that shows, named by the
    // alert's text, once per window and out of the way of the keyboard.
    QWidget window;
    auto *message = new QLabel(u"Sync stopped"_s, &window);
    window.show();
    QAccessibleEvent alert(message, QAccessible::Alert);
    AccessibleEvents::send(&alert);
    QCOMPARE(lastNameOf(QAccessible::ObjectShow), u"Sync stopped"_s);
    message->setText(u"Sync works again"_s);
    AccessibleEvents::send(&alert);
    QCOMPARE(lastNameOf(QAccessible::ObjectShow), u"Sync works again"_s);

    const QList<Announcer *> announcers = window.findChildren<Announcer *>();
    QCOMPARE(announcers.size(), 1);
    QAccessibleInterface *said = QAccessible::queryAccessibleInterface(announcers.first());
    QCOMPARE(said->role(), QAccessible::Notification);
    QCOMPARE(said->text(QAccessible::Name), u"Sync works again"_s);
    QVERIFY(!said->state().focusable);
    QCOMPARE(announcers.first()->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
