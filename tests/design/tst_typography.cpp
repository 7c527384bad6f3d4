/*
 * Checks the bundled font faces and the text widgets built on them. Registration is process-wide:
 * missingFolderFallsBack runs first and expects no face registered yet, and the later tests
 * register from a temporary folder or the resource directory. Eyebrow text, hairlines and tabular
 * digits are checked both through their computed metrics and through rendered pixels, with
 * inkedColumns locating the drawn ink in an image. The last test shapes times formatted for
 * several locales, so that characters the display face lacks come from fallback fonts at the same
 * size and baseline.
 */
#include "ColorCheck.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/DisplayLabel.h"
#include "design/DisplayText.h"
#include "design/Eyebrow.h"
#include "design/EyebrowLabel.h"
#include "design/Hairline.h"
#include "design/Resources.h"
#include "time/TimePoint.h"
#include "time/TimeFormat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

// Gives the path of a face in the source tree's resources/Fonts folder, named by its PostScript
// name. TOLLO_SOURCE_DIR must be set.
QString bundledFont(const QString &postScriptName)
{
    return qEnvironmentVariable("TOLLO_SOURCE_DIR") + QStringLiteral("/resources/Fonts/")
        + postScriptName + QStringLiteral(".ttf");
}

// Columns of `image` that differ from `ground`: first and last, or {-1, -1}.
QPair<int, int> inkedColumns(const QImage &image, const QColor &ground)
{
    // Columns are scanned left to right. A column counts as inked once any of its pixels differs
    // from the ground by more than the tolerance of 8; the scan then moves to the next column.
    // With ink only in columns 5 to 12 the result is {5, 12}.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (!ColorCheck::near(image.pixelColor(x, y), ground, 8)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return { first, last };
}

} // namespace

class TypographyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFolderFallsBack();
    void registersOnlyExactTtf();
    void bundledFacesRegister();
    void eyebrowStyle_data();
    void eyebrowStyle();
    void centredEyebrowLooksCentred();
    void hairline_data();
    void hairline();
    void equalDigits_data();
    void equalDigits();
    void fallbackForWhatTheFaceLacks_data();
    void fallbackForWhatTheFaceLacks();
};

void TypographyTest::missingFolderFallsBack()
{
    QTemporaryDir dir;
    // An empty path, an empty folder and a missing folder each register nothing and return 0.
    QCOMPARE(CorvaneFont::registerBundled(QString()), 0);
    QCOMPARE(CorvaneFont::registerBundled(dir.path()), 0);
    QCOMPARE(CorvaneFont::registerBundled(dir.path() + QStringLiteral("/absent")), 0);
    QVERIFY(CorvaneFont::family(CorvaneFont::labelFace).isEmpty());

    const QFont font = CorvaneFont::font(CorvaneFont::labelFace, 26);
    QCOMPARE(font.pixelSize(), 26);
    // Without the face, font() still honours the pixel size and falls back to the default family.
    QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont()).family());
}

