/*
 * Exercises the reminder composer with Qt Test: its keep button, quick-time chips, date field,
 * typed time phrases, repeat menu and alerts menu. Each slot builds its own StoreFixture, whose
 * clock starts at a fixed instant, and its own composer, then drives it by keys and mouse clicks.
 * Only the process-wide default locale, LANG, TZ and appearance mode outlive a slot, so slots that
 * change them put them back through TimeLocale, a scope guard or an immediate reset. Checks on
 * focus and key handling run inside ActiveComposer's shown, activated window, while layout and
 * clock checks use a bare Composer. Painted colours are checked by grabbing the widget into an
 * image and comparing its pixels with the light palette's resolved tokens.
 */
#include "ViewChecks.h"
#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "support/StoreFixture.h"
#include "time/Recurrence.h"
#include "time/ReminderTime.h"
#include "time/RepeatRule.h"
#include "time/TimePhrase.h"
#include "views/AlertsButton.h"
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

// Scans every pixel of the inclusive rectangle and returns the one with the highest lightness.
// Because the search starts from black, an empty rectangle returns black. The strict comparison
// keeps the first of several equally light pixels in row-major order.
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

// Mirror of lightest: starts from white and keeps the first pixel that is strictly darker, so an
// empty rectangle returns white.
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

// The time locale (LANG, which the field's format follows) and Qt's default locale (its AM/PM
// texts) for the life of the scope; "C" is the locale of a session without LANG.
class TimeLocale
{
public:
    // m_before is declared first and default-constructed before this body runs, so it captures the
    // default locale in effect when the guard is made, and the destructor puts that locale back.
    explicit TimeLocale(const QString &name)
        : m_lang(qgetenv("LANG"))
    {
        // "C" maps to QLocale::c() and a bare "C" LANG; any other name becomes a locale of that
        // name and a UTF-8 LANG, so "en_US" sets LANG to "en_US.UTF-8".
        QLocale::setDefault(name == u"C" ? QLocale::c() : QLocale(name));
        qputenv("LANG", name == u"C" ? QByteArray("C") : name.toLatin1() + ".UTF-8");
    }
    // Restores both settings when the guard leaves scope, so a failing check that returns early
    // from the test still leaves the next test in the saved locale.
    ~TimeLocale()
    {
        QLocale::setDefault(m_before);
        qputenv("LANG", m_lang);
    }
    // Copying is deleted so that only one guard restores the saved settings, and only once.
    TimeLocale(const TimeLocale &) = delete;
    TimeLocale &operator=(const TimeLocale &) = delete;

private:
    QLocale m_before;
    QByteArray m_lang;
};

// One step of typing: a text typed character by character, or one key with its modifiers.
struct KeyStep
{
    // Implicit on purpose: a string literal inside a KeySteps brace list becomes a typed-text step
    // with an empty key, which lets rows mix texts and keys as in KeySteps { "09", keep }.
    KeyStep(const char *typed)
        : text(QString::fromUtf8(typed))
    { }
    // A key step leaves text empty; typedKeysSetTheKeptTime tells the two kinds of step apart by
    // that emptiness alone.
    KeyStep(QKeyCombination combination)
        : key(combination)
    { }
    // A plain key such as Qt::Key_Tab becomes a combination without modifiers.
    KeyStep(Qt::Key plain)
        : key(plain)
    { }
    QString text;
    QKeyCombination key;
};
using KeySteps = QList<KeyStep>;

// A composer in a shown, active window, where keys and focus behave as for the user.
struct ActiveComposer
{
    // The composer is created with &window as its parent, so the window owns it and deletes it.
    // The window member is declared first, which means it is fully constructed before this
    // initializer hands out its address.
    explicit ActiveComposer(ReminderStore &store)
        : composer(new Composer(store, &window))
    {
        // The window is 420 px wide and exactly as tall as the composer's size hint.
        // activateWindow only requests activation, so each test still waits with
        // qWaitForWindowActive before sending keys.
        window.resize(420, composer->sizeHint().height());
        window.show();
        window.activateWindow();
    }
    QWidget window;
    Composer *composer;
};

} // namespace

// QTest runs the private slots as test functions in declaration order. Each *_data slot fills the
// rows that its namesake fetches column by column.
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
    void typedKeysSetTheKeptTime_data();
    void typedKeysSetTheKeptTime();
    void typedPhrase_data();
    void typedPhrase();
    void recognitionComesBackForTheNextText();
    void repeatPhraseSetsTheRepeatChoice();
    void markIsAccentAndUnderlinedWithoutMoving();
    void intervalPhraseKeepsASeries_data();
    void intervalPhraseKeepsASeries();
    void menuChoiceReplacesAnInterval();
    void repeatChoiceKeepsASeries_data();
    void repeatChoiceKeepsASeries();
    void repeatButtonLooksLikeItsNeighbours();
    void alertsAheadAreKeptWithTheReminder();
};

// Runs once, before any test. It registers the bundled fonts and fixes the appearance to light,
// which the pixel checks below assume when they resolve expected colours with Appearance::Light.
void ComposerTest::initTestCase()
{
    CorvaneFont::registerBundled();
    AppearanceState::instance().setMode(QStringLiteral("light"));
}

// The rows set the rule for the keep button: enabled only when the text is not made of spaces and
// tabs alone and the date lies strictly after now. Line breaks alone still count as text for the
// button.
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
    // The date is set relative to the store's clock, so an "ahead" of 0 is exactly now, which the
    // rule refuses.
    composer.setDate(f.store->now() + ahead);

    QCOMPARE(composer.keepButton()->isEnabled(), enabled);
    const QImage image = composer.grab().toImage();
    const QRect button = composer.keepButton()->geometry();
    const Appearance light = Appearance::Light;
    // The composer's panel colour, over which the disabled fill is composited.
    const QColor panel = Corvane::canvasSoft.resolve(light);
    // Enabled buttons are filled with solid ink. Disabled ones show the surface colour laid over
    // the panel, as the grabbed image would show a translucent fill.
    const QColor fill
        = enabled ? Corvane::ink.resolve(light) : over(Corvane::surface.resolve(light), panel);
    // A corner of the button, clear of the label and the rounding.
    QVERIFY2(near(image.pixelColor(button.topLeft() + QPoint(6, 4)), fill),
        qPrintable(image.pixelColor(button.topLeft() + QPoint(6, 4)).name()));
    // The label area is the button inset by 20 px on each side and 8 px top and bottom, away from
    // the edges and corners.
    const QRect label = button.adjusted(20, 8, -20, -8);
    if (enabled) {
        // On the ink fill, the lightest label pixel must be near the inverse ink, within a
        // tolerance of 12.
        QVERIFY(near(lightest(image, label), Corvane::inkInverse.resolve(light), 12));
    } else {
        // Disabled label text is the whisper ink composited over the disabled fill, and its
        // darkest pixel is compared with a tolerance of 14.
        const QColor whisper = over(Corvane::inkWhisper.resolve(light), fill);
        QVERIFY2(
            near(darkest(image, label), whisper, 14), qPrintable(darkest(image, label).name()));
    }
}

