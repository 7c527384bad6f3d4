/*
 * Tests the window controls and frame handling of a frameless window. It checks where WindowChrome
 * places its close, minimise and zoom buttons, that they hide in full screen, that they reveal
 * their glyphs together on hover, and that they act on the window. It also checks that
 * WindowFrameHelper turns background presses into moves and edge presses into resizes. Each test
 * builds a fresh ChromeWindow, shows it and waits for exposure before probing. Mouse input goes
 * straight to widgets through sendMouse, with no platform pointer.
 */
#include "design/WindowChrome.h"
#include "design/WindowFrameHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// A frameless window with a 52-high bar holding the chrome, like the main window's top bar.
struct ChromeWindow
{
    QWidget window;
    QWidget *bar;
    WindowChrome *chrome;

    // chromeAt moves the chrome inside the bar. The placement rows expect the same window points
    // for the buttons whatever this offset is.
    explicit ChromeWindow(QPoint chromeAt = {})
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(440, 640);
        bar = new QWidget(&window);
        bar->setGeometry(0, 0, 440, 52);
        chrome = new WindowChrome(bar);
        chrome->move(chromeAt);
        chrome->resize(chrome->sizeHint());
    }

    // Maps a button's top-left into window coordinates, which is the space the expected origins
    // are written in.
    QPoint origin(WindowChrome::Button which) const
    {
        return chrome->button(which)->mapTo(&window, QPoint(0, 0));
    }
};

// The button that changes is always LeftButton and only the held buttons differ, so a release
// passes NoButton as the state.
void sendMouse(
    QWidget *widget, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class ChromeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void originFormula();
    void placement_data();
    void placement();
    void hiddenInFullScreen();
    void hoverRevealsAllGlyphs();
    void buttonsAct();
    void backgroundDragMoves();
    void edgeDragResizes();
};

// Buttons step 20 pixels from x 20 and are centred vertically in a 52-high bar: (52 - 14) / 2 =
// 19, and a 20-high button gives (52 - 20) / 2 = 16.
void ChromeTest::originFormula()
{
    QCOMPARE(WindowChrome::buttonOrigin(WindowChrome::Close, QSize(14, 14)), QPoint(20, 19));
    QCOMPARE(WindowChrome::buttonOrigin(WindowChrome::Minimise, QSize(14, 14)), QPoint(40, 19));
    QCOMPARE(WindowChrome::buttonOrigin(WindowChrome::Zoom, QSize(14, 14)), QPoint(60, 19));
    QCOMPARE(WindowChrome::buttonOrigin(WindowChrome::Zoom, QSize(14, 20)), QPoint(60, 16));
}

void ChromeTest::placement_data()
{
    QTest::addColumn<QPoint>("chromeAt");
    QTest::newRow("at the bar's corner") << QPoint(0, 0);
    QTest::newRow("offset inside the bar") << QPoint(8, 0);
}

void ChromeTest::placement()
{
    QFETCH(QPoint, chromeAt);
    ChromeWindow w(chromeAt);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(w.chrome->button(WindowChrome::Close)->height(), 14);
    // In the row with the chrome moved 8 pixels right, Close is still expected at (20, 19), so the
    // offset must not shift the buttons.
    QCOMPARE(w.origin(WindowChrome::Close), QPoint(20, 19));
    QCOMPARE(w.origin(WindowChrome::Minimise), QPoint(40, 19));
    QCOMPARE(w.origin(WindowChrome::Zoom), QPoint(60, 19));

    // Still there after a resize.
    w.window.resize(600, 700);
    QTRY_COMPARE(w.window.width(), 600);
    QCOMPARE(w.origin(WindowChrome::Zoom), QPoint(60, 19));
    QCOMPARE(w.chrome->button(WindowChrome::Close)->toolTip(), QStringLiteral("Close"));
    QCOMPARE(w.chrome->button(WindowChrome::Minimise)->toolTip(), QStringLiteral("Minimise"));
    QCOMPARE(w.chrome->button(WindowChrome::Zoom)->accessibleName(), QStringLiteral("Zoom"));
}

void ChromeTest::hiddenInFullScreen()
{
    ChromeWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    for (auto b : { WindowChrome::Close, WindowChrome::Minimise, WindowChrome::Zoom })
        QVERIFY(w.chrome->button(b)->isVisible());

    // Visibility follows the window state only after the platform reports the change, hence the
    // QTRY checks.
    w.window.showFullScreen();
    QTRY_VERIFY(w.window.isFullScreen());
    for (auto b : { WindowChrome::Close, WindowChrome::Minimise, WindowChrome::Zoom })
        QTRY_VERIFY(!w.chrome->button(b)->isVisible());

    w.window.showNormal();
    QTRY_VERIFY(!w.window.isFullScreen());
    for (auto b : { WindowChrome::Close, WindowChrome::Minimise, WindowChrome::Zoom })
        QTRY_VERIFY(w.chrome->button(b)->isVisible());
    // After leaving full screen, the buttons must come back at the same origin.
    QCOMPARE(w.origin(WindowChrome::Minimise), QPoint(40, 19));
}