void TypographyTest::registersOnlyExactTtf()
{
    QTemporaryDir dir;
    const QString fonts = dir.path() + QStringLiteral("/Fonts");
    QVERIFY(QDir().mkpath(fonts + QStringLiteral("/nested")));
    const QString real = bundledFont(QStringLiteral("ZenDots-Regular"));
    // Every file but the bad one is a valid face: only the name decides.
    for (const char *name : { "Alpha.ttf", "Beta.otf", "Gamma.TTF", "nested/Delta.ttf" })
        QVERIFY(QFile::copy(real, fonts + u'/' + QLatin1String(name)));
    QFile bad(fonts + QStringLiteral("/Broken.ttf"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a font");
    bad.close();

    // Only Alpha.ttf counts. Beta.otf has another extension, Gamma.TTF differs in case, Delta.ttf
    // sits in a subfolder that is not searched, and Broken.ttf does not load.
    QCOMPARE(CorvaneFont::registerBundled(dir.path()), 1);
    // Faces are looked up by PostScript name, which maps to the family the font file declares.
    QCOMPARE(CorvaneFont::family(QStringLiteral("ZenDots-Regular")), QStringLiteral("Zen Dots"));
}

void TypographyTest::bundledFacesRegister()
{
    QVERIFY(!Resources::directory().isEmpty());
    // Registers from the default resource directory checked just above.
    CorvaneFont::registerBundled();
    for (const QString &face : { CorvaneFont::labelFace, CorvaneFont::displayFace }) {
        const QString family = CorvaneFont::family(face);
        QVERIFY2(!family.isEmpty(), qPrintable(face));
        const QFont font = CorvaneFont::font(face, 30);
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pixelSize(), 30);
    }
}

void TypographyTest::eyebrowStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qreal>("tracking");

    // Tracking is 0.14 of the size. At 8 that is 1.12, at 9 it is 1.26, at 10 it is 1.4 and at 7
    // it is 0.98.
    QTest::newRow("Clear at 8") << QStringLiteral("Clear") << 8.0 << QStringLiteral("CLEAR")
                                << 1.12;
    QTest::newRow("chip label at 8")
        << QStringLiteral("9:00 tmrw") << 8.0 << QStringLiteral("9:00 TMRW") << 1.12;
    QTest::newRow("title at 10") << QStringLiteral("Tollo") << 10.0 << QStringLiteral("TOLLO")
                                 << 1.4;
    // Digits have no case, so "03" shows unchanged.
    QTest::newRow("count at 9") << QStringLiteral("03") << 9.0 << QStringLiteral("03") << 1.26;
    QTest::newRow("row at 7") << QStringLiteral("Today") << 7.0 << QStringLiteral("TODAY") << 0.98;
}

void TypographyTest::eyebrowStyle()
{
    QFETCH(QString, text);
    QFETCH(qreal, size);
    QFETCH(QString, shown);
    QFETCH(qreal, tracking);

    const QString original = text;
    QCOMPARE(Eyebrow::displayText(text), shown);
    // displayText returns a new string and leaves its argument as it was.
    QCOMPARE(text, original);
    QVERIFY(qFuzzyCompare(Eyebrow::tracking(size), tracking));
    const QFont font = Eyebrow::font(size);
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    // QFont keeps spacing in 1/64-pixel steps: 1.12 is applied as the nearest, 1.125.
    QVERIFY2(qAbs(font.letterSpacing() - tracking) <= 1.0 / 128,
        qPrintable(QString::number(font.letterSpacing())));
    // A fractional size becomes the nearest whole pixel size.
    QCOMPARE(font.pixelSize(), qRound(size));
    QCOMPARE(QFontInfo(font).family(), CorvaneFont::family(CorvaneFont::labelFace));
}

void TypographyTest::centredEyebrowLooksCentred()
{
    // Large size so Qt's spacing after the last letter (5.6 px here) would show as an offset.
    QWidget host;
    // A white, filled background lets inkedColumns tell the glyphs apart from the ground.
    host.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    host.setPalette(palette);
    host.resize(300, 60);
    auto *label = new EyebrowLabel(QStringLiteral("HIH"), Corvane::ink, 40, &host);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(host.rect());
    const QImage image = host.grab().toImage();
    const auto [first, last] = inkedColumns(image, Qt::white);
    QVERIFY(first >= 0);
    const int leftGap = first;
    // Gaps are measured from the image edges. Centring holds when the left and right gaps differ
    // by at most one pixel.
    const int rightGap = image.width() - 1 - last;
    QVERIFY2(qAbs(leftGap - rightGap) <= 1,
        qPrintable(QStringLiteral("gaps %1 / %2").arg(leftGap).arg(rightGap)));
    const QFont font = Eyebrow::font(40);
    QVERIFY(qAbs(font.letterSpacing() - 5.6) <= 1.0 / 128);
    // The size hint is the text's advance minus the spacing Qt adds after the last letter, rounded
    // up, so a centred label is not pushed left.
    QCOMPARE(label->sizeHint().width(),
        qCeil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("HIH")) - font.letterSpacing()));
}