// The keep button is re-evaluated as the store's clock moves. A date 2 s ahead is still keepable
// after 1 s, and no longer keepable after 2 s, when it equals now.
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
    // Return on a composer that cannot keep stores nothing and leaves the typed text in place.
    QTest::keyClick(composer.field(), Qt::Key_Return);
    QVERIFY(f.store->reminders().isEmpty());
    QCOMPARE(composer.text(), QStringLiteral("Tea"));
}

// Kept text is trimmed of surrounding spaces. Text made only of line breaks is never stored, which
// an empty "kept" column marks.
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
    // canKeep is true even for the line-break rows, yet those rows expect nothing in the store, so
    // the trimming on keep is what refuses them.
    QVERIFY(composer->canKeep());
    // Keep reads the wall clock for the fresh default; move it so the reset is visible.
    f.clock->advance(30);

    // The widget that takes focus before the keep key, and that must hold focus again afterwards.
    QWidget *focus = fromDateField ? static_cast<QWidget *>(composer->dateField())
                                   : static_cast<QWidget *>(composer->field());
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    // Ctrl+Return goes to whatever widget holds focus, which for the date field can be its inner
    // editor rather than the field itself.
    if (fromDateField)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    else
        QTest::keyClick(composer->field(), Qt::Key_Return);

    // An empty expected text means that nothing at all may be stored.
    if (kept.isEmpty()) {
        QVERIFY(f.store->reminders().isEmpty());
    } else {
        QCOMPARE(f.store->reminders().size(), 1);
        QCOMPARE(f.store->reminders().first().text(), kept);
        // The kept date is the picked one, not the clock moved 30 s on.
        QCOMPARE(f.store->reminders().first().date(), picked);
        // Never is the default: what Return keeps is one-shot, stored as ever.
        QVERIFY(!f.store->reminders().first().repeats());
    }
    // After any keep key, even one that stored nothing, the text is cleared, the date falls back
    // to the default for the advanced clock, and focus stays where the user was.
    QVERIFY(composer->text().isEmpty());
    QCOMPARE(composer->date(), ReminderTime::defaultDate(f.clock->now(), TimeContext::system()));
    QVERIFY(focus->hasFocus());
}

// Relative chips add to the start and keep its seconds: 10:00:23.4 plus 5 min gives 10:05:23.4.
// The tomorrow chip lands on the whole hour, 09:00:00 on Wednesday.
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
    // The field must show the expected hour in UTC. The expected TimePoint is converted to Unix
    // milliseconds for QDateTime.
    QCOMPARE(composer.dateField()->dateTime().toUTC().time().hour(),
        QDateTime::fromMSecsSinceEpoch(qint64(TimePoints::toUnixSeconds(expected) * 1000), Qt::UTC)
            .time()
            .hour());
    QVERIFY(!button->isSelected());
}

// A chip counts from the clock at the moment of each click: +1 hr first gives 11:00:23.4, and 4 s
// later the same chip gives 11:00:27.4.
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
    // The four chips fill the row in equal shares, with widths allowed to differ by 1 px of
    // rounding, and each is 28 px tall.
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
    // Reads the date field's minimum as a TimePoint by converting QDateTime milliseconds to
    // seconds.
    const auto minimum = [&] {
        return TimePoints::fromUnixSeconds(
            double(composer.dateField()->minimumDateTime().toMSecsSinceEpoch()) / 1000.0);
    };
    // The minimum equals the store's now within a millisecond, both at the start and after the
    // clock moves 61 s.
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
    // Activating the window puts focus in the text field without any click.
    QTRY_VERIFY(composer->field()->hasFocus());

    // The focused field gets the ink outline.
    const QImage focused = composer->grab().toImage();
    // The outline belongs to the field's parent frame. The pixel checked is the centre of that
    // frame's top edge.
    const QRect input = composer->field()->parentWidget()->geometry();
    const QPoint edge(input.center().x(), input.top());
    QVERIFY(near(focused.pixelColor(edge), Corvane::ink.resolve(Appearance::Light), 10));

    composer->field()->setText(QStringLiteral("x"));
    // The Tab order runs text field, date field, repeat button, alerts button, keep button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->dateField());
    // Inside the date field Tab walks its parts (date, hour, minute…), then leaves it.
    for (int part = 0; part < 8 && QApplication::focusWidget() == composer->dateField(); ++part)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->repeatButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->alertsButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), composer->keepButton());

    // Once focus has reached the keep button, the field's outline is gone from the same pixel.
    const QImage unfocused = composer->grab().toImage();
    QVERIFY(!near(unfocused.pixelColor(edge), Corvane::ink.resolve(Appearance::Light), 10));

    // Every tab-reachable widget that is visible in the composer needs an accessible name.
    // Children of a spin box, such as the date field's inner editor, are skipped, and the object
    // name of any widget that fails is printed.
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

// A chip clicked with the mouse leaves focus in the text field, so typing goes on into the same
// text and Return keeps the whole of it at the chip's time.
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
    // The fixture's clock never moves here, so the kept date is exactly the start plus the chip's
    // step.
    QCOMPARE(f.store->reminders().first().date(), start + ahead);
    QCOMPARE(QApplication::focusWidget(), composer->field());
    // The field keeps its focus outline.
    const QImage image = composer->grab().toImage();
    const QRect input = composer->field()->parentWidget()->geometry();
    QVERIFY(near(image.pixelColor(input.center().x(), input.top()),
        Corvane::ink.resolve(Appearance::Light), 10));
}

