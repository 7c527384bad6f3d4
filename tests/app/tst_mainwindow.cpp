/*
 * Drives a full MainWindow built over a StoreFixture whose clock is pinned, checking the geometry,
 * texts, keys, colours and timing of its parts. Each slot builds its own fixture and window, shows
 * it and waits for exposure before reading positions, because layout only settles once the window
 * is shown. Parts are reached through ContentView accessors or through findChild by object name,
 * so renaming an object breaks the lookup and yields a null pointer. init resets AppearanceState
 * before every slot, so appearance changes made by one slot do not carry into the next. The window
 * shows the passing of time only after the store's tick, and several slots check exactly that.
 */
#include "app/MainWindow.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/IconButton.h"
#include "design/Resources.h"
#include "design/WindowChrome.h"
#include "support/StoreFixture.h"
#include "views/ClockHeader.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/PermissionNotice.h"
#include "views/ReminderSection.h"
#include "views/TopBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Shared starting instant for most slots; the clock slots build their own instants so that they
// can sit near midnight or at chosen minutes.
const QDateTime monday9am(QDate(2025, 12, 15), QTime(9, 5), Qt::UTC);

// Top-left of `widget` in the coordinates of `ancestor`.
QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    // Only the origin is mapped and the size is kept as it is. A widget placed 24 points right of
    // and 20 points below the column's origin gives QRect(24, 20, width, height) in column
    // coordinates.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Compares red, green and blue, each within tolerance, and ignores alpha, because grabbed pixels
// are compared against colours already flattened by composite. With the default of 2,
// (100,100,100) is near (102,99,100) but not near (103,100,100).
bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// `over` laid at its alpha over the opaque `ground`.
QColor composite(const QColor &over, const QColor &ground)
{
    // Per-channel source-over blend with the ground taken as opaque. An outline at 60 % gives 0.6
    // × alert + 0.4 × canvas in each channel. The result is opaque, so near can match it directly
    // against a grabbed pixel.
    const double a = over.alphaF();
    return QColor::fromRgbF(float(over.redF() * a + ground.redF() * (1 - a)),
        float(over.greenF() * a + ground.greenF() * (1 - a)),
        float(over.blueF() * a + ground.blueF() * (1 - a)));
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data feeds table rows to the slot of
// the same name, which then runs once per row.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void sizes();
    void columnOrderAndSpacing_data();
    void columnOrderAndSpacing();
    void columnScrollsUnderFixedTopBar();
    void topBarTextsAndTrailingInset();
    void countDropsAtTheTick();
    void countText_data();
    void countText();
    void chromeControlsPlacedAndHiddenInFullScreen();
    void chromeControlsHaveKeys_data();
    void chromeControlsHaveKeys();
    void clockAcrossLocalMidnight();
    void clockFollowsLocaleCycle_data();
    void clockFollowsLocaleCycle();
    void clockTimeHasEqualWidthDigits();
    void noticeSettingsOpensSettingsAndStays();
    void coloursFromGrab_data();
    void coloursFromGrab();
    void closeHidesAndKeepsTicking();
    void topBarContextMenu_data();
    void topBarContextMenu();
    void sentSectionLeavesSmoothly_data();
    void sentSectionLeavesSmoothly();
    void scrollBarTakesNoWidth();
    void noticeButtonIsPlain();
    void noticeTextWrapsBeforeTheSpacer_data();
    void noticeTextWrapsBeforeTheSpacer();
};

void MainWindowTest::initTestCase()
{
    // Fonts are registered once, before any window is built, so text metrics in later slots use
    // the bundled faces. At least one font must register from the resource directory.
    QVERIFY(CorvaneFont::registerBundled(Resources::directory()) > 0);
}

void MainWindowTest::init()
{
    // Runs before every slot. Setting both the system appearance and the mode undoes whatever
    // coloursFromGrab set for its previous row.
    AppearanceState::instance().setSystemAppearance(Appearance::Light);
    AppearanceState::instance().setMode(u"system"_s);
}

