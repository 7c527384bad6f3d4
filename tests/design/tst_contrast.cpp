/*
 * Checks that, in both high-contrast appearances, every foreground token the views draw reaches
 * its WCAG contrast minimum against what lies beneath it, and that the plain appearances ignore
 * the contrast overrides. A background is a stack of tokens that flatten() reduces to one opaque
 * colour by alpha compositing with over(), before contrast() takes the ratio. Sent rows get one
 * more step: their colours are mixed at ReminderRow::sentOpacity over the canvas.
 * highContrastPasses_data lists each pair once, and highContrastPasses resolves it in both the
 * light and the dark high-contrast appearance.
 */
#include "design/Corvane.h"
#include "views/ReminderRow.h"

#include <QTest>
#include <cmath>
#include <vector>

namespace {

// WCAG 2 relative luminance of an opaque sRGB colour.
double luminance(const QColor &c)
{
    // Linearises an sRGB channel in [0, 1]. Values at or below 0.04045 take the linear segment
    // (0.04 gives about 0.0031), and the rest take the 2.4 power (1.0 gives 1.0).
    const auto channel
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights sum to 1, so white gives 1 and black gives 0. Alpha is not read, so callers pass
    // opaque colours, which is what over() and flatten() return.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 offsets keep the ratio finite and independent of argument order: white on black
    // gives 1.05 / 0.05 = 21, and identical colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` painted with `opacity` over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom, double opacity = 1.0)
{
    // The effective coverage is the colour's own alpha times the extra opacity. For example, alpha
    // 0.5 at opacity 0.5 gives a = 0.25, so each channel is one quarter top and three quarters
    // bottom.
    const double a = top.alphaF() * opacity;
    const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
    // No alpha is passed to fromRgbF, so the result is opaque, and the bottom colour's alpha is
    // never consulted.
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())),
        float(mix(top.greenF(), bottom.greenF())), float(mix(top.blueF(), bottom.blueF())));
}

// A background: an opaque token with the translucent ones drawn over it, bottom first.
using Backdrop = std::vector<const DynamicColor *>;

QColor flatten(const Backdrop &layers, Appearance appearance)
{
    // front() needs at least one layer. The first layer's alpha is not applied, so it is taken as
    // opaque.
    QColor colour = layers.front()->resolve(appearance);
    // Each later layer is composited over the running result, so the order of the vector is the
    // painting order.
    for (std::size_t i = 1; i < layers.size(); ++i)
        colour = over(layers[i]->resolve(appearance), colour);
    return colour;
}

} // namespace

// Registering the pointer and vector types lets QTest hold them in data columns.
Q_DECLARE_METATYPE(const DynamicColor *)
Q_DECLARE_METATYPE(Backdrop)

class ContrastTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void highContrastPasses_data();
    void highContrastPasses();
    void plainTokensUnchanged();
};