// The Ctrl+Return row never uses its leave key, so that column holds 0.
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
    // A 24-hour field, where an hour can be typed digit by digit: its format follows the time
    // locale, its texts Qt's default locale.
    const QLocale before;
    const QByteArray lang = qgetenv("LANG");
    // The German default locale and LANG together give the 24-hour field that the comment above
    // needs; the scope guard restores both even when a check fails.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    qputenv("LANG", "de_DE.UTF-8");
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(before);
        qputenv("LANG", lang);
    });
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
    // The hour section is selected so that Backspace clears the hour alone.
    field->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_0);
    QVERIFY(field->text() != shown); // half-typed, as the user sees it
    // A half-typed hour that has already passed changes only what the field shows, never the
    // composer's chosen time.
    QCOMPARE(composer->date(), chosen);

    if (keepRightAway) {
        // The first Ctrl+Return turns the field back to the time that would be kept and stores
        // nothing. The second one keeps the reminder at that time.
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        // The first Ctrl+Return shows the time that would be kept instead of keeping silently.
        QCOMPARE(field->text(), shown);
        QVERIFY(f.store->reminders().isEmpty());
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.store->reminders().size(), 1);
        QCOMPARE(f.store->reminders().first().date(), chosen);
    } else {
        // Up to four presses of the row's key, stopping as soon as the hour section is left, so a
        // field that never leaves it fails the comparison that follows.
        for (int i = 0; i < 4 && field->currentSection() == QDateTimeEdit::HourSection; ++i)
            QTest::keyClick(field, Qt::Key(leaveKey));
        QCOMPARE(field->currentSection(), QDateTimeEdit::MinuteSection);
        // Leaving the refused hour puts the shown text back to the time actually in use.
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
    // After 0.8 s on the wall clock and a store tick, the minimum may lag the wall clock but must
    // not run ahead of it.
    f.store->tick();
    QVERIFY(minimum() <= f.clock->now());
    f.clock->advance(0.7);
    // A key that types nothing is enough to bring the minimum up to the wall clock of that moment,
    // 1.5 s after the start here.
    QTest::keyClick(composer.dateField(), Qt::Key_Shift);
    QVERIFY(qAbs(minimum() - f.clock->now()) < 0.001);
}

void ComposerTest::typedKeysSetTheKeptTime_data()
{
    QTest::addColumn<QString>("locale");
    // The start is 10:00:23.4 on Tuesday 17 March, the field's fresh time 10:16 that day.
    const TimePoint now = utc(2026, 3, 17, 10, 0, 23, 400);
    const TimePoint fresh = utc(2026, 3, 17, 10, 16, 0);
    // The time in the field before the keys (a PM time where AM is wanted, a later day where
    // an earlier hour is wanted).
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("section");
    QTest::addColumn<KeySteps>("keys");
    QTest::addColumn<double>("kept");

    const TimePoint todayAfternoon = utc(2026, 3, 17, 14, 16, 0);
    const TimePoint tomorrowAfternoon = utc(2026, 3, 18, 14, 16, 0);
    const TimePoint tomorrowEvening = utc(2026, 3, 18, 20, 16, 0);
    // Every row ends with this key, which keeps the reminder from the date field.
    const QKeyCombination keep = Qt::CTRL | Qt::Key_Return;
    const int hour = QDateTimeEdit::HourSection;
    const int amPm = QDateTimeEdit::AmPmSection;
    const int day = QDateTimeEdit::DaySection;
    const int month = QDateTimeEdit::MonthSection;

    // Both 12-hour locales get the same 14 rows, each name prefixed with its locale, such as
    // "en_US: hour 09".
    for (const QString &locale : { u"en_US"_s, u"C"_s }) {
        // Returns the row's address, because a lambda's deduced return type would be a copy, and
        // each row must be filled in place through *row.
        const auto row = [&](const char *name) {
            return &QTest::newRow(qPrintable(locale + u": "_s + QLatin1StringView(name)));
        };
        // A leading zero is part of the hour, in the half of the day shown, also where the
        // hours before 10 of the morning have passed.
        *row("hour 09") << locale << todayAfternoon << hour << KeySteps { "09", keep }
                        << utc(2026, 3, 17, 21, 16, 0);
        *row("hour 09, tomorrow") << locale << tomorrowAfternoon << hour << KeySteps { "09", keep }
                                  << utc(2026, 3, 18, 21, 16, 0);
        *row("hour 12") << locale << todayAfternoon << hour << KeySteps { "12", keep }
                        << utc(2026, 3, 17, 12, 16, 0);
        // 1 o'clock has passed this morning, 11 has not.
        *row("hour 11") << locale << fresh << hour << KeySteps { "11", keep }
                        << utc(2026, 3, 17, 11, 16, 0);
        *row("hour 1, Tab") << locale << tomorrowAfternoon << hour
                            << KeySteps { "1", Qt::Key_Tab, keep } << utc(2026, 3, 18, 13, 16, 0);
        // No 12-hour hour starts with 2: the next digits are the minutes.
        *row("hour 2, minutes 30") << locale << tomorrowAfternoon << hour
                                   << KeySteps { "230", keep } << utc(2026, 3, 18, 14, 30, 0);
        // One letter picks the half of the day; the whole word still does.
        *row("P") << locale << fresh << amPm << KeySteps { "P", keep }
                  << utc(2026, 3, 17, 22, 16, 0);
        *row("p, Shift+Tab") << locale << fresh << amPm
                             << KeySteps { "p", Qt::SHIFT | Qt::Key_Backtab, keep }
                             << utc(2026, 3, 17, 22, 16, 0);
        *row("PM") << locale << fresh << amPm << KeySteps { "PM", keep }
                   << utc(2026, 3, 17, 22, 16, 0);
        *row("a") << locale << tomorrowEvening << amPm << KeySteps { "a", keep }
                  << utc(2026, 3, 18, 8, 16, 0);
        // A half of the day that has passed is refused: the time shown stays.
        *row("a, the morning has passed")
            << locale << todayAfternoon << amPm << KeySteps { "a", keep } << todayAfternoon;
        *row("AM") << locale << tomorrowEvening << amPm << KeySteps { "AM", keep }
                   << utc(2026, 3, 18, 8, 16, 0);
        *row("day 18") << locale << fresh << day << KeySteps { "18", keep }
                       << utc(2026, 3, 18, 10, 16, 0);
        *row("Alt+3") << locale << fresh << hour << KeySteps { Qt::ALT | Qt::Key_3, keep }
                      << now + 3600;
    }
    // The same steps on a 24-hour clock.
    const QString de = u"de_DE"_s;
    // On the 24-hour clock "09" from tomorrow's 14:16 gives 09:16 that day, where the 12-hour
    // rows, keeping PM, give 21:16.
    QTest::newRow("de_DE: hour 09")
        << de << tomorrowAfternoon << hour << KeySteps { "09", keep } << utc(2026, 3, 18, 9, 16, 0);
    QTest::newRow("de_DE: hour 11")
        << de << fresh << hour << KeySteps { "11", keep } << utc(2026, 3, 17, 11, 16, 0);
    QTest::newRow("de_DE: hour 21") << de << tomorrowAfternoon << hour << KeySteps { "21", keep }
                                    << utc(2026, 3, 18, 21, 16, 0);
    QTest::newRow("de_DE: day 18")
        << de << fresh << day << KeySteps { "18", keep } << utc(2026, 3, 18, 10, 16, 0);
    // Typing "12" into the month moves the same day and time into December.
    QTest::newRow("de_DE: month 12")
        << de << fresh << month << KeySteps { "12", keep } << utc(2026, 12, 17, 10, 16, 0);
    // As on the 12-hour clock, Alt+3 ends at now plus 3600 s, the same time as the +1 hr chip,
    // rather than at a typed hour.
    QTest::newRow("de_DE: Alt+3") << de << fresh << hour << KeySteps { Qt::ALT | Qt::Key_3, keep }
                                  << now + 3600;
}