void MainWindowTest::sizes()
{
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    QCOMPARE(window.size(), QSize(440, 640));
    QCOMPARE(window.minimumSize(), QSize(400, 520));
    // Frameless, so the window draws its own controls; the chrome slots below check those
    // controls.
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A request below the minimum must come back clamped to 400×520. The window system applies it
    // asynchronously, hence the retrying compare.
    window.resize(300, 300);
    QTRY_COMPARE(window.size(), QSize(400, 520));
}

void MainWindowTest::columnOrderAndSpacing_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("notifications allowed") << true;
    QTest::newRow("notifications off") << false;
}

void MainWindowTest::columnOrderAndSpacing()
{
    QFETCH(bool, allowed);
    StoreFixture f(StoreFixture::at(monday9am));
    // Denying permission and refreshing makes the store report notifications off. The refresh may
    // finish later, so the slot waits for the store to agree before building the window.
    if (!allowed) {
        f.center.setStatus(AuthorizationStatus::Denied);
        f.store->refreshPermission();
        QTRY_VERIFY(!f.store->notificationsAllowed());
    }
    MainWindow window(*f.store);
    window.resize(440, 1200); // tall enough that nothing scrolls
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ContentView *content = window.contentView();
    QWidget *column = content->column();
    const auto *topBar = content->topBar();
    QCOMPARE(rectIn(topBar, &window), QRect(0, 0, 440, 52));
    QCOMPARE(rectIn(content->scrollArea(), &window).top(), 52);

    // Expected top-to-bottom order of the column. The permission notice comes between the clock
    // header and the composer only when notifications are off.
    QList<QWidget *> expected { column->findChild<QWidget *>(u"clockHeader"_s) };
    if (!allowed)
        expected << column->findChild<QWidget *>(u"permissionNotice"_s);
    expected << column->findChild<QWidget *>(u"composer"_s)
             << column->findChild<QWidget *>(u"upcomingSection"_s);
    for (QWidget *item : expected)
        QVERIFY(item);
    // The notice is built only once it is needed.
    const QWidget *notice = column->findChild<QWidget *>(u"permissionNotice"_s);
    // With notifications allowed, no notice widget exists at all, rather than existing hidden.
    QCOMPARE(notice != nullptr, !allowed);
    QCOMPARE(notice && notice->isVisible(), !allowed);
    // No reminder has been sent yet: the sent section is absent.
    QVERIFY(!column->findChild<QWidget *>(u"sentSection"_s)->isVisible());

    // The first item starts 20 points below the column's top, and each next item starts 24 points
    // below the previous one's bottom. A 60-point header at top 20 ends with bottom() 79, so the
    // composer must start at 79 + 1 + 24 = 104.
    int expectedTop = 20;
    for (QWidget *item : expected) {
        const QRect r = rectIn(item, column);
        QCOMPARE(r.top(), expectedTop);
        QCOMPARE(r.left(), 24);
        // right() is inclusive, so width − 24 − 1 means a 24-point inset on the right, matching
        // the left.
        QCOMPARE(r.right(), column->width() - 24 - 1);
        expectedTop = r.bottom() + 1 + 24;
    }
}

void MainWindowTest::columnScrollsUnderFixedTopBar()
{
    StoreFixture f(StoreFixture::at(monday9am));
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(!f.store->notificationsAllowed());
    // A reminder due 10 seconds ahead is stepped past with the fixture, so the sent section joins
    // the notice, composer and upcoming section.
    f.store->add(u"Water the plants"_s, f.clock->now() + 10);
    f.advance(11); // now sent: every item of the column is present

    MainWindow window(*f.store);
    // At the minimum size the full column is taller than the viewport.
    window.resize(400, 520);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QScrollArea *scroll = window.contentView()->scrollArea();
    QWidget *column = window.contentView()->column();
    QScrollBar *bar = scroll->verticalScrollBar();
    // The scroll range appears only after layout has run, so the slot waits for it.
    QTRY_VERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisible());

    // Scrolled to the end, the top bar still sits at y 0, because the scroll area begins below it
    // at y 52.
    bar->setValue(bar->maximum());
    QCOMPARE(rectIn(window.contentView()->topBar(), &window).top(), 0);
    QWidget *sent = column->findChild<QWidget *>(u"sentSection"_s);
    QVERIFY(sent->isVisible());
    // The sent section is the last item, and the column keeps a 20-point bottom margin below it,
    // matching the 20-point top margin.
    QCOMPARE(rectIn(sent, column).bottom() + 1 + 20, column->height());
    // The last item ends 20 points above the bottom of the viewport when scrolled to the end.
    QCOMPARE(rectIn(sent, scroll->viewport()).bottom() + 1 + 20, scroll->viewport()->height());
}