void ChromeTest::hoverRevealsAllGlyphs()
{
    ChromeWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QAbstractButton *minimise = w.chrome->button(WindowChrome::Minimise);
    // The strip starting at x 20, 54 wide and 14 high, covers all three 14-pixel buttons at
    // offsets 0, 20 and 40.
    const QImage idle = w.window.grab(QRect(20, 19, 54, 14)).toImage();

    QHoverEvent enter(
        QEvent::HoverEnter, QPointF(7, 7), minimise->mapToGlobal(QPointF(7, 7)), QPointF(-1, -1));
    QApplication::sendEvent(minimise, &enter);
    const QImage revealed = w.window.grab(QRect(20, 19, 54, 14)).toImage();
    // Each of the three controls changes, not only the hovered one.
    for (int x : { 0, 20, 40 })
        QVERIFY2(
            idle.copy(x, 0, 14, 14) != revealed.copy(x, 0, 14, 14), qPrintable(QString::number(x)));

    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(7, 7));
    QApplication::sendEvent(minimise, &leave);
    // Leaving must restore the exact idle pixels, so hover leaves no trace.
    QCOMPARE(w.window.grab(QRect(20, 19, 54, 14)).toImage(), idle);
}

void ChromeTest::buttonsAct()
{
    ChromeWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    // Zoom toggles, so a second click returns the window to normal size.
    w.chrome->button(WindowChrome::Zoom)->click();
    QTRY_VERIFY(w.window.isMaximized());
    w.chrome->button(WindowChrome::Zoom)->click();
    QTRY_VERIFY(!w.window.isMaximized());

    // Close is pressed with a full press and release, and it must hide the window.
    QTest::mouseClick(w.chrome->button(WindowChrome::Close), Qt::LeftButton);
    QTRY_VERIFY(!w.window.isVisible());
}

void ChromeTest::backgroundDragMoves()
{
    ChromeWindow w;
    // The helper is parented to the window. Without it, the drag below would not move the window.
    new WindowFrameHelper(&w.window);
    w.window.move(100, 100);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint start = w.window.pos();

    // The bar takes no press itself, so the press reaches the window: the background.
    const QPoint local(200, 30);
    const QPoint global = w.window.mapToGlobal(local);
    sendMouse(w.bar, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, local, global + QPoint(30, 20), Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseButtonRelease, local, global + QPoint(30, 20), Qt::NoButton);
    // The window moves by the full drag, and its size stays 440x640.
    QTRY_COMPARE(w.window.pos(), start + QPoint(30, 20));
    QCOMPARE(w.window.size(), QSize(440, 640));

    // A press on a control is the control's own.
    sendMouse(w.chrome->button(WindowChrome::Minimise), QEvent::MouseButtonPress, { 3, 3 },
        w.window.mapToGlobal(QPoint(43, 22)), Qt::LeftButton);
    sendMouse(w.chrome->button(WindowChrome::Minimise), QEvent::MouseMove, { 3, 3 },
        w.window.mapToGlobal(QPoint(43, 22)) + QPoint(50, 0), Qt::LeftButton);
    QCOMPARE(w.window.pos(), start + QPoint(30, 20));
}

void ChromeTest::edgeDragResizes()
{
    ChromeWindow w;
    w.window.setMinimumSize(400, 520);
    auto *helper = new WindowFrameHelper(&w.window);
    w.window.move(100, 100);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // edgesAt takes window coordinates. Two pixels in from the left is the left edge, (438, 638)
    // inside the 440x640 corner is both right and bottom, and the middle is no edge.
    QCOMPARE(helper->edgesAt(QPoint(2, 300)), Qt::Edges(Qt::LeftEdge));
    QCOMPARE(helper->edgesAt(QPoint(438, 638)), Qt::RightEdge | Qt::BottomEdge);
    QCOMPARE(helper->edgesAt(QPoint(200, 300)), Qt::Edges());
    const QRect start = w.window.geometry();

    // The right edge lies under the bar: edges win over the children that cover them.
    const QPoint local(438, 20);
    const QPoint global = w.window.mapToGlobal(local);
    sendMouse(w.bar, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, local, global + QPoint(60, 5), Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseButtonRelease, local, global + QPoint(60, 5), Qt::NoButton);
    // Dragging the right edge 60 pixels widens 440 to 500 and changes nothing else. The 5-pixel
    // vertical drift does not count for a right edge.
    QTRY_COMPARE(w.window.geometry(), start.adjusted(0, 0, 60, 0));

    // The left edge cannot push the window under its minimum width.
    const QPoint leftGlobal = w.window.mapToGlobal(QPoint(1, 300));
    sendMouse(&w.window, QEvent::MouseButtonPress, { 1, 300 }, leftGlobal, Qt::LeftButton);
    sendMouse(
        &w.window, QEvent::MouseMove, { 1, 300 }, leftGlobal + QPoint(400, 0), Qt::LeftButton);
    sendMouse(&w.window, QEvent::MouseButtonRelease, { 1, 300 }, leftGlobal + QPoint(400, 0),
        Qt::NoButton);
    // A 400-pixel drag would leave 100 pixels, so the width stops at the minimum of 400, and the
    // right edge stays where the first drag left it.
    QTRY_COMPARE(w.window.width(), 400);
    QCOMPARE(w.window.geometry().right(), start.right() + 60);
}

QTEST_MAIN(ChromeTest)
#include "tst_chrome.moc"