// Keys typed into the focused date field of a shown window, then kept with Ctrl+Return: the
// reminder is kept at the time the keys chose.
void ComposerTest::typedKeysSetTheKeptTime()
{
    QFETCH(QString, locale);
    QFETCH(double, from);
    QFETCH(int, section);
    QFETCH(KeySteps, keys);
    QFETCH(double, kept);
    // The guard lives to the end of the test, so the row's locale is in force while the composer
    // and its field are built.
    const TimeLocale timeLocale(locale);
    // This start is a week after the shared start, matching the times the data rows were built
    // from.
    StoreFixture f(utc(2026, 3, 17, 10, 0, 23, 400));
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    composer->field()->setText(u"Tea"_s);
    composer->setDate(from);
    QDateTimeEdit *field = composer->dateField();
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    // Each row begins with its own section selected, and the next line checks that the field
    // accepted the selection.
    field->setSelectedSection(QDateTimeEdit::Section(section));
    QCOMPARE(field->currentSection(), QDateTimeEdit::Section(section));

    // What the field showed before each step, for the message.
    QStringList shown;
    // Records the field's text before each step for the failure message. The focus widget is read
    // again at every step because a Tab or Backtab step can move it.
    for (const KeyStep &step : keys) {
        shown.append(field->text());
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // An empty text marks a key step, sent with its modifiers; otherwise the text is typed
        // character by character.
        if (step.text.isEmpty())
            QTest::keyClick(focus, step.key.key(), step.key.keyboardModifiers());
        else
            QTest::keyClicks(focus, step.text);
    }

    const QString trail = u"the field showed "_s + shown.join(u" → "_s);
    QVERIFY2(f.store->reminders().size() == 1, qPrintable(trail));
    const TimePoint date = f.store->reminders().first().date();
    // The kept time must match the row within a millisecond; the message gives the difference in
    // seconds and the field's trail.
    QVERIFY2(qAbs(date - kept) < 0.001,
        qPrintable(u"kept %1 s from the expected time; "_s.arg(date - kept) + trail));
}

namespace {

// How typedPhrase finishes after typing: keep by key or button, or drop the phrase by Escape, a
// click on it, a chip, or a direct edit of the date field.
enum class PhraseAction { Return, KeepButton, Escape, ClickMark, Chip, DateField };

// The middle of the field's text between two positions, in the field's coordinates.
QPoint textPoint(ComposerField *field, qsizetype from, qsizetype to)
{
    // Measures the cursor rectangle at each position through the input-method query and then
    // restores the caller's cursor. The x lies midway between the two cursor left edges and the y
    // on the first cursor's centre, so equal positions give the x of that one position.
    const int cursor = field->cursorPosition();
    field->setCursorPosition(int(from));
    const QRect left = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    field->setCursorPosition(int(to));
    const QRect right = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    field->setCursorPosition(cursor);
    return QPoint((left.left() + right.left()) / 2, left.center().y());
}

} // namespace

// The five columns: the text typed, how the test ends, the expected kept text, and the expected
// date in seconds after the start.
void ComposerTest::typedPhrase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<PhraseAction>("action");
    // Null: the phrase was not taken and the whole text is kept.
    QTest::addColumn<QString>("kept");
    // Seconds after the start; negative: the fresh default the field held before.
    QTest::addColumn<double>("after");

    QTest::newRow("in 20 min, Return")
        << u"Walk the dog in 20 min"_s << PhraseAction::Return << u"Walk the dog"_s << 1200.0;
    QTest::newRow("in 20 min, Keep")
        << u"Walk the dog in 20 min"_s << PhraseAction::KeepButton << u"Walk the dog"_s << 1200.0;
    // Escape drops the phrase: the whole text is kept and the date stays the fresh default.
    QTest::newRow("Escape, then Return")
        << u"Walk the dog in 20 min"_s << PhraseAction::Escape << QString() << -1.0;
    QTest::newRow("a click on the phrase, then Return")
        << u"Walk the dog in 20 min"_s << PhraseAction::ClickMark << QString() << -1.0;
    // Choosing a chip overrides the phrase: the text stays whole and the date is the chip's, 3600
    // s on.
    QTest::newRow("a chip wins") << u"Walk the dog in 20 min"_s << PhraseAction::Chip << QString()
                                 << 3600.0;
    QTest::newRow("the date field wins")
        << u"Walk the dog in 20 min"_s << PhraseAction::DateField << QString() << 7200.0;
    // "Tomorrow 9" from 10:00:23.4 is 23 hours on less the start's 23.4 seconds, which lands on
    // 09:00:00 Wednesday.
    QTest::newRow("at the start") << u"Tomorrow 9 dentist"_s << PhraseAction::Return << u"dentist"_s
                                  << (23 * 3600.0 - 23.4);
    QTest::newRow("before a full stop") << u"Call the plumber in 20 min."_s << PhraseAction::Return
                                        << u"Call the plumber"_s << 1200.0;
    // "Meet at 5" is read while typing, and let go when " Guys" follows.
    QTest::newRow("Meet at 5 Guys")
        << u"Meet at 5 Guys"_s << PhraseAction::Return << QString() << -1.0;
}

