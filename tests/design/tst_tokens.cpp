/*
 * Checks how colour tokens resolve per appearance and how the shared AppearanceState picks,
 * announces and scopes that appearance. Every test works on the one AppearanceState instance, so a
 * test that forces a mode puts it back to "system" before returning; that way the next test starts
 * from a known state. Tests set the desktop appearance before the mode, because the stored mode is
 * read against it. The last test paints a real widget, to show that a mode switch repaints it and
 * resolves the same token object to the new colour.
 */
#include "design/AppearanceState.h"
#include "design/Corvane.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Counts repaints and remembers the colour it last resolved.
class Swatch : public QWidget
{
public:
    using QWidget::QWidget;
    // Each paint increments this counter, so a test can wait for a repaint by comparing it with a
    // count taken earlier.
    int paints = 0;
    QColor last;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        // The colour is resolved at paint time through the widget's own appearance, so the swatch
        // shows what any widget under the same parent would get.
        last = Corvane::canvasSoft.resolve(AppearanceState::instance().appearanceFor(this));
    }
};

// Builds the expected colour from 0–255 channels and a 0–1 alpha. For example, rgba(0, 0, 0, 0.10)
// is black at ten per cent opacity.
QColor rgba(int r, int g, int b, double a)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a));
}

} // namespace

// DynamicColor has to be a registered metatype before it can be a QTest data column in
// resolve_data.
Q_DECLARE_METATYPE(DynamicColor)

class TokensTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolve_data();
    void resolve();
    void highBitsIgnored();
    void inverseEqualsCanvas();
    void mode_data();
    void mode();
    void settingsWindowFollowsDesktop();
    void switchRepaintsWithoutRebuilding();
};

void TokensTest::resolve_data()
{
    QTest::addColumn<DynamicColor>("token");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QColor>("expected");

    const int light = int(Appearance::Light);
    const int dark = int(Appearance::Dark);
    QTest::newRow("alert light") << Corvane::alert << light << rgba(212, 134, 10, 1.0);
    QTest::newRow("alert dark") << Corvane::alert << dark << rgba(0xF0, 0xA2, 0x2A, 1.0);
    QTest::newRow("canvas dark, no darkAlpha") << Corvane::canvas << dark << rgba(10, 10, 11, 1.0);
    QTest::newRow("line light") << Corvane::line << light << rgba(0, 0, 0, 0.10);
    QTest::newRow("line dark, darkAlpha") << Corvane::line << dark << rgba(255, 255, 255, 0.12);
    QTest::newRow("inkMute dark") << Corvane::inkMute << dark << rgba(245, 245, 245, 0.56);
    QTest::newRow("inkWhisper light") << Corvane::inkWhisper << light << rgba(10, 10, 11, 0.30);
    QTest::newRow("surfaceHover dark")
        << Corvane::surfaceHover << dark << rgba(255, 255, 255, 0.09);
    // Seven is not a known Appearance value. The row shows that an unknown value resolves to the
    // light colour, alpha included.
    QTest::newRow("no match resolves light") << Corvane::line << 7 << rgba(0, 0, 0, 0.10);
    QTest::newRow("no match, opaque") << Corvane::canvasSoft << -1 << rgba(245, 245, 245, 1.0);
    const int lightHigh = int(Appearance::LightHighContrast);
    const int darkHigh = int(Appearance::DarkHighContrast);
    // A token with its own high-contrast colour resolves to that colour at full opacity, with no
    // light or dark alpha.
    QTest::newRow("high contrast, own colour, opaque")
        << Corvane::inkWhisper << lightHigh << rgba(0x55, 0x55, 0x5A, 1.0);
    QTest::newRow("high contrast dark, own colour")
        << Corvane::inkMute << darkHigh << rgba(0xC8, 0xC8, 0xCD, 1.0);
    // Without a high-contrast colour, a dark high-contrast appearance falls back to the plain dark
    // value, keeping its alpha of 0.05.
    QTest::newRow("high contrast without its own colour, dark")
        << Corvane::surface << darkHigh << rgba(255, 255, 255, 0.05);
    QTest::newRow("high contrast without its own colour, light")
        << Corvane::canvasSoft << lightHigh << rgba(245, 245, 245, 1.0);
    // A token made with a single alpha applies that alpha to its dark colour: 0x405060 comes out
    // at 0.25.
    QTest::newRow("alpha only, dark uses alpha")
        << dynamic(0x102030, 0x405060, 0.25) << dark << rgba(0x40, 0x50, 0x60, 0.25);
}

void TokensTest::resolve()
{
    QFETCH(DynamicColor, token);
    QFETCH(int, appearance);
    QFETCH(QColor, expected);
    const QColor got = token.resolve(static_cast<Appearance>(appearance));
    // QColor::rgb() always reports alpha as 255. It therefore compares only the colour channels,
    // and alpha is checked on its own below.
    QCOMPARE(got.rgb(), expected.rgb());
    QVERIFY2(
        qAbs(got.alphaF() - expected.alphaF()) < 1e-6, qPrintable(QString::number(got.alphaF())));
    // The result must also be a plain Rgb colour, not another spec that happens to hold equal
    // channel values.
    QCOMPARE(got.spec(), QColor::Rgb);
}