void TypographyTest::hairline_data()
{
    QTest::addColumn<int>("edges");
    // Each row lists the image rows that must show the rule. Edges travel as an int because the
    // data column holds a plain int.
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("leading and trailing draw nothing")
        << int(Qt::LeftEdge | Qt::RightEdge) << QList<int> {};
    // In a 10-pixel-high image, the top rule fills row 0 and the bottom rule fills row 9. Left and
    // right edges draw nothing.
    QTest::newRow("top and bottom") << int(Qt::TopEdge | Qt::BottomEdge) << QList<int> { 0, 9 };
    QTest::newRow("bottom") << int(Qt::BottomEdge) << QList<int> { 9 };
    QTest::newRow("all four") << int(Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge)
                              << QList<int> { 0, 9 };
}

void TypographyTest::hairline()
{
    QFETCH(int, edges);
    QFETCH(QList<int>, rows);

    const QColor content(Qt::white);
    const QColor rule = Corvane::line.resolve(Appearance::Light);
    QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(content);
    {
        QPainter painter(&image);
        Hairline::draw(painter, QRectF(image.rect()), Qt::Edges(edges), rule);
    }
    // The rule colour is translucent, so the expected pixel is that colour composited over white,
    // not the raw token.
    const QColor ruled = ColorCheck::over(rule, content);
    for (int y = 0; y < image.height(); ++y) {
        // The left edge, the middle and the right edge are sampled on every row, so a rule that
        // falls short of the full width fails.
        for (int x : { 0, 20, 39 }) {
            const QColor expected = rows.contains(y) ? ruled : content;
            QVERIFY2(ColorCheck::near(image.pixelColor(x, y), expected, 1),
                qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(y)));
        }
    }
}

void TypographyTest::equalDigits_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("hasTnum");

    // The display face has its own tabular-figure feature. The label face does not, yet both must
    // still give equal digit widths.
    QTest::newRow("display face, own tnum") << CorvaneFont::displayFace << true;
    QTest::newRow("label face, digit cells") << CorvaneFont::labelFace << false;
}

void TypographyTest::equalDigits()
{
    QFETCH(QString, face);
    QFETCH(bool, hasTnum);
    const QFont font = CorvaneFont::font(face, 30);

    // The third argument asks for equal-width digits. usedFeature reports whether the face's own
    // feature supplied them.
    const DisplayText a(QStringLiteral("10:08"), font, true);
    const DisplayText b(QStringLiteral("11:11"), font, true);
    QCOMPARE(a.usedFeature(), hasTnum);
    QVERIFY(a.advance() > 0);
    QVERIFY2(qAbs(a.advance() - b.advance()) < 0.01,
        qPrintable(QStringLiteral("%1 vs %2").arg(a.advance()).arg(b.advance())));

    // Both faces have proportional digits by default, so the check above is not vacuous.
    const DisplayText pa(QStringLiteral("10:08"), font, false);
    const DisplayText pb(QStringLiteral("11:11"), font, false);
    QVERIFY(qAbs(pa.advance() - pb.advance()) > 1);

    DisplayLabel left(QStringLiteral("10:08"), face, 30, Corvane::ink, true);
    DisplayLabel right(QStringLiteral("11:11"), face, 30, Corvane::ink, true);
    // Labels built with equal digits must report equal size hints for different times.
    QCOMPARE(left.sizeHint(), right.sizeHint());

    // The run is drawn, in the face, on the baseline.
    QImage image(qCeil(a.advance()) + 4, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // The run is drawn 2 pixels in from the left, on a baseline at y 32 of a 40-pixel-high
        // image. Ink spanning more than half the advance shows real glyphs were drawn.
        a.draw(painter, QPointF(2, 32));
    }
    const auto [first, last] = inkedColumns(image, Qt::white);
    QVERIFY(first >= 0);
    QVERIFY(last - first > a.advance() / 2);
}