void ComposerTest::typedPhrase()
{
    QFETCH(QString, typed);
    QFETCH(PhraseAction, action);
    QFETCH(QString, kept);
    QFETCH(double, after);
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    QTRY_VERIFY(composer->field()->hasFocus());
    // The fresh default date and the date field's accessible name before any typing, for the rows
    // that expect both back.
    const TimePoint before = composer->date();
    const QString nameBefore = composer->dateField()->accessibleName();

    QTest::keyClicks(composer->field(), typed);
    QCOMPARE(composer->text(), typed);
    // Only the "Meet at 5 Guys" row is expected to end without a phrase.
    const bool recognised = typed != u"Meet at 5 Guys"_s;
    QCOMPARE(composer->phrase().has_value(), recognised);
    QCOMPARE(composer->field()->markLength() > 0, recognised);
    if (recognised) {
        // The field shows what was understood, and its name says it.
        QVERIFY(composer->date() != before);
        // The phrase's start and length index into the typed text, and the date field's accessible
        // name must quote that part.
        const QString phrase = typed.mid(composer->phrase()->start, composer->phrase()->length);
        QVERIFY2(composer->dateField()->accessibleName().contains(phrase),
            qPrintable(composer->dateField()->accessibleName()));
    } else {
        QCOMPARE(composer->date(), before);
        QCOMPARE(composer->dateField()->accessibleName(), nameBefore);
    }

    switch (action) {
    case PhraseAction::Return:
        QTest::keyClick(composer->field(), Qt::Key_Return);
        break;
    case PhraseAction::KeepButton:
        QTest::mouseClick(composer->keepButton(), Qt::LeftButton);
        break;
    case PhraseAction::Escape:
        QTest::keyClick(composer->field(), Qt::Key_Escape);
        break;
    case PhraseAction::ClickMark: {
        // Clicks inside the phrase, one character in from each end, so the click lands on the mark
        // rather than at its edge.
        const TimePhrase phrase = *composer->phrase();
        QTest::mouseClick(composer->field(), Qt::LeftButton, {},
            textPoint(composer->field(), phrase.start + 1, phrase.start + phrase.length - 1));
        break;
    }
    case PhraseAction::Chip:
        QTest::mouseClick(composer->findChild<Chip *>(u"chipHour"_s), Qt::LeftButton);
        break;
    case PhraseAction::DateField:
        // Sets the field to two hours after the start, in milliseconds since the epoch.
        composer->dateField()->setDateTime(
            QDateTime::fromMSecsSinceEpoch(qint64(TimePoints::toUnixSeconds(start + 7200) * 1000)));
        break;
    }
    // Every ending that drops the phrase leaves plain text: no phrase and no mark. A space typed
    // at the end does not bring the phrase back, the date field's name returns to its earlier
    // wording, and Return then keeps the text.
    if (action != PhraseAction::Return && action != PhraseAction::KeepButton) {
        // The phrase is plain text now, also on further typing.
        QVERIFY(!composer->phrase());
        QCOMPARE(composer->field()->markLength(), 0);
        // Moves the cursor to the end without selecting, so the space is appended rather than
        // replacing text.
        composer->field()->end(false);
        QTest::keyClicks(composer->field(), u" "_s);
        QVERIFY(!composer->phrase());
        QCOMPARE(composer->dateField()->accessibleName(), nameBefore);
        QTest::keyClick(composer->field(), Qt::Key_Return);
    }

    QCOMPARE(f.store->reminders().size(), 1);
    const Reminder &reminder = f.store->reminders().first();
    // A null expected text means the whole typed text is kept, phrase included.
    QCOMPARE(reminder.text(), kept.isNull() ? typed : kept);
    // A negative offset means that the date must be the default held before typing.
    const TimePoint expected = after < 0 ? before : start + after;
    QVERIFY2(qAbs(reminder.date() - expected) < 0.001,
        qPrintable(QString::number(reminder.date() - start)));
    // After a keep the composer is empty again, with no phrase and no mark.
    QVERIFY(composer->text().isEmpty());
    QVERIFY(!composer->phrase());
    QCOMPARE(composer->field()->markLength(), 0);
}

