#include "ViewChecks.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/Eyebrow.h"
#include "support/StoreFixture.h"
#include "views/RepeatButton.h"
#include "views/TimeRowLayout.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The menu's choices and the longest intervals a phrase gives.
constexpr Repeat kRepeats[] = { { RepeatChoice::Never, 1 }, { RepeatChoice::Daily, 1 },
    { RepeatChoice::Weekdays, 1 }, { RepeatChoice::Weekly, 1 }, { RepeatChoice::Monthly, 1 },
    { RepeatChoice::Yearly, 1 }, { RepeatChoice::Daily, 2 }, { RepeatChoice::Daily, 3652 },
    { RepeatChoice::Weekly, 2 }, { RepeatChoice::Weekly, 521 } };

// 20:41 on a Thursday in December: a long month name and an hour with two digits.
const QDateTime kEvening(QDate(2026, 12, 17), QTime(20, 41, 7), Qt::UTC);

// Lets a new size hint travel up through the composer, the column and the scroll area.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The columns of `area` in `image` that hold a pixel clearly unlike `ground`: the leftmost and
// the rightmost, or an empty span.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area, const QColor &ground)
{
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (!near(image.pixelColor(x, y), ground, 48)) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    return { first, last };
}

// The room between two rects side by side, negative where they overlap.
int gapBetween(const QRect &a, const QRect &b)
{
    return std::max(b.left() - a.right(), a.left() - b.right()) - 1;
}

} // namespace

// The composer's repeat button shows its whole word beside the symbol in every language, from
// the narrowest window to the default one; the time row gives way only as far as it must.
class RepeatButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void wordIsWhole_data();
    void wordIsWhole();
};

void RepeatButtonTest::initTestCase()
{
    CorvaneFont::registerBundled();
}

void RepeatButtonTest::cleanup()
{
    qputenv("LANG", "en_US.UTF-8");
    Language::apply(QLocale(u"en_US"_s));
}

void RepeatButtonTest::wordIsWhole_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("width");
    for (const char *lang : { "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8",
             "pt_BR.UTF-8", "ja_JP.UTF-8", "zh_CN.UTF-8", "ar_EG.UTF-8" }) {
        QTest::addRow("%s, narrowest", lang)
            << QByteArray(lang) << MainWindow::minimumWindowSize.width();
        QTest::addRow("%s, default", lang)
            << QByteArray(lang) << MainWindow::defaultWindowSize.width();
    }
}

