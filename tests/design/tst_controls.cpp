/*
 * Widget tests for Chip and IconButton: colours checked on screen grabs against values derived
 * from the tokens in light and dark, sizes in a shared row, activation by mouse and keyboard, and
 * the hover fade animation. Ground paints the canvas behind a control, so translucent token fills
 * composite as they would in the window. hover() sends synthetic enter and leave events.
 * appearanceOf() changes the shared AppearanceState mode, so each colour test calls it before
 * building and painting its widgets.
 */
#include "ColorCheck.h"
#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/IconButton.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

namespace {

// Paints the canvas token like the main window's ground, so grabs composite as on screen.
class Ground : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Resolves the appearance for this widget on every paint, so the fill follows the mode set
    // before show().
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(
            rect(), Corvane::canvas.resolve(AppearanceState::instance().appearanceFor(this)));
    }
};

// Sends the event straight to the widget instead of moving the cursor, so hover state changes
// without a real pointer.
void hover(QWidget *widget, bool inside)
{
    if (inside) {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        // The event's local and window positions are given the same centre point, and its global
        // position is mapped from it.
        QEnterEvent enter(local, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

Appearance appearanceOf(bool dark)
{
    // Sets the process-wide mode, which stays in force for every later test until changed. The
    // returned plain appearance is the one used to resolve the expected colours.
    AppearanceState::instance().setMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    return dark ? Appearance::Dark : Appearance::Light;
}

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chipColours_data();
    void chipColours();
    void chipsShareTheRow();
    void chipClickRunsActionOnly();
    void iconButtonColours_data();
    void iconButtonColours();
    void iconButtonCornerClick_data();
    void iconButtonCornerClick();
    void iconButtonKeyboard();
    void hoverFade();
};

void ControlsTest::initTestCase()
{
    // Registers the bundled fonts before any control measures or draws its label.
    CorvaneFont::registerBundled();
}

void ControlsTest::chipColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");

    // Yields four rows per mode, eight in all.
    for (bool dark : { false, true }) {
        const char *mode = dark ? "dark" : "light";
        QTest::addRow("%s idle", mode) << dark << false << false;
        QTest::addRow("%s hovered", mode) << dark << false << true;
        QTest::addRow("%s selected", mode) << dark << true << false;
        QTest::addRow("%s selected hovered", mode) << dark << true << true;
    }
}

void ControlsTest::chipColours()
{
    QFETCH(bool, dark);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    const Appearance appearance = appearanceOf(dark);

    Ground ground;
    ground.resize(200, 40);
    auto *chip = new Chip(
        QStringLiteral("+15 min"), selected, [] {}, &ground);
    // Placing the 180x28 chip at (10, 6) in the 200x40 ground leaves a canvas margin, which the
    // check outside the chip samples at (9, 5).
    chip->setGeometry(10, 6, 180, 28);
    ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ground));
    // For non-hovered rows this sends Leave, so isHovered() must report false in those rows too.
    hover(chip, hovered);
    QCOMPARE(chip->isHovered(), hovered);

    const QColor canvas = Corvane::canvas.resolve(appearance);
    // Expected colours for the idle row: the canvas behind, with inkMute blended over it for the
    // label.
    QColor background = canvas;
    QColor text = ColorCheck::over(Corvane::inkMute.resolve(appearance), canvas);
    // Selection is tested before hover, so a selected hovered chip expects the same ink fill and
    // inkInverse label as a selected idle one.
    if (selected) {
        background = Corvane::ink.resolve(appearance);
        text = Corvane::inkInverse.resolve(appearance);
    } else if (hovered) {
        // A hovered chip expects surface over canvas, with the label blended over that fill rather
        // than over the canvas.
        background = ColorCheck::over(Corvane::surface.resolve(appearance), canvas);
        text = ColorCheck::over(Corvane::inkMute.resolve(appearance), background);
    }

    // Grabbing through the ground includes the canvas it paints beneath the chip.
    const QImage image = ground.grab(chip->geometry()).toImage();
    QCOMPARE(image.height(), 28);
    // All four corner pixels must match the fill within 1, so the fill reaches the corners.
    for (const QPoint p : { QPoint(0, 0), QPoint(179, 0), QPoint(0, 27), QPoint(179, 27) })
        QVERIFY2(ColorCheck::near(image.pixelColor(p), background, 1),
            qPrintable(image.pixelColor(p).name()));
    // Every pixel lies between the ground and the label colour, and the label is really drawn.
    const double coverage = ColorCheck::maxCoverage(image, background, text);
    // The lower bound requires the label colour to be clearly present, and the upper bound allows
    // only slight overshoot past it.
    QVERIFY2(coverage > 0.6 && coverage < 1.1, qPrintable(QString::number(coverage)));
    // The area outside the chip keeps the canvas: square corners, no spill.
    QVERIFY(ColorCheck::near(ground.grab().toImage().pixelColor(9, 5), canvas, 1));
}