// "every day at 8" sets the repeat choice as it sets the date; Escape gives both back, and a
// choice made by hand afterwards wins over the phrase.
void ComposerTest::repeatPhraseSetsTheRepeatChoice()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    RepeatButton *button = composer->repeatButton();

    // A repeat phrase sets the repeat button while typing, before any keep.
    QTest::keyClicks(composer->field(), u"Pills every day at 8"_s);
    QVERIFY(composer->phrase().has_value());
    QCOMPARE(button->choice(), RepeatChoice::Daily);
    // Escape gives back the button's choice as well as the date.
    QTest::keyClick(composer->field(), Qt::Key_Escape);
    QVERIFY(!composer->phrase());
    QCOMPARE(button->choice(), RepeatChoice::Never);

    // Clears the text so the next phrase is read afresh.
    composer->field()->clear();
    QTest::keyClicks(composer->field(), u"Stand-up every weekday at 9:45"_s);
    QCOMPARE(button->choice(), RepeatChoice::Weekdays);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 1);
    // Held by value, since the store's list grows later in the test.
    const Reminder kept = f.store->reminders().constFirst();
    QCOMPARE(kept.text(), u"Stand-up"_s);
    QVERIFY(kept.repeats());
    QCOMPARE(
        RepeatRule::choiceOf(kept.repeat()), std::optional<RepeatChoice>(RepeatChoice::Weekdays));
    // Keeping resets the button to Never for the next text.
    QCOMPARE(button->choice(), RepeatChoice::Never);

    // A typed day of the month is the series' day, not the first occurrence's.
    QTest::keyClicks(composer->field(), u"pay rent on the 1st of every month"_s);
    QCOMPARE(button->choice(), RepeatChoice::Monthly);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 2);
    const Reminder &rent = f.store->reminders().constLast();
    QCOMPARE(rent.text(), u"pay rent"_s);
    // The kept rule names day 1 of the month, the day the phrase typed.
    QVERIFY2(rent.repeat().contains(u";BYMONTHDAY=1;"_s), qPrintable(rent.repeat()));

    // A choice made by hand wins: the phrase stays text.
    QTest::keyClicks(composer->field(), u"Water every day at 8"_s);
    QCOMPARE(button->choice(), RepeatChoice::Daily);
    // Choosing by hand releases the phrase, and the button keeps the hand-made choice.
    button->setChoice(RepeatChoice::Monthly);
    QVERIFY(!composer->phrase());
    QCOMPARE(button->choice(), RepeatChoice::Monthly);
}

void ComposerTest::recognitionComesBackForTheNextText()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    QTest::keyClicks(composer->field(), u"Call at 5pm"_s);
    QTest::keyClick(composer->field(), Qt::Key_Escape);
    // After Escape the phrase stays released while the same text remains.
    QVERIFY(!composer->phrase());
    // Emptied by hand: the next text is read again.
    composer->field()->selectAll();
    // Selecting all and deleting it empties the field by hand, which lets recognition start again.
    QTest::keyClick(composer->field(), Qt::Key_Backspace);
    QTest::keyClicks(composer->field(), u"Tea in 5 min"_s);
    QVERIFY(composer->phrase());
    // Keeping also empties the field, so the same phrase typed again is recognised without any
    // clearing by hand.
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QTest::keyClicks(composer->field(), u"Call at 5pm"_s);
    QVERIFY(composer->phrase());
    // "at 5pm" from 10:00:23.4 is 17:00 the same day.
    QCOMPARE(composer->date(), utc(2026, 3, 10, 17, 0, 0));
    // A phrase follows the clock: a clock time alone moves on to its next turn once it has
    // passed, a time on a named day lets go.
    f.advance(7 * 3600);
    QVERIFY(composer->phrase());
    QCOMPARE(composer->date(), utc(2026, 3, 11, 17, 0, 0));
    // With all text selected, the typing that follows replaces it.
    composer->field()->selectAll();
    QTest::keyClicks(composer->field(), u"Call today at 9pm"_s);
    QVERIFY(composer->phrase());
    QCOMPARE(composer->date(), utc(2026, 3, 10, 21, 0, 0));
    // Four more hours bring the clock to 21:00:23.4, past "today at 9pm", and the phrase is
    // released instead of moving to another day.
    f.advance(4 * 3600);
    QVERIFY(!composer->phrase());
    QCOMPARE(composer->field()->markLength(), 0);
}

void ComposerTest::markIsAccentAndUnderlinedWithoutMoving()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    ComposerField *field = composer->field();
    QTest::keyClicks(field, u"Walk the dog"_s);
    // Geometry before the phrase appears, to show that marking it moves and resizes nothing.
    const QRect fieldBefore = field->geometry();
    const QSize composerBefore = composer->size();
    QTest::keyClicks(field, u" in 20 min"_s);
    QVERIFY(composer->phrase());
    QCOMPARE(field->geometry(), fieldBefore);
    QCOMPARE(composer->size(), composerBefore);

    const QColor accent = Corvane::alert.resolve(Appearance::Light);
    // Counts pixels near the light accent within a tolerance of 40, between x from and x to,
    // clamped to the image. It returns the longest unbroken horizontal run, taken as the
    // underline, and the total count.
    const auto markedPixels = [&](const QImage &image, int from, int to) {
        // The longest run of accent pixels in a row (the underline) and their count.
        int longest = 0;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = std::max(0, from); x < std::min(image.width(), to); ++x) {
                const bool marked = near(image.pixelColor(x, y), accent, 40);
                run = marked ? run + 1 : 0;
                count += marked ? 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return std::pair { longest, count };
    };
    const TimePhrase phrase = *composer->phrase();
    // With equal positions, textPoint gives the x of the phrase's first and last cursor positions.
    const int phraseLeft = textPoint(field, phrase.start, phrase.start).x();
    const int phraseRight
        = textPoint(field, phrase.start + phrase.length, phrase.start + phrase.length).x();
    // The phrase must be over 30 px wide, so the fractions checked below rest on a real span.
    QVERIFY(phraseRight - phraseLeft > 30);
    QImage image = field->grab().toImage();
    const auto [underline, inPhrase] = markedPixels(image, phraseLeft, phraseRight);
    // The underline runs across at least three quarters of the phrase's width.
    QVERIFY2(
        underline >= (phraseRight - phraseLeft) * 3 / 4, qPrintable(QString::number(underline)));
    // More accent pixels than the underline alone show that the phrase's text is tinted too.
    QVERIFY(inPhrase > underline);
    // Nothing left of the phrase is tinted; a 2 px margin keeps the phrase's first pixels out of
    // that check.
    QCOMPARE(markedPixels(image, 0, phraseLeft - 2).second, 0);

    // The dark appearance draws the mark in its own accent.
    AppearanceState::instance().setMode(u"dark"_s);
    image = field->grab().toImage();
    AppearanceState::instance().setMode(u"light"_s);
    int darkAccent = 0;
    for (int x = phraseLeft; x < phraseRight; ++x) {
        for (int y = 0; y < image.height(); ++y)
            darkAccent
                += near(image.pixelColor(x, y), Corvane::alert.resolve(Appearance::Dark), 40);
    }
    QVERIFY(darkAccent > 0);

    // Escape takes the mark away.
    QTest::keyClick(field, Qt::Key_Escape);
    image = field->grab().toImage();
    QCOMPARE(markedPixels(image, 0, image.width()).second, 0);
}