void ContrastTest::highContrastPasses_data()
{
    QTest::addColumn<const DynamicColor *>("foreground");
    QTest::addColumn<Backdrop>("backdrop");
    QTest::addColumn<bool>("sentRow");
    QTest::addColumn<double>("minimum");

    using namespace Corvane;
    // Each backdrop is the stack under a foreground. For example, hovered is surface over canvas
    // and pressed is surfaceHover over canvas.
    const Backdrop window { &canvas };
    const Backdrop hovered { &canvas, &surface };
    const Backdrop composer { &canvasSoft };
    const Backdrop chip { &canvasSoft, &surface };
    const Backdrop pressed { &canvas, &surfaceHover };
    const Backdrop button { &ink };
    // Text: 4.5:1. The pairs the views draw, by where they are drawn.
    const double text = 4.5;
    QTest::newRow("reminder text") << &ink << window << false << text;
    QTest::newRow("reminder text, hovered") << &ink << hovered << false << text;
    QTest::newRow("sent reminder text") << &ink << window << true << text;
    QTest::newRow("day label, count, clock date") << &inkWhisper << window << false << text;
    QTest::newRow("day label, hovered") << &inkWhisper << hovered << false << text;
    QTest::newRow("sent row's day and status") << &inkWhisper << window << true << text;
    QTest::newRow("sent row's status, hovered") << &inkWhisper << hovered << true << text;
    QTest::newRow("At label, placeholder") << &inkWhisper << composer << false << text;
    QTest::newRow("disabled Keep") << &inkWhisper << chip << false << text;
    QTest::newRow("section headers") << &inkMute << window << false << text;
    QTest::newRow("chip, repeat button") << &inkMute << chip << false << text;
    QTest::newRow("chip pressed") << &inkMute << pressed << false << text;
    QTest::newRow("next reminder's countdown") << &alert << window << false << text;
    QTest::newRow("next countdown, hovered") << &alert << hovered << false << text;
    QTest::newRow("notice's Settings button") << &alert << composer << false << text;
    QTest::newRow("Keep, chosen chip") << &inkInverse << button << false << text;
    // Marks and boundaries: 3:1.
    const double mark = 3.0;
    QTest::newRow("focus ring") << &ink << window << false << mark;
    QTest::newRow("text field's focus ring") << &ink << composer << false << mark;
    QTest::newRow("next-reminder mark") << &alert << window << false << mark;
    QTest::newRow("next-reminder mark, hovered") << &alert << hovered << false << mark;
    QTest::newRow("text field's border") << &line << composer << false << mark;
    QTest::newRow("hairline under a hovered row") << &line << hovered << false << mark;
}

void ContrastTest::highContrastPasses()
{
    QFETCH(const DynamicColor *, foreground);
    QFETCH(Backdrop, backdrop);
    QFETCH(bool, sentRow);
    QFETCH(double, minimum);
    for (Appearance appearance : { Appearance::LightHighContrast, Appearance::DarkHighContrast }) {
        const QColor back = flatten(backdrop, appearance);
        // A sent row is drawn as a whole at its opacity, hover and all, over the window.
        const double opacity = sentRow ? ReminderRow::sentOpacity(appearance) : 1.0;
        // For a sent row, the flattened background is mixed at the row's opacity over the canvas,
        // and the foreground is then mixed at the same opacity over that result.
        const QColor under
            = sentRow ? over(back, Corvane::canvas.resolve(appearance), opacity) : back;
        const QColor front = over(foreground->resolve(appearance), under, opacity);
        // The ratio is taken against the colour actually beneath the foreground, not against the
        // raw backdrop.
        const double ratio = contrast(front, under);
        // On failure, the message gives both colours as hex, the ratio to two decimals and which
        // appearance failed.
        QVERIFY2(ratio >= minimum,
            qPrintable(
                QStringLiteral("%1 on %2: %3:1 in %4")
                    .arg(front.name(), under.name())
                    .arg(ratio, 0, 'f', 2)
                    .arg(isDark(appearance) ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
}

void ContrastTest::plainTokensUnchanged()
{
    // Without high contrast every token draws its own colours, and sent rows are half opacity.
    const DynamicColor *tokens[] = { &Corvane::canvas, &Corvane::canvasSoft, &Corvane::surface,
        &Corvane::surfaceHover, &Corvane::line, &Corvane::ink, &Corvane::inkMute,
        &Corvane::inkWhisper, &Corvane::inkInverse, &Corvane::alert };
    for (const DynamicColor *token : tokens) {
        DynamicColor plain = *token;
        // The copy with its contrast override cleared must resolve exactly like the original in
        // Light and Dark, so the override may only affect the high-contrast appearances.
        plain.contrast.reset();
        for (Appearance appearance : { Appearance::Light, Appearance::Dark })
            QCOMPARE(token->resolve(appearance), plain.resolve(appearance));
    }
    QCOMPARE(ReminderRow::sentOpacity(Appearance::Light), 0.5);
    QCOMPARE(ReminderRow::sentOpacity(Appearance::Dark), 0.5);
}

// No widgets are created, so no QApplication is needed.
QTEST_GUILESS_MAIN(ContrastTest)
#include "tst_contrast.moc"