void TokensTest::highBitsIgnored()
{
    const DynamicColor plain = dynamic(0x123456, 0xABCDEF, 0.5, 0.7);
    // Only the low 24 bits of each value are colour. 0x01123456 must resolve exactly like
    // 0x123456, and 0xFFABCDEF like 0xABCDEF.
    const DynamicColor high = dynamic(0x01123456, 0xFFABCDEF, 0.5, 0.7);
    for (Appearance a : { Appearance::Light, Appearance::Dark })
        QCOMPARE(high.resolve(a), plain.resolve(a));
}

void TokensTest::inverseEqualsCanvas()
{
    for (Appearance a : { Appearance::Light, Appearance::Dark })
        QCOMPARE(Corvane::inkInverse.resolve(a), Corvane::canvas.resolve(a));
}

void TokensTest::mode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<bool>("expectDark");

    QTest::newRow("system, light desktop") << QStringLiteral("system") << false << false;
    QTest::newRow("system, dark desktop") << QStringLiteral("system") << true << true;
    QTest::newRow("light forced") << QStringLiteral("light") << true << false;
    QTest::newRow("dark forced") << QStringLiteral("dark") << false << true;
    // The mode string is matched case-sensitively. "Dark" is not recognised, so it follows the
    // desktop like "system" does.
    QTest::newRow("Dark is not dark") << QStringLiteral("Dark") << false << false;
    QTest::newRow("Dark follows a dark desktop") << QStringLiteral("Dark") << true << true;
    // An empty stored mode also follows the desktop.
    QTest::newRow("empty follows") << QString() << true << true;
}

void TokensTest::mode()
{
    QFETCH(QString, stored);
    QFETCH(bool, desktopDark);
    QFETCH(bool, expectDark);
    AppearanceState &state = AppearanceState::instance();
    state.setSystemAppearance(desktopDark ? Appearance::Dark : Appearance::Light);
    state.setMode(stored);
    QCOMPARE(state.appearance(), expectDark ? Appearance::Dark : Appearance::Light);
    // Restores the default so later tests start from "system".
    state.setMode(QStringLiteral("system"));
}

void TokensTest::settingsWindowFollowsDesktop()
{
    AppearanceState &state = AppearanceState::instance();
    state.setSystemAppearance(Appearance::Light);
    state.setMode(QStringLiteral("dark"));
    QWidget main;
    QWidget settings;
    auto *inside = new QWidget(&settings);
    // Marking the settings window covers its children as well: `inside` gets the desktop's light
    // appearance, while the forced dark mode still holds elsewhere.
    AppearanceState::setFollowsSystem(&settings);
    QCOMPARE(state.appearanceFor(&main), Appearance::Dark);
    QCOMPARE(state.appearanceFor(inside), Appearance::Light);
    // With no widget, appearanceFor gives the application-wide appearance.
    QCOMPARE(state.appearanceFor(nullptr), Appearance::Dark);
    state.setMode(QStringLiteral("system"));
}

void TokensTest::switchRepaintsWithoutRebuilding()
{
    AppearanceState &state = AppearanceState::instance();
    state.setSystemAppearance(Appearance::Light);
    state.setMode(QStringLiteral("system"));
    // The token's address is kept so the test can show later that the switch reused the same token
    // object rather than replacing it.
    const DynamicColor *token = &Corvane::canvasSoft;

    QWidget window;
    window.resize(60, 40);
    auto *swatch = new Swatch(&window);
    swatch->resize(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(swatch->paints > 0);
    QCOMPARE(swatch->last, rgba(245, 245, 245, 1.0));

    QSignalSpy changed(&state, &AppearanceState::changed);
    const int before = swatch->paints;
    state.setMode(QStringLiteral("dark"));
    // Exactly one change signal per real switch. Repainting relies on that signal, not on
    // rebuilding widgets.
    QCOMPARE(changed.count(), 1);
    QTRY_VERIFY(swatch->paints > before);
    QCOMPARE(swatch->last, rgba(0x14, 0x14, 0x16, 1.0));
    QCOMPARE(&Corvane::canvasSoft, token);

    // A desktop switch under a forced mode changes nothing the main window shows, but the
    // settings window may follow it, so it is still announced.
    state.setSystemAppearance(Appearance::Dark);
    QCOMPARE(changed.count(), 2);
    state.setSystemAppearance(Appearance::Dark);
    // Setting the same desktop appearance again is not a change, so no signal follows.
    QCOMPARE(changed.count(), 2);
    state.setMode(QStringLiteral("system"));
    // The desktop is already dark, so returning to "system" leaves the shown appearance dark and
    // emits nothing.
    QCOMPARE(changed.count(), 2);
    state.setSystemAppearance(Appearance::Light);
    QCOMPARE(changed.count(), 3);
}

// Creates the application object and runs each private slot in declaration order, feeding rows
// from its _data slot first.
QTEST_MAIN(TokensTest)
#include "tst_tokens.moc"