// A typed interval ("every other day") has no menu entry of its own: the button shows it and the
// reminder keeps it.
void ComposerTest::intervalPhraseKeepsASeries_data()
{
    // The start is 10:00:23.4 on a Tuesday, so a 9:00 or 10:00 series begins the next day, at (24
    // + 9) or (24 + 10) hours after midnight, while 7pm still falls today. Fortnightly and
    // two-weekly series fall on Wednesday, the first day on which that time has not passed. The
    // button shows "wks" where its accessible name and the menu entry say "weeks".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("rule");
    // The first occurrence, in seconds after the start's midnight (UTC).
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("words");
    // Days from one occurrence to the next.
    QTest::addColumn<int>("step");

    QTest::newRow("every other day")
        << u"Water plants every other day"_s << u"Water plants"_s
        << u"FREQ=DAILY;INTERVAL=2;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << (24 + 9) * 3600
        << u"Every 2 days"_s << u"Every 2 days"_s << 2;
    QTest::newRow("every 2 weeks at 10, past today's 10:00")
        << u"Standup every 2 weeks at 10"_s << u"Standup"_s
        << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=WE;BYHOUR=10;BYMINUTE=0;BYSECOND=0"_s << (24 + 10) * 3600
        << u"Every 2 wks"_s << u"Every 2 weeks"_s << 14;
    QTest::newRow("every 3 days at 7pm, today")
        << u"Gym every 3 days at 7pm"_s << u"Gym"_s
        << u"FREQ=DAILY;INTERVAL=3;BYHOUR=19;BYMINUTE=0;BYSECOND=0"_s << 19 * 3600
        << u"Every 3 days"_s << u"Every 3 days"_s << 3;
    QTest::newRow("fortnightly")
        << u"Pay the cleaner fortnightly"_s << u"Pay the cleaner"_s
        << u"FREQ=WEEKLY;INTERVAL=2;BYDAY=WE;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s << (24 + 9) * 3600
        << u"Every 2 wks"_s << u"Every 2 weeks"_s << 14;
}

void ComposerTest::intervalPhraseKeepsASeries()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, rule);
    QFETCH(int, first);
    QFETCH(QString, button);
    QFETCH(QString, words);
    QFETCH(int, step);
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    RepeatButton *repeat = composer->repeatButton();
    // The interval entry is found by object name and stays hidden until a typed interval needs it.
    QAction *intervalEntry = repeat->menu()->findChild<QAction *>(u"repeatInterval"_s);
    QVERIFY(intervalEntry);
    QVERIFY(!intervalEntry->isVisible());

    QTest::keyClicks(composer->field(), typed);
    QVERIFY(composer->phrase().has_value());
    QCOMPARE(repeat->text(), button);
    QCOMPARE(repeat->accessibleName(), u"Repeat: "_s + words);
    // The menu shows it checked, as its own entry.
    QVERIFY(intervalEntry->isVisible());
    QVERIFY(intervalEntry->isChecked());
    QCOMPARE(intervalEntry->text(), words);
    QTest::keyClick(composer->field(), Qt::Key_Return);

    QCOMPARE(f.store->reminders().size(), 1);
    const Reminder reminder = f.store->reminders().constFirst();
    QCOMPARE(reminder.text(), kept);
    QCOMPARE(reminder.repeat(), rule);
    // The series' zone follows TZ, which is UTC in these tests.
    QCOMPARE(reminder.zone(), "UTC"_ba);
    const TimePoint midnight = utc(2026, 3, 10, 0, 0, 0, 0);
    QCOMPARE(reminder.date(), midnight + first);
    // The next occurrence after the first is exactly step days on.
    const std::optional<Recurrence> series = Recurrence::parse(reminder.repeat(), "UTC"_ba);
    QVERIFY(series);
    QCOMPARE(series->nextAfter(reminder.date(), reminder.date()),
        std::optional(reminder.date() + step * 86400.0));
    // The next text starts at Never again.
    QCOMPARE(repeat->repeat(), Repeat {});
    QVERIFY(!intervalEntry->isVisible());
}

// Escape gives the choice back, and a menu entry chosen by hand replaces the interval.
void ComposerTest::menuChoiceReplacesAnInterval()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    RepeatButton *button = composer->repeatButton();
    QMenu *menu = button->menu();
    QAction *intervalEntry = menu->findChild<QAction *>(u"repeatInterval"_s);
    QVERIFY(intervalEntry);

    QTest::keyClicks(composer->field(), u"Water plants every other day"_s);
    // "every other day" is a daily repeat with an interval of 2.
    QCOMPARE(button->repeat(), (Repeat { RepeatChoice::Daily, 2 }));
    QTest::keyClick(composer->field(), Qt::Key_Escape);
    QCOMPARE(button->repeat(), Repeat {});
    QVERIFY(!intervalEntry->isVisible());

    // The text is cleared and typed again so that the phrase is recognised once more.
    composer->field()->clear();
    QTest::keyClicks(composer->field(), u"Water plants every other day"_s);
    QCOMPARE(button->repeat(), (Repeat { RepeatChoice::Daily, 2 }));
    // "Every day" looks like the interval's shape, yet it is another repeat.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // The menu opens highlighting the interval entry, the current choice.
    QCOMPARE(menu->activeAction(), intervalEntry);
    QAction *daily = menu->findChild<QAction *>(u"repeatDaily"_s);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(daily).center());
    QTRY_VERIFY(!menu->isVisible());
    // Picking the daily entry by hand gives an interval of 1, hides the interval entry, and
    // releases the phrase.
    QCOMPARE(button->repeat(), (Repeat { RepeatChoice::Daily, 1 }));
    QVERIFY(daily->isChecked());
    QVERIFY(!intervalEntry->isVisible());
    // A choice by hand wins: the phrase is text now, kept whole.
    QVERIFY(!composer->phrase());
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 1);
    const Reminder kept = f.store->reminders().constFirst();
    QCOMPARE(kept.text(), u"Water plants every other day"_s);
    // The kept rule reads back as every day, not every other day.
    QCOMPARE(RepeatRule::repeatOf(kept.repeat()), std::optional(Repeat { RepeatChoice::Daily, 1 }));
}