// Four chips in a 400-pixel row with no margins or spacing must take 400 / 4 = 100 pixels each.
// They stay 28 tall in the 100-tall row, so their height is fixed.
void ControlsTest::chipsShareTheRow()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QList<Chip *> chips;
    for (const char *title : { "+5 min", "+15 min", "+1 hr", "9:00 tmrw" }) {
        chips.append(new Chip(QString::fromLatin1(title), false, [] {}));
        layout->addWidget(chips.last());
    }
    row.resize(400, 100);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    for (Chip *chip : chips) {
        QCOMPARE(chip->width(), 100);
        QCOMPARE(chip->height(), 28);
    }
    // The accessible name must equal the chip's title.
    QCOMPARE(chips.last()->accessibleName(), QStringLiteral("9:00 tmrw"));
}

void ControlsTest::chipClickRunsActionOnly()
{
    int runs = 0;
    Chip chip(QStringLiteral("+1 hr"), false, [&runs] { ++runs; });
    chip.resize(120, 28);
    chip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chip));
    // Clicking at (1, 1), next to the corner, must still run the action exactly once.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(runs, 1);
    // Selection is the parent's business.
    QVERIFY(!chip.isSelected());
    // A chip is a pointer control: it takes no focus, so a click leaves the focus in the
    // composer's field, and Tab passes it by.
    QCOMPARE(chip.focusPolicy(), Qt::NoFocus);
}

void ControlsTest::iconButtonColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("hovered");
    for (bool dark : { false, true }) {
        const char *mode = dark ? "dark" : "light";
        QTest::addRow("%s idle", mode) << dark << false;
        QTest::addRow("%s hovered", mode) << dark << true;
    }
}