void RepeatButtonTest::wordIsWhole()
{
    QFETCH(QByteArray, lang);
    QFETCH(int, width);
    // As `tollo` starts for LANG=`lang`: the texts and the date field's format.
    qputenv("LANG", lang);
    Language::apply(QLocale(QString::fromLatin1(lang.left(lang.indexOf('.')))));
    StoreFixture f(StoreFixture::at(kEvening));
    MainWindow window(*f.store);
    // Opened at its default size and then, for the narrowest, made narrow by the user.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(width, window.height());
    QTRY_COMPARE_WITH_TIMEOUT(window.width(), width, 5000);
    settle();
    auto *composer = window.findChild<QWidget *>(u"composer"_s);
    auto *button = window.findChild<RepeatButton *>(u"repeatButton"_s);
    auto *at = window.findChild<QWidget *>(u"atLabel"_s);
    auto *date = window.findChild<QWidget *>(u"composerDate"_s);
    auto *keep = window.findChild<QWidget *>(u"keepButton"_s);
    auto *chip = window.findChild<QWidget *>(u"chipFive"_s);
    // The alerts ahead stand beside the choice and move with it.
    auto *alerts = window.findChild<QWidget *>(u"alertsButton"_s);
    QVERIFY(composer && button && at && date && keep && chip && alerts);
    const QWidget *chips = chip->parentWidget();
    // Whatever the row does, the rows above it and the date field's line stay put.
    const QRect chipsArea = chips->geometry();
    const int dateTop = date->y();
    const QColor panel
        = Corvane::canvasSoft.resolve(AppearanceState::instance().appearanceFor(composer));

    QSet<QString> words;
    for (const Repeat repeat : kRepeats) {
        button->setRepeat(repeat);
        settle();
        const QString word = button->text();
        const QString where = u"choice "_s + QString::number(int(repeat.choice)) + u" every "_s
            + QString::number(repeat.interval) + u": "_s + word;
        QCOMPARE(chips->geometry(), chipsArea);
        QCOMPARE(date->y(), dateTop);
        QVERIFY2(!word.trimmed().isEmpty(), qPrintable(where));
        words.insert(word);

        // Drawn whole: the word's rect holds its text and lies in the button, which lies in the
        // panel without covering its neighbours.
        const QRectF wordRect = button->labelRect();
        const qreal wordWidth = Eyebrow::measure(word, button->look().size).width();
        QVERIFY2(!wordRect.isEmpty(), qPrintable(where + u": the symbol alone"_s));
        QVERIFY2(wordWidth <= wordRect.width(),
            qPrintable(where + u" needs "_s + QString::number(wordWidth) + u", has "_s
                + QString::number(wordRect.width())));
        QVERIFY2(QRectF(button->rect()).contains(wordRect), qPrintable(where));
        const QRect area = button->geometry();
        // Inside the panel's padding of 16: the panel grows with its row.
        const QRect inner = composer->rect().adjusted(16, 16, -16, -16);
        QVERIFY2(inner.contains(area), qPrintable(where));
        QVERIFY2(!area.intersects(date->geometry()), qPrintable(where));
        QVERIFY2(!area.intersects(keep->geometry()), qPrintable(where));
        QVERIFY2(!at->isVisible() || !area.intersects(at->geometry()), qPrintable(where));
        QVERIFY2(inner.contains(alerts->geometry()) && !alerts->geometry().intersects(area),
            qPrintable(where));

        // The ink on screen spans the symbol and the whole word: nothing is cut at the
        // button's edges or drawn beyond them. Glyphs leave a little room at their sides.
        const QImage image = composer->grab().toImage();
        const auto [first, last] = inkColumns(image, area, panel);
        const int drawn = last - first + 1;
        const int wanted = EyebrowButton::symbolSize + EyebrowButton::symbolGap + int(wordWidth);
        QVERIFY2(drawn >= wanted - 3,
            qPrintable(where + u": ink over "_s + QString::number(drawn) + u" of "_s
                + QString::number(wanted)));

        // The row is as designed wherever the word fits it: "At" gives way only where the
        // word does not fit beside it, and the button leaves the date field's line only where
        // it does not fit there without "At" either.
        const int rowWidth = inner.width();
        const int besideDate = date->sizeHint().width() + TimeRowLayout::itemSpacing
            + button->sizeHint().width() + TimeRowLayout::asideGap + alerts->sizeHint().width()
            + TimeRowLayout::itemSpacing + keep->width();
        const bool fitsWithAt
            = at->sizeHint().width() + TimeRowLayout::itemSpacing + besideDate <= rowWidth;
        QCOMPARE(at->isVisible(), fitsWithAt);
        if (fitsWithAt)
            QCOMPARE(gapBetween(at->geometry(), date->geometry()), TimeRowLayout::itemSpacing);
        if (besideDate <= rowWidth) {
            QVERIFY2(std::abs(area.center().y() - date->geometry().center().y()) <= 1,
                qPrintable(where));
            QCOMPARE(gapBetween(date->geometry(), area), TimeRowLayout::itemSpacing);
            QVERIFY2(!alerts->geometry().intersects(keep->geometry()), qPrintable(where));
        } else {
            QVERIFY2(area.top() > date->geometry().bottom(), qPrintable(where));
        }
    }
    // Each choice has a word of its own.
    QCOMPARE(words.size(), qsizetype(std::size(kRepeats)));
}

QTEST_MAIN(RepeatButtonTest)
#include "tst_repeatbutton.moc"