void ComposerTest::repeatChoiceKeepsASeries_data()
{
    // choice is used as the enum value, as the number of Down presses and as the menu index, so
    // the rows assume each RepeatChoice's integer is its entry's place in the menu, Never being 0.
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
        // The wanted entry is taken by its position in the menu and clicked at its centre.
        QAction *action = menu->actions().at(choice);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // The choice is waited for, since it may arrive after the menu has been activated.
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
    // The expected rule is built for the picked time in the Berlin zone.
    const QString rule = RepeatRule::forChoice(wanted, picked, "Europe/Berlin"_ba);
    QCOMPARE(kept.repeat(), rule);
    QCOMPARE(kept.zone(), "Europe/Berlin"_ba);
    // The kept date is the rule's first occurrence from the picked time, which need not be the
    // picked time itself.
    QCOMPARE(kept.date(), Recurrence::parse(rule, "Europe/Berlin"_ba)->first(picked).value());
    // Back to Never for the next one.
    QCOMPARE(button->choice(), RepeatChoice::Never);
    QCOMPARE(button->accessibleName(), u"Repeat: Never"_s);
    composer->field()->setText(u"Once"_s);
    composer->setDate(picked);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 2);
    // The reminder kept after the reset is one-shot.
    QVERIFY(!f.store->reminders().constLast().repeats());
}

// Eyebrow text in the muted ink beside the whisper "AT": drawn on the panel, no fill of its
// own.
void ComposerTest::repeatButtonLooksLikeItsNeighbours()
{
    StoreFixture f(start);
    Composer composer(*f.store);
    // 440 px wide, a little more than the window the other tests use.
    composer.resize(440, composer.sizeHint().height());
    composer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    RepeatButton *button = composer.repeatButton();
    // The button is not squeezed below its size hint.
    QVERIFY(button->width() >= button->sizeHint().width());
    const QImage image = composer.grab().toImage();
    const Appearance light = Appearance::Light;
    const QColor panel = Corvane::canvasSoft.resolve(light);
    const QRect area = button->geometry();
    // The button's top-left pixel is the panel colour, so the button paints no fill of its own.
    QVERIFY(near(image.pixelColor(area.topLeft()), panel, 4));
    // Its darkest pixel is the muted ink composited over the panel, within a tolerance of 16.
    QVERIFY2(near(darkest(image, area), over(Corvane::inkMute.resolve(light), panel), 16),
        qPrintable(darkest(image, area).name()));
    // As tall a line as the "AT" label's, on the same centre line.
    const QWidget *at = composer.findChild<QWidget *>(u"atLabel"_s);
    QVERIFY(at);
    // The button and the "AT" label share their vertical centre within 1 px.
    QVERIFY(std::abs(at->geometry().center().y() - area.center().y()) <= 1);
}

// The alerts menu, by keyboard and by mouse: each entry is checked on its own, the reminder is
// kept with them, and the next one starts without.
void ComposerTest::alertsAheadAreKeptWithTheReminder()
{
    StoreFixture f(start);
    ActiveComposer active(*f.store);
    Composer *composer = active.composer;
    QVERIFY(QTest::qWaitForWindowActive(&active.window));
    AlertsButton *button = composer->alertsButton();
    QMenu *menu = button->menu();
    QCOMPARE(button->accessibleName(), u"Alerts ahead: none"_s);
    QVERIFY(button->text().isEmpty());

    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    // Down on the focused button opens its menu.
    QTest::keyClick(button, Qt::Key_Down);
    QTRY_VERIFY(menu->isVisible());
    // Two Down presses and Return choose the entry that the next check expects: 900 seconds ahead,
    // shown as "15 min".
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(button->alerts(), QList<int> { 900 });
    QCOMPARE(button->text(), u"15 min"_s);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // Entries are found by object name, and this one stands for 86400 seconds ahead.
    QAction *day = menu->findChild<QAction *>(u"alert86400"_s);
    QVERIFY(day);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(day).center());
    // A second entry adds to the first rather than replacing it; two alerts show as a count on the
    // button.
    QTRY_COMPARE(button->alerts(), QList<int>({ 900, 86400 }));
    QCOMPARE(button->text(), u"2 alerts"_s);
    QCOMPARE(button->accessibleName(), u"Alerts ahead: 15 minutes before and 1 day before"_s);
    // The choice keeps its place beside the repeat choice.
    QCOMPARE(button->geometry().center().y(), composer->repeatButton()->geometry().center().y());
    QVERIFY(button->geometry().left() > composer->repeatButton()->geometry().right());

    composer->field()->setText(u"Call the plumber"_s);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QCOMPARE(f.store->reminders().size(), 1);
    QCOMPARE(f.store->reminders().constFirst().alerts(), QList<int>({ 900, 86400 }));
    // Keeping carries the alerts into the reminder and clears the button for the next text.
    QVERIFY(button->alerts().isEmpty());
    QCOMPARE(button->accessibleName(), u"Alerts ahead: none"_s);

    // Without alerts, a reminder is kept as ever.
    composer->field()->setText(u"Once"_s);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QVERIFY(f.store->reminders().constLast().alerts().isEmpty());
    // A reminder kept with no alert chosen does not ring until a response.
    QVERIFY(!f.store->reminders().constLast().ringsUntilResponse());

    // Ringing until the user responds, chosen alone: the button says so, and so does its name.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // The ringing entry is found by its object name.
    QAction *ring = menu->findChild<QAction *>(u"ringUntilResponse"_s);
    QVERIFY(ring);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ring).center());
    QTRY_VERIFY(button->ringsUntilResponse());
    QCOMPARE(button->text(), u"Rings"_s);
    QCOMPARE(button->accessibleName(), u"Alerts ahead: keeps ringing until you respond"_s);
    composer->field()->setText(u"Pills"_s);
    QTest::keyClick(composer->field(), Qt::Key_Return);
    QVERIFY(f.store->reminders().constLast().ringsUntilResponse());
    // Ringing is reset after a keep, like the alerts.
    QVERIFY(!button->ringsUntilResponse());
    QVERIFY(button->text().isEmpty());
}

// Builds the application object and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ComposerTest)
#include "tst_composer.moc"