void MainWindowTest::topBarTextsAndTrailingInset()
{
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    TopBar *bar = window.contentView()->topBar();
    QCOMPARE(bar->nameText(), u"Tollo"_s);
    // No reminders exist, so the count shows zero padded to two digits.
    QCOMPARE(bar->shownCount(), u"00"_s);

    const QWidget *name = bar->findChild<QWidget *>(u"topBarName"_s);
    const QWidget *count = bar->findChild<QWidget *>(u"topBarCount"_s);
    // Read right to left: the count ends 20 points in from the bar's right edge, a 10-point gap
    // separates it from the 5×5 dot, and another 10-point gap separates the dot from the name.
    QCOMPARE(count->geometry().right() + 1, bar->width() - 20);
    QCOMPARE(bar->dotRect().left(), name->geometry().right() + 1 + 10);
    QCOMPARE(count->geometry().left(), bar->dotRect().right() + 1 + 10);
    QCOMPARE(bar->dotRect().size(), QSize(5, 5));
    // Everything sits vertically centred in the 52-point bar.
    QVERIFY(qAbs(bar->dotRect().center().y() - 26) <= 1);
    QVERIFY(qAbs(count->geometry().center().y() - 26) <= 1);
    QVERIFY(qAbs(name->geometry().center().y() - 26) <= 1);
}

void MainWindowTest::countDropsAtTheTick()
{
    StoreFixture f(StoreFixture::at(monday9am));
    const TimePoint start = f.clock->now();
    // Reminders at 30 s, 1 h and 2 h ahead, so only the first falls due after the 31-second step
    // below.
    f.store->add(u"Tea"_s, start + 30);
    f.store->add(u"Call back"_s, start + 3600);
    f.store->add(u"Stretch"_s, start + 7200);
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TopBar *bar = window.contentView()->topBar();
    QWidget *sent = window.contentView()->column()->findChild<QWidget *>(u"sentSection"_s);
    QCOMPARE(bar->shownCount(), u"03"_s);
    QVERIFY(!sent->isVisible());

    f.clock->advance(31);
    // The wall clock has passed, but nothing shows it before the store's tick.
    QCOMPARE(bar->shownCount(), u"03"_s);
    // The tick moves one reminder to sent: the count goes from 03 to 02 and the sent section
    // becomes visible.
    f.store->tick();
    QCOMPARE(bar->shownCount(), u"02"_s);
    QVERIFY(sent->isVisible());
}

void MainWindowTest::countText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Counts below ten are padded to two digits. Larger counts are shown in full, and three digits
    // are not cut.
    QTest::newRow("0") << 0 << u"00"_s;
    QTest::newRow("3") << 3 << u"03"_s;
    QTest::newRow("12") << 12 << u"12"_s;
    QTest::newRow("123") << 123 << u"123"_s;
}

void MainWindowTest::countText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(TopBar::countText(count), text);
}

void MainWindowTest::chromeControlsHaveKeys_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("state");
    // The table stores buttons and window states as plain ints. On the close row the state is −1,
    // because closing hides the window instead of changing its state.
    QTest::newRow("zoom") << int(WindowChrome::Zoom)
                          << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)
                          << int(Qt::WindowMaximized);
    QTest::newRow("minimise") << int(WindowChrome::Minimise) << QKeySequence(Qt::CTRL | Qt::Key_M)
                              << int(Qt::WindowMinimized);
    QTest::newRow("close") << int(WindowChrome::Close) << QKeySequence(QKeySequence::Close) << -1;
}