void ControlsTest::iconButtonColours()
{
    QFETCH(bool, dark);
    QFETCH(bool, hovered);
    const Appearance appearance = appearanceOf(dark);

    Ground ground;
    ground.resize(40, 40);
    auto *button = new IconButton(
        QStringLiteral("xmark"), QStringLiteral("Cancel"), [] {}, &ground);
    // The 24x24 button at (8, 8) sits inside the 40x40 ground, with canvas around it.
    button->move(8, 8);
    ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ground));
    if (hovered) {
        hover(button, true);
        // Waits until the fade has finished, so the grab shows the full highlight and not a frame
        // in between.
        QTRY_COMPARE(button->highlight(), 1.0);
    }

    const QColor canvas = Corvane::canvas.resolve(appearance);
    const QColor fill
        = hovered ? ColorCheck::over(Corvane::surfaceHover.resolve(appearance), canvas) : canvas;
    const QImage image = ground.grab(button->geometry()).toImage();
    // The button keeps its 24x24 size without any resize.
    QCOMPARE(image.size(), QSize(24, 24));
    // Inside the rounded highlight, away from the glyph: the fill.
    QVERIFY2(ColorCheck::near(image.pixelColor(12, 2), fill, 1),
        qPrintable(image.pixelColor(12, 2).name()));
    // (12, 2) and (2, 12) are the midpoints of the top and left edges, inside the rounded
    // highlight.
    QVERIFY(ColorCheck::near(image.pixelColor(2, 12), fill, 1));
    // The very corner lies outside the radius-6 rounding: the ground shows.
    QVERIFY(ColorCheck::near(image.pixelColor(0, 0), canvas, 1));
    // The glyph is drawn in ink, and only in ink.
    const double coverage
        = ColorCheck::maxCoverage(image.copy(5, 5, 14, 14), fill, Corvane::ink.resolve(appearance));
    // Only the central 14x14 region, starting at (5, 5), is examined. A coverage between 0.8 and
    // 1.05 means the ink reaches nearly full strength and nothing beyond it is drawn.
    QVERIFY2(coverage > 0.8 && coverage < 1.05, qPrintable(QString::number(coverage)));
    // The label given to the constructor must appear as both the tooltip and the accessible name.
    QCOMPARE(button->toolTip(), QStringLiteral("Cancel"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Cancel"));
}

void ControlsTest::iconButtonCornerClick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("top left") << QPoint(0, 0);
    // (23, 23) is the last pixel of the 24x24 button. Together with (0, 0), this shows the corners
    // outside the rounding still respond to clicks.
    QTest::newRow("bottom right") << QPoint(23, 23);
    QTest::newRow("centre") << QPoint(12, 12);
}

void ControlsTest::iconButtonCornerClick()
{
    QFETCH(QPoint, at);
    int runs = 0;
    IconButton button(QStringLiteral("xmark"), QStringLiteral("Remove"), [&runs] { ++runs; });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.size(), QSize(24, 24));
    QTest::mouseClick(&button, Qt::LeftButton, {}, at);
    QCOMPARE(runs, 1);
}

void ControlsTest::iconButtonKeyboard()
{
    int runs = 0;
    IconButton button(QStringLiteral("xmark"), QStringLiteral("Remove"), [&runs] { ++runs; });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The button must accept Tab focus, unlike the chip, which takes no focus.
    QVERIFY(button.focusPolicy() & Qt::TabFocus);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    // Space, Return and keypad Enter must each trigger the action once, giving three runs.
    QCOMPARE(runs, 3);
}

void ControlsTest::hoverFade()
{
    IconButton button(QStringLiteral("xmark"), QStringLiteral("Remove"), [] {});
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Without hover, the highlight starts at 0.
    QCOMPARE(button.highlight(), 0.0);

    hover(&button, true);
    const QVariantAnimation *fade = button.fade();
    // The duration is already set to 130 ms once the enter event has been handled.
    QCOMPARE(fade->duration(), 130);
    // The same ease-out as every list change: the cubic Bézier through (0.58, 1).
    const QEasingCurve curve = fade->easingCurve();
    const QList<std::pair<qreal, qreal>> samples
        = { { 0.25, 0.3781 }, { 0.5, 0.6846 }, { 0.75, 0.9065 } };
    // Three samples within 0.002 pin the curve's shape without depending on which QEasingCurve
    // type produces it.
    for (const auto &[progress, value] : samples)
        QVERIFY2(qAbs(curve.valueForProgress(progress) - value) < 0.002,
            qPrintable(QString::number(curve.valueForProgress(progress))));
    // The fade must be running toward 1 right after the enter event, and it gets up to 2000 ms to
    // arrive.
    QCOMPARE(fade->state(), QAbstractAnimation::Running);
    QCOMPARE(fade->endValue().toReal(), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(button.highlight(), 1.0, 2000);

    // Leaving must run the same animation back toward 0, with the same duration.
    hover(&button, false);
    QCOMPARE(fade->duration(), 130);
    QCOMPARE(fade->endValue().toReal(), 0.0);
    QCOMPARE(fade->state(), QAbstractAnimation::Running);
    QTRY_COMPARE_WITH_TIMEOUT(button.highlight(), 0.0, 2000);
}

// Uses the full main because the tests show widgets, which need a QApplication.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