void TypographyTest::fallbackForWhatTheFaceLacks_data()
{
    QTest::addColumn<QByteArray>("locale");
    // Whether the time's digits are the display face's own (Latin), which keep its tabular
    // figures.
    QTest::addColumn<bool>("faceDigits");
    // Locales with Latin digits keep the display face's digits; Arabic-Indic, Persian and
    // Devanagari digits come from fallback fonts.
    QTest::newRow("en_US") << "en_US"_ba << true;
    QTest::newRow("ar_EG, Arabic-Indic digits") << "ar_EG"_ba << false;
    QTest::newRow("fa_IR, Persian digits") << "fa_IR"_ba << false;
    QTest::newRow("hi_IN, Devanagari digits") << "hi_IN@numbers=deva"_ba << false;
    QTest::newRow("ko_KR, Hangul day period") << "ko_KR"_ba << true;
    QTest::newRow("zh_CN, 24-hour") << "zh_CN"_ba << true;
    QTest::newRow("ja_JP") << "ja_JP"_ba << true;
    // 12-hour clocks put the day period in Han or kana script before the digits.
    QTest::newRow("zh_CN, 12-hour") << "zh_CN@hours=h12"_ba << true;
    QTest::newRow("zh_TW") << "zh_TW"_ba << true;
    QTest::newRow("ja_JP, 12-hour") << "ja_JP@hours=h12"_ba << true;
}

void TypographyTest::fallbackForWhatTheFaceLacks()
{
    QFETCH(QByteArray, locale);
    QFETCH(bool, faceDigits);
    // This test needs the bundled faces and fails at once if none registered.
    QVERIFY(CorvaneFont::registerBundled(Resources::directory()) > 0);
    const QFont font = CorvaneFont::font(CorvaneFont::displayFace, 30);
    const QString family = CorvaneFont::family(CorvaneFont::displayFace);
    // Times are formatted in UTC with the row's locale, so only the locale changes the text.
    const TimeContext context { "UTC"_ba, locale };
    // 10:08 and 11:11 in the morning, UTC.
    const QString early = TimeFormat::timeOfDay(TimePoints::fromUnixSeconds(1765793280), context);
    const QString late = TimeFormat::timeOfDay(TimePoints::fromUnixSeconds(1765797060), context);
    // The two times must differ, or comparing their advances would prove nothing.
    QVERIFY(early != late);

    for (const QString &text : { early, late }) {
        const DisplayText shaped(text, font, true);
        int faceGlyphs = 0;
        int glyphs = 0;
        for (const QGlyphRun &run : shaped.glyphRuns()) {
            // Same size, same baseline, and no empty box: every glyph is a real one.
            QCOMPARE(run.rawFont().pixelSize(), 30.0);
            // Glyph index 0 is a font's empty box, shown for a missing character. Any occurrence
            // means no font supplied that character.
            QVERIFY2(!run.glyphIndexes().contains(0u),
                qPrintable(text + QStringLiteral(" in ") + run.rawFont().familyName()));
            for (const QPointF &p : run.positions())
                QCOMPARE(p.y(), 0.0);
            glyphs += run.glyphIndexes().size();
            // Glyphs are counted as the face's own only when their run's raw font carries the
            // face's family name.
            if (run.rawFont().familyName() == family)
                faceGlyphs += run.glyphIndexes().size();
        }
        QVERIFY2(glyphs >= text.size() - 2, qPrintable(text)); // marks may combine
        // What the face has still comes from it: at least the colon.
        QVERIFY2(faceGlyphs > 0, qPrintable(text));
        // The line keeps the face's height, so the clock does not jump.
        DisplayLabel label(text, CorvaneFont::displayFace, 30, Corvane::ink, true);
        DisplayLabel latin(
            QStringLiteral("10:08"), CorvaneFont::displayFace, 30, Corvane::ink, true);
        QCOMPARE(label.sizeHint().height(), latin.sizeHint().height());
    }
    // Equal advances are required only where the digits come from the face, since fallback digits
    // need not share its tabular widths.
    if (faceDigits) {
        const qreal a = DisplayText(early, font, true).advance();
        const qreal b = DisplayText(late, font, true).advance();
        QVERIFY2(qAbs(a - b) < 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(b)));
    }
}

QTEST_MAIN(TypographyTest)
#include "tst_typography.moc"