// The window's own controls take no focus, so each has a key, named in its tooltip and its
// accessible description.
void MainWindowTest::chromeControlsHaveKeys()
{
    QFETCH(int, button);
    QFETCH(QKeySequence, keys);
    QFETCH(int, state);
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    window.show();
    // Waits for the window to be active, not just exposed, because key sequences go to the focused
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAbstractButton *control
        = window.contentView()->topBar()->chrome()->button(WindowChrome::Button(button));
    const QString keyText = keys.toString(QKeySequence::NativeText);
    // The tooltip must end with the key in native text, such as " (Ctrl+M)". On failure the whole
    // tooltip is printed.
    QVERIFY2(control->toolTip().endsWith(u" ("_s + keyText + u')'), qPrintable(control->toolTip()));
    QVERIFY(control->accessibleDescription().contains(keyText));

    // The sequence goes to the window, not to the button, since the buttons take no focus.
    QTest::keySequence(&window, keys);
    // A negative state marks the close row, which only needs the window hidden.
    if (state < 0)
        QTRY_VERIFY(!window.isVisible());
    else
        QTRY_VERIFY(window.windowState() & Qt::WindowState(state));
}

void MainWindowTest::chromeControlsPlacedAndHiddenInFullScreen()
{
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowChrome *chrome = window.contentView()->topBar()->chrome();
    // Buttons sit at x 20, 40 and 60 in enum order 0, 1 and 2, each centred in the 52-point bar. A
    // 12-point button would need a top of (52 − 12) / 2 = 20.
    const int xs[] = { 20, 40, 60 };
    for (int i = 0; i < 3; ++i) {
        QAbstractButton *button = chrome->button(WindowChrome::Button(i));
        QVERIFY(button->isVisible());
        const QRect r = rectIn(button, &window);
        QCOMPARE(r.left(), xs[i]);
        QCOMPARE(r.top(), (52 - r.height()) / 2);
    }

    // F11 toggles full screen. In full screen the window's own controls hide, and leaving full
    // screen shows them again. State changes come back from the window system, so each check
    // retries.
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.windowState() & Qt::WindowFullScreen);
    QTRY_VERIFY(!chrome->button(WindowChrome::Close)->isVisible());
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!(window.windowState() & Qt::WindowFullScreen));
    QTRY_VERIFY(chrome->button(WindowChrome::Close)->isVisible());
}

void MainWindowTest::clockAcrossLocalMidnight()
{
    // TZ is pinned to UTC by the test runner; the header reads the user's zone and locale.
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(23, 59, 58), Qt::UTC)));
    // The header follows the store's tick, so one tick runs before the window is built.
    f.store->tick();
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *header = window.contentView()->findChild<ClockHeader *>();
    QCOMPARE(header->dateText(), u"Monday, December 15, 2025"_s);
    // U+202F is the narrow no-break space the en_US format puts before AM or PM.
    QCOMPARE(header->timeText(), u"11:59\u202FPM"_s);

    // Three seconds from 23:59:58 crosses midnight to 00:00:01 of Tuesday.
    f.clock->advance(3);
    QCOMPARE(header->dateText(), u"Monday, December 15, 2025"_s); // not before the tick
    f.store->tick();
    QCOMPARE(header->dateText(), u"Tuesday, December 16, 2025"_s);
    QCOMPARE(header->timeText(), u"12:00\u202FAM"_s);
}

void MainWindowTest::clockFollowsLocaleCycle_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // 2025-12-15 21:05 UTC.
    QTest::newRow("en_US, 12-hour")
        << "UTC"_ba
        << "en_US"_ba << u"Monday, December 15, 2025"_s << u"9:05\u202FPM"_s;
    // Berlin is one hour ahead of UTC in December, giving 22:05. London stays on UTC, giving
    // 21:05. Auckland is 13 hours ahead under summer time, which moves the date to Tuesday at
    // 10:05.
    QTest::newRow("de_DE, 24-hour") << "Europe/Berlin"_ba
                                    << "de_DE"_ba << u"Montag, 15. Dezember 2025"_s << u"22:05"_s;
    QTest::newRow("en_GB, 24-hour") << "Europe/London"_ba
                                    << "en_GB"_ba << u"Monday, 15 December 2025"_s << u"21:05"_s;
    QTest::newRow("zone across the date line")
        << "Pacific/Auckland"_ba
        << "en_US"_ba << u"Tuesday, December 16, 2025"_s << u"10:05\u202FAM"_s;
}

void MainWindowTest::clockFollowsLocaleCycle()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(21, 5, 7), Qt::UTC)));
    f.store->tick();
    // The lambda hands the header the row's zone and locale, so each row sets its own context.
    ClockHeader header(*f.store, [=] { return TimeContext { zone, locale }; });
    QCOMPARE(header.dateText(), date);
    QCOMPARE(header.timeText(), time);
    // Checks that the row itself is consistent: only 12-hour texts contain an M, and those end in
    // AM or PM.
    const bool twelveHour = time.contains(u"M"_s);
    QCOMPARE(time.endsWith(u"PM"_s) || time.endsWith(u"AM"_s), twelveHour);
}

void MainWindowTest::clockTimeHasEqualWidthDigits()
{
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(11, 11), Qt::UTC)));
    f.store->tick();
    // de_DE gives 24-hour text with no AM or PM, so the two readings differ only in their digits.
    ClockHeader header(*f.store, [] { return TimeContext { "UTC", "de_DE" }; });
    auto *time = header.findChild<QWidget *>(u"clockTime"_s);
    QCOMPARE(header.timeText(), u"11:11"_s);
    // 11:11 and 10:08 differ in three of their four digits. An unchanged size hint shows that
    // every digit takes the same width.
    const int width1111 = time->sizeHint().width();
    // Sets the clock back to 10:08; the tick then updates the header.
    f.clock->set(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(10, 8), Qt::UTC)));
    f.store->tick();
    QCOMPARE(header.timeText(), u"10:08"_s);
    QCOMPARE(time->sizeHint().width(), width1111);
}

void MainWindowTest::noticeSettingsOpensSettingsAndStays()
{
    StoreFixture f(StoreFixture::at(monday9am));
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(!f.store->notificationsAllowed());
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *notice = window.contentView()->findChild<PermissionNotice *>();
    QVERIFY(notice->isVisible());
    QCOMPARE(
        notice->messageLabel()->text(), u"Notifications are off, so reminders can't reach you."_s);
    // The notice places a 6×6 dot 12 points from its left edge, the message 10 points after the
    // dot, and the settings button ending 12 points from its right edge.
    QCOMPARE(notice->dotRect().left(), 12);
    QCOMPARE(notice->dotRect().size(), QSize(6, 6));
    QCOMPARE(notice->messageLabel()->geometry().left(), notice->dotRect().right() + 1 + 10);
    QCOMPARE(notice->settingsButton()->geometry().right() + 1, notice->width() - 12);

    // No desktop is known here, so nothing is started; the notice stays until a check allows.
    qputenv("XDG_CURRENT_DESKTOP", "");
    QTest::mouseClick(notice->settingsButton(), Qt::LeftButton);
    QVERIFY(notice->isVisible());

    // Allowing notifications hides the notice, and denying them again brings the same notice back.
    f.center.setStatus(AuthorizationStatus::Authorized);
    f.store->refreshPermission();
    QTRY_VERIFY(!notice->isVisible());
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(notice->isVisible());
}

void MainWindowTest::coloursFromGrab_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("drawn");
    const int light = int(Appearance::Light);
    const int dark = int(Appearance::Dark);
    // Each forced row sets the system appearance opposite to the mode, so the mode can be seen to
    // win. The last row passes a capitalised value that is not recognised, and the system
    // appearance is used.
    QTest::newRow("light forced") << u"light"_s << dark << light;
    QTest::newRow("dark forced") << u"dark"_s << light << dark;
    QTest::newRow("system light") << u"system"_s << light << light;
    QTest::newRow("system dark") << u"system"_s << dark << dark;
    QTest::newRow("unknown value follows the system") << u"Dark"_s << light << light;
}

void MainWindowTest::coloursFromGrab()
{
    QFETCH(QString, mode);
    QFETCH(int, system);
    QFETCH(int, drawn);
    // drawn names the appearance that every expected colour below is resolved for.
    const auto appearance = Appearance(drawn);
    AppearanceState::instance().setSystemAppearance(Appearance(system));
    AppearanceState::instance().setMode(mode);

    StoreFixture f(StoreFixture::at(monday9am));
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(!f.store->notificationsAllowed());
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The grab is in device pixels, so logical points are scaled by its ratio before reading. At
    // ratio 2, the point (200, 10) reads pixel (400, 20).
    const QImage shot = window.grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    auto pixel
        = [&](QPoint p) { return shot.pixelColor(QPoint(int(p.x() * dpr), int(p.y() * dpr))); };
    const QColor canvas = Corvane::canvas.resolve(appearance);

    // Ground behind the top bar, in the column and at the window's bottom edge.
    QVERIFY(near(pixel({ 200, 10 }), canvas));
    // 5 points above the bottom edge of the 640-point window, and next, 5 points in from the left
    // inside the column's 24-point margin.
    QVERIFY(near(pixel({ 200, 635 }), canvas));
    QVERIFY(near(pixel({ 5, 300 }), canvas));
    // The bar's bottom rule: `line` over the canvas.
    QVERIFY(near(pixel({ 200, 51 }), composite(Corvane::line.resolve(appearance), canvas)));
    TopBar *bar = window.contentView()->topBar();
    // The top bar's dot is filled with alert.
    QVERIFY(near(pixel(bar->dotRect().center()), Corvane::alert.resolve(appearance)));
    // The notice's dot, in window coordinates.
    auto *notice = window.contentView()->findChild<PermissionNotice *>();
    const QPoint noticeDot = notice->mapTo(&window, notice->dotRect().center());
    QVERIFY(near(pixel(noticeDot), Corvane::alert.resolve(appearance)));
    // The notice's outline: alert at 60 % over the canvas, on its left edge.
    QColor outline = Corvane::alert.resolve(appearance);
    outline.setAlphaF(0.6f);
    const QPoint outlineAt = notice->mapTo(&window, QPoint(0, notice->height() / 2));
    // A tolerance of 6 allows for antialiasing along the outline. On failure the pixel's hex name
    // is printed.
    QVERIFY2(
        near(pixel(outlineAt), composite(outline, canvas), 6), qPrintable(pixel(outlineAt).name()));
    // The time numerals are drawn in ink: some pixel of the time is (nearly) pure ink.
    auto *time = window.contentView()->findChild<QWidget *>(u"clockTime"_s);
    const QRect timeRect(time->mapTo(&window, QPoint(0, 0)), time->size());
    bool inkFound = false;
    // Scans the time label row by row and stops at the first pixel within 24 of ink in each
    // channel. Antialiased glyph edges are lighter, so a single matching pixel is enough.
    for (int y = timeRect.top(); y <= timeRect.bottom() && !inkFound; ++y)
        for (int x = timeRect.left(); x <= timeRect.right() && !inkFound; ++x)
            inkFound = near(pixel({ x, y }), Corvane::ink.resolve(appearance), 24);
    QVERIFY(inkFound);
}

void MainWindowTest::closeHidesAndKeepsTicking()
{
    StoreFixture f(StoreFixture::at(monday9am));
    f.store->add(u"Tea"_s, f.clock->now() + 30);
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Ctrl+W hides the window while the store keeps running. After stepping past the reminder,
    // present shows the count already at 00.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    f.advance(31);
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.contentView()->topBar()->shownCount(), u"00"_s);
}

void MainWindowTest::topBarContextMenu_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("Settings…") << 0;
    QTest::newRow("Quit Tollo") << 1;
}

void MainWindowTest::topBarContextMenu()
{
    QFETCH(int, choice);
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy settings(&window, &MainWindow::settingsRequested);
    QSignalSpy quit(&window, &MainWindow::quitRequested);

    QStringList texts;
    // The menu runs its own loop; look at it and pick from inside that loop.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QList<QAction *> actions;
        // Separators are skipped, so choice indexes only real entries: 0 is the first action and 1
        // the second.
        for (QAction *action : menu->actions())
            if (!action->isSeparator()) {
                texts << action->text();
                actions << action;
            }
        actions.value(choice)->trigger();
        menu->close();
    });
    TopBar *bar = window.contentView()->topBar();
    // Sent straight to the bar at x 200 and its vertical centre of 26. The queued lambda runs
    // inside the menu's loop, so texts and the spies are filled by the time sendEvent returns.
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(200, 26), bar->mapToGlobal(QPoint(200, 26)));
    QApplication::sendEvent(bar, &event);

    // texts is filled inside the lambda, in menu order.
    QCOMPARE(texts, (QStringList { u"Settings…"_s, u"Quit Tollo"_s }));
    QCOMPARE(settings.count(), choice == 0 ? 1 : 0);
    QCOMPARE(quit.count(), choice == 1 ? 1 : 0);
}

void MainWindowTest::sentSectionLeavesSmoothly_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("Clear") << true;
    QTest::newRow("removing the last sent row") << false;
}

void MainWindowTest::sentSectionLeavesSmoothly()
{
    QFETCH(bool, clear);
    StoreFixture f(StoreFixture::at(monday9am));
    f.store->add(u"Water the plants"_s, f.clock->now() + 10);
    f.advance(11);
    MainWindow window(*f.store);
    window.resize(440, 1200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *column = window.contentView()->column();
    auto *sent = column->findChild<ReminderSection *>(u"sentSection"_s);
    QVERIFY(sent->isVisible());
    const auto columnHeight = [&] { return column->sizeHint().height(); };
    const int before = columnHeight();
    // Once gone, the column loses the section's height plus the 24-point gap above it. With 700
    // before and a 90-point section, 700 − 90 − 24 = 586.
    const int expectedAfter = before - sent->height() - 24;

    if (clear) {
        QTest::mouseClick(sent->clearButton(), Qt::LeftButton);
    } else {
        // The remove button acts on the hovered row, so the mouse moves over row 0 and the slot
        // waits until the section reports that row as hovered.
        QTest::mouseMove(sent, sent->rowRect(0).center());
        QTRY_COMPARE(sent->hoveredRow(), 0);
        QTest::mouseClick(sent->removeButton(), Qt::LeftButton);
    }
    QVERIFY(f.store->sent().isEmpty());
    // Still there, and nothing has moved yet: the section leaves over 0.2 s, its gap with it.
    QVERIFY(sent->isVisible());
    QCOMPARE(columnHeight(), before);
    const int sentHeight = sent->height();
    QElapsedTimer timer;
    timer.start();
    int previous = before;
    int between = 0;
    // Samples every 5 ms for at most 2 s while the section leaves. The column's height must never
    // grow between samples.
    while (sent->isVisible() && timer.elapsed() < 2000) {
        QTest::qWait(5);
        const int now = columnHeight();
        QVERIFY(now <= previous);
        previous = now;
        if (!sent->isVisible())
            break;
        // Counts samples strictly between the start and end heights, which shows intermediate
        // frames rather than one jump.
        if (now < before && now > expectedAfter)
            ++between;
        // The gap above the section closes in step with it: no 24-point snap at the end.
        const int shown = sent->sizeHint().height();
        // Above its final height, the column keeps the section's current hint plus the gap scaled
        // by the same fraction. For a 90-point section showing 45, the gap part is round(24 × 45 /
        // 90) = 12, so extra must be 57 ± 2.
        const int extra = now - expectedAfter;
        const int expected = shown + int(std::lround(24.0 * shown / sentHeight));
        QVERIFY2(qAbs(extra - expected) <= 2,
            qPrintable(
                QStringLiteral("%1 vs %2 (section %3)").arg(extra).arg(expected).arg(shown)));
    }
    QVERIFY(!sent->isVisible());
    // At least 150 ms must pass, so the section did not vanish at once.
    QVERIFY2(timer.elapsed() >= 150, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(between > 0);
    QCOMPARE(columnHeight(), expectedAfter);
}

void MainWindowTest::scrollBarTakesNoWidth()
{
    StoreFixture f(StoreFixture::at(monday9am));
    MainWindow window(*f.store);
    window.resize(440, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollArea *scroll = window.contentView()->scrollArea();
    QWidget *column = window.contentView()->column();
    // With no reminders at 440×640 nothing scrolls, and the column fills the full width.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    const int width = column->width();
    QCOMPARE(width, 440);

    // Enough reminders that the column overflows: the bar lies over the content.
    for (int i = 0; i < 12; ++i)
        f.store->add(u"Reminder %1"_s.arg(i), f.clock->now() + 600 * (i + 1));
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    // The viewport keeps the scroll area's full width and the column keeps 440. The visible bar
    // therefore lies over the content at the right edge and is at most 10 points wide.
    QCOMPARE(scroll->viewport()->width(), scroll->width());
    QCOMPARE(column->width(), width);
    const QRect bar = rectIn(scroll->verticalScrollBar(), scroll);
    QCOMPARE(bar.right(), scroll->width() - 1);
    QVERIFY(bar.width() <= 10);
}

void MainWindowTest::noticeButtonIsPlain()
{
    StoreFixture f(StoreFixture::at(monday9am));
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(!f.store->notificationsAllowed());
    MainWindow window(*f.store);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget *field = window.contentView()->findChild<QWidget *>(u"composerField"_s);
    // The composer field takes focus when the window activates.
    QTRY_COMPARE(QApplication::focusWidget(), field);

    auto *notice = window.contentView()->findChild<PermissionNotice *>();
    QAbstractButton *button = notice->settingsButton();
    // TabFocus means a click does not take focus, which the last check confirms by finding focus
    // still on the field.
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    // The same empty desktop as in noticeSettingsOpensSettingsAndStays, so pressing starts
    // nothing.
    qputenv("XDG_CURRENT_DESKTOP", "");
    // Pressed, it looks as it did: no bezel or fill of the style's own.
    const QRect area(button->mapTo(&window, QPoint(0, 0)), button->size());
    const QImage released = window.grab(area).toImage();
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->isDown());
    // The pressed image must equal the released one pixel for pixel.
    QCOMPARE(window.grab(area).toImage(), released);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field);
}

void MainWindowTest::noticeTextWrapsBeforeTheSpacer_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine");
    // At 900 the message fits on one line with room to spare; at 400 it must wrap.
    QTest::newRow("wide window: one line, the spacer takes the rest") << 900 << true;
    QTest::newRow("narrow window: wraps at the spacer") << 400 << false;
}

void MainWindowTest::noticeTextWrapsBeforeTheSpacer()
{
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    StoreFixture f(StoreFixture::at(monday9am));
    f.center.setStatus(AuthorizationStatus::Denied);
    f.store->refreshPermission();
    QTRY_VERIFY(!f.store->notificationsAllowed());
    MainWindow window(*f.store);
    window.resize(width, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *notice = window.contentView()->findChild<PermissionNotice *>();
    QLabel *message = notice->messageLabel();
    const QRect button = notice->settingsButton()->geometry();
    const QFontMetrics metrics(message->font());
    // The width the message would need on a single line in its own font.
    const int oneLineWidth = metrics.horizontalAdvance(message->text());
    // In both cases at least 10 points separate the message from the button.
    QVERIFY(message->geometry().right() + 1 + 10 <= button.left());
    if (oneLine) {
        QCOMPARE(message->height(), metrics.height());
        // The text takes its own width; the spacer, not the text, fills up to the button.
        QVERIFY(message->width() <= oneLineWidth + 2);
        // More than 100 free points between the text and the button show that the spacer took the
        // slack.
        QVERIFY(button.left() - message->geometry().right() > 100);
    } else {
        QVERIFY(message->height() > metrics.height());
        // The text wraps in all the room it has: up to the spacing on both sides of the spacer.
        QVERIFY2(qAbs(message->geometry().right() + 1 + 2 * 10 - button.left()) <= 1,
            qPrintable(
                QStringLiteral("%1 %2").arg(message->geometry().right()).arg(button.left())));
    }
}

// Creates the QApplication that the widgets need and runs every slot. The moc include supplies the
// meta-object for the class declared in this file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
