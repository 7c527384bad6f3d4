#include "support/StoreFixture.h"
#include "app/AppearanceSetting.h"
#include "app/FakeSyncService.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/SettingsView.h"
#include "app/SettingsWindow.h"
#include "app/SyncNotice.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/DisplayLabel.h"
#include "design/Eyebrow.h"
#include "design/EyebrowLabel.h"
#include "design/IconButton.h"
#include "design/TextScale.h"
#include "design/WindowChrome.h"
#include "delivery/NotificationDelivery.h"
#include "delivery/ReminderDelivery.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "views/ClockHeader.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/ReminderSection.h"
#include "views/SectionPainter.h"
#include "views/TopBar.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

using namespace Qt::StringLiterals;

namespace {

// 20:41 on a Thursday: an hour that reads differently on a 12- and a 24-hour clock.
const QDateTime evening(QDate(2026, 12, 17), QTime(20, 41, 7), Qt::UTC);

QString sourceDir()
{
    return qEnvironmentVariable("TOLLO_SOURCE_DIR");
}

struct Message
{
    QString context;
    QString source;
    QStringList translations;
};

QList<Message> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            current = Message { context, {}, {} };
        else if (xml.name() == u"source")
            current.source = xml.readElementText();
        else if (xml.name() == u"translation") {
            // Either plain text or <numerusform> children.
            QString text;
            while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform")
                    current.translations.append(xml.readElementText());
            }
            if (current.translations.isEmpty())
                current.translations.append(text);
            messages.append(current);
        }
    }
    return messages;
}

// "%1", "%2", "%n" ("%Ln" is "%n" with the locale's digits).
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(u"%L?([0-9]|n)"_s);
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    found.sort();
    return found;
}

// Every word of two or more letters in the English texts, so a text added later is covered.
QSet<QString> englishWords()
{
    QSet<QString> words;
    static const QRegularExpression word(u"[A-Za-z']{2,}"_s);
    for (const Message &m : readTs(sourceDir() + u"/translations/tollo_en.ts"_s)) {
        for (auto it = word.globalMatch(m.source); it.hasNext();)
            words.insert(it.next().captured().toLower());
    }
    // A name and a key cap, the same in every language.
    words.remove(u"tollo"_s);
    words.remove(u"ctrl"_s);
    return words;
}

void collect(const QWidget *root, QStringList &texts)
{
    QList<const QWidget *> widgets { root };
    for (QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *w : widgets) {
        texts << w->accessibleName() << w->accessibleDescription() << w->toolTip()
              << w->windowTitle();
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        if (const auto *chip = qobject_cast<const Chip *>(w))
            texts << chip->title();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        if (const auto *label = qobject_cast<const EyebrowLabel *>(w))
            texts << label->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            texts << edit->placeholderText();
        if (const auto *edit = qobject_cast<const QDateTimeEdit *>(w))
            texts << edit->text();
        if (const auto *section = qobject_cast<const ReminderSection *>(w))
            texts << section->headerTexts();
    }
}

QString icuDate(TimePoint t, const TimeContext &context)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::createFromName(context.localeName.constData());
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    icu::SimpleDateFormat format(generator->getBestPattern(u"yMd", status), locale, status);
    format.adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    icu::UnicodeString text;
    format.format(TimePoints::toUnixSeconds(t) * 1000.0, text);
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// The application as `tollo` starts it for LANG=`lang`; English again afterwards.
class LanguageScope
{
public:
    explicit LanguageScope(const QByteArray &lang)
    {
        if (lang.isNull())
            qunsetenv("LANG");
        else
            qputenv("LANG", lang);
        const QByteArray name = lang.isEmpty() ? QByteArray("C") : lang;
        Language::apply(QLocale(QString::fromLatin1(name)));
    }
    ~LanguageScope()
    {
        qputenv("LANG", "en_US.UTF-8");
        Language::apply(QLocale(u"en_US"_s));
    }
};

// Text drawn at `factor` for the views built while it lives; designed size again afterwards.
class TextScaleScope
{
public:
    explicit TextScaleScope(qreal factor) { TextScale::setFactor(factor); }
    ~TextScaleScope() { TextScale::setFactor(1); }
};

// A window with a reminder in each section and the notice about notifications being off.
struct Scene
{
    explicit Scene(QSize size)
        : f(StoreFixture::at(evening))
    {
        f.store->add(u"Call Mara"_s, StoreFixture::at(evening) + 30);
        f.store->add(u"Water the plants"_s, StoreFixture::at(evening) + 3900);
        f.advance(60);
        f.center.setStatus(AuthorizationStatus::Denied);
        f.store->refreshPermission();
        window = std::make_unique<MainWindow>(*f.store);
        window->resize(size);
        window->show();
    }
    StoreFixture f;
    std::unique_ptr<MainWindow> window;
};

// Every label of `window` whole: chips, buttons and labels wide and tall enough for their
// words, the field and the date tall enough for their text, wrapped texts given their height.
void verifyNothingClipped(const MainWindow &window)
{
    for (const Chip *chip : window.findChildren<Chip *>()) {
        const QSizeF title = Eyebrow::measure(chip->title(), 8);
        QVERIFY2(title.width() <= chip->width() - 8 && title.height() <= chip->height(),
            qPrintable(chip->title() + u' ' + QString::number(title.width()) + u'/'
                + QString::number(chip->width())));
    }
    for (const EyebrowButton *button : window.findChildren<EyebrowButton *>()) {
        if (!button->isVisible())
            continue;
        const QSizeF words = Eyebrow::measure(button->text(), button->look().size);
        QVERIFY2(words.height() <= button->height(), qPrintable(button->text()));
        // A button with a symbol that is too narrow for its words draws the symbol alone.
        if (!button->look().symbol.isEmpty() && words.width() > button->width()) {
            QVERIFY2(
                button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
            continue;
        }
        QVERIFY2(words.width() <= button->width(), qPrintable(button->text()));
    }
    for (const EyebrowLabel *label : window.findChildren<EyebrowLabel *>()) {
        if (label->isVisible())
            QVERIFY2(label->sizeHint().width() <= label->width()
                    && label->sizeHint().height() <= label->height(),
                qPrintable(label->text()));
    }
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                qPrintable(label->text()));
    }
    auto *date = window.findChild<QDateTimeEdit *>(u"composerDate"_s);
    QVERIFY(date->fontMetrics().horizontalAdvance(date->text()) < date->width());
    QVERIFY2(date->fontMetrics().height() <= date->height(), qPrintable(date->text()));
    const auto *field = window.findChild<ComposerField *>(u"composerField"_s);
    QVERIFY(field->fontMetrics().height() <= field->contentsRect().height());
    // Nothing reaches past the window's sides (a column wider than the window is cut off).
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QRect shown(w->mapTo(&window, QPoint(0, 0)), w->size());
        QVERIFY2(shown.left() >= 0 && shown.right() < window.width(),
            qPrintable(w->objectName() + u' ' + QString::number(shown.left()) + u'-'
                + QString::number(shown.right()) + u'/' + QString::number(window.width())));
    }
}

} // namespace

class LanguagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void translationsKeepPlaceholders_data();
    void translationsKeepPlaceholders();
    void noEnglishLeft_data();
    void noEnglishLeft();
    void rightToLeftMirrors_data();
    void rightToLeftMirrors();
    void nothingClippedWithLargerText_data();
    void nothingClippedWithLargerText();
    void syncTextsFit_data();
    void syncTextsFit();
    void oneLocaleForEveryFormat_data();
    void oneLocaleForEveryFormat();
};

void LanguagesTest::initTestCase()
{
    CorvaneFont::registerBundled();
}

void LanguagesTest::translationsKeepPlaceholders_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : { "de", "fr", "es", "pt_BR", "ja", "zh_CN", "ar" })
        QTest::newRow(language) << QString::fromLatin1(language);
}

void LanguagesTest::translationsKeepPlaceholders()
{
    QFETCH(QString, language);
    const QList<Message> messages
        = readTs(sourceDir() + u"/translations/tollo_"_s + language + u".ts"_s);
    QVERIFY(!messages.isEmpty());
    for (const Message &m : messages) {
        for (const QString &translation : m.translations) {
            const QString where = m.context + u": "_s + m.source + u" → "_s + translation;
            QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(where));
            QVERIFY2(placeholders(translation) == placeholders(m.source), qPrintable(where));
        }
    }
}

void LanguagesTest::noEnglishLeft_data()
{
    QTest::addColumn<QByteArray>("lang");
    // Words that are English and this language's own as well.
    QTest::addColumn<QStringList>("alsoTheirs");
    // "an": the German preposition ("Erinnere mich an …").
    QTest::newRow("German") << "de_DE.UTF-8"_ba
                            << QStringList { u"in"_s, u"min"_s, u"system"_s, u"an"_s };
    QTest::newRow("French") << "fr_FR.UTF-8"_ba
                            << QStringList { u"min"_s, u"me"_s, u"notifications"_s };
    // "no": the Spanish negation ("no te llegarán"); "control": the Spanish word, as in Qt's
    // key name ("Tecla Control+F4").
    QTest::newRow("Spanish") << "es_ES.UTF-8"_ba << QStringList { u"min"_s, u"no"_s, u"control"_s };
    // "as": the Portuguese article ("As notificações").
    QTest::newRow("Brazilian Portuguese") << "pt_BR.UTF-8"_ba << QStringList { u"min"_s, u"as"_s };
    QTest::newRow("Japanese") << "ja_JP.UTF-8"_ba << QStringList {};
    QTest::newRow("Simplified Chinese") << "zh_CN.UTF-8"_ba << QStringList {};
    QTest::newRow("Arabic") << "ar_EG.UTF-8"_ba << QStringList {};
}

void LanguagesTest::noEnglishLeft()
{
    QFETCH(QByteArray, lang);
    QFETCH(QStringList, alsoTheirs);
    const LanguageScope scope(lang);
    Scene scene(MainWindow::minimumWindowSize);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));

    QStringList texts;
    collect(scene.window.get(), texts);
    // What the rows and notifications draw rather than hold in a widget.
    const TimeContext context = TimeContext::system();
    const TimePoint now = scene.f.store->now();
    const Reminder upcoming = scene.f.store->upcoming().first();
    texts << TimeFormat::countdown(upcoming.date(), now, context)
          << TimeFormat::dayLabel(upcoming.date(), now, context)
          << QCoreApplication::translate("ReminderRow", "Sent") << SectionPainter::emptyText();
    for (int days : { -1, 0, 1 })
        texts << TimeFormat::dayLabel(now + days * 86400, now, context);
    for (qint64 ahead : { 42, 240, 3900, 90000 })
        texts << TimeFormat::countdown(now + double(ahead), now, context);
    ReminderList missed;
    for (int i = 0; i < 4; ++i)
        missed.append(Reminder(u"Tea"_s, now - 3600 * (i + 1)));
    for (const auto &batch : ReminderDelivery::batches(missed, now, context)
            + ReminderDelivery::batches(missed.mid(0, 1), now, context))
        texts << batch.notice.summary << batch.notice.body;
    // Keys and labels in turn: the labels are shown.
    const QStringList actions = NotificationDelivery::actionsFor({ u"actions"_s }, u"id"_s);
    QCOMPARE(actions.size(), 4);
    texts << actions.at(1) << actions.at(3);

    const QSet<QString> english = englishWords();
    static const QRegularExpression word(u"[\\p{L}']{2,}"_s);
    // The reminders' own texts are the user's, in whatever language.
    const QStringList userTexts { u"Call Mara"_s, u"Water the plants"_s, u"Tea"_s, u"id"_s };
    for (const QString &text : std::as_const(texts)) {
        if (userTexts.contains(text))
            continue;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString found = it.next().captured().toLower();
            QVERIFY2(!english.contains(found) || alsoTheirs.contains(found),
                qPrintable(u"English \""_s + found + u"\" in \""_s + text + u'"'));
        }
    }
    // Placeholders were filled in, not shown.
    for (const QString &text : std::as_const(texts))
        QVERIFY2(!text.contains(u'%'), qPrintable(text));

    // Nothing clips at the smallest window: every label fits its control.
    verifyNothingClipped(*scene.window);
}

void LanguagesTest::nothingClippedWithLargerText_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<qreal>("factor");
    const QList<std::pair<const char *, QByteArray>> languages {
        { "English", "en_US.UTF-8"_ba },
        { "German", "de_DE.UTF-8"_ba },
        { "Arabic", "ar_EG.UTF-8"_ba },
    };
    for (const auto &[name, lang] : languages) {
        for (qreal factor : { 1.0, 1.25, 1.5, 2.0 })
            QTest::addRow("%s %g", name, factor) << lang << factor;
    }
}

void LanguagesTest::nothingClippedWithLargerText()
{
    QFETCH(QByteArray, lang);
    QFETCH(qreal, factor);
    const LanguageScope scope(lang);
    const TextScaleScope scale(factor);
    Scene scene(MainWindow::minimumWindowSize);
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    MainWindow &window = *scene.window;
    // The window can be made as small as its minimum, and no smaller; designed text keeps the
    // designed minimum.
    QCOMPARE(window.size(), window.minimumSize());
    QCOMPARE(window.minimumHeight(), MainWindow::minimumWindowSize.height());
    if (factor == 1.0)
        QCOMPARE(window.minimumSize(), MainWindow::minimumWindowSize);
    verifyNothingClipped(window);
}

void LanguagesTest::rightToLeftMirrors_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("rtl");
    QTest::newRow("English: left to right") << "en_US.UTF-8"_ba << false;
    QTest::newRow("Arabic: right to left") << "ar_EG.UTF-8"_ba << true;
}

void LanguagesTest::rightToLeftMirrors()
{
    QFETCH(QByteArray, lang);
    QFETCH(bool, rtl);
    const LanguageScope scope(lang);
    Scene scene(MainWindow::defaultWindowSize);
    MainWindow *window = scene.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const int middle = window->width() / 2;
    const auto rectOf
        = [window](const QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    // "a comes before b" in reading order.
    const auto before = [rtl](const QRect &a, const QRect &b) {
        return rtl ? a.left() > b.right() : a.right() < b.left();
    };
    const auto onLeadingSide
        = [rtl, middle](const QRect &r) { return rtl ? r.left() > middle : r.right() < middle; };

    // The window's own buttons at the leading corner, close outermost.
    auto *chrome = window->findChild<WindowChrome *>();
    const QRect close = rectOf(chrome->button(WindowChrome::Close));
    const QRect minimise = rectOf(chrome->button(WindowChrome::Minimise));
    const QRect zoom = rectOf(chrome->button(WindowChrome::Zoom));
    QVERIFY(onLeadingSide(close));
    QVERIFY(before(close, minimise) && before(minimise, zoom));
    QCOMPARE(rtl ? window->width() - close.right() - 1 : close.left(), 20);
    QVERIFY(chrome->button(WindowChrome::Close)->isVisible());

    // The top bar's name and count at the trailing end, in reading order.
    auto *name = window->findChild<EyebrowLabel *>(u"topBarName"_s);
    auto *count = window->findChild<EyebrowLabel *>(u"topBarCount"_s);
    QVERIFY(!onLeadingSide(rectOf(name)));
    QVERIFY(before(rectOf(name), rectOf(count)));

    // The clock starts at the leading edge.
    auto *clock = window->findChild<DisplayLabel *>(u"clockTime"_s);
    const QRect clockRect = rectOf(clock);
    const int clockInset = rtl ? window->width() - 1 - clockRect.right() : clockRect.left();
    QVERIFY2(clockInset < 40, qPrintable(QString::number(clockInset)));

    // The composer: the bell before the field, the chips in reading order, Keep at the end.
    auto *field = window->findChild<ComposerField *>();
    auto *chipFive = window->findChild<Chip *>(u"chipFive"_s);
    auto *chipTomorrow = window->findChild<Chip *>(u"chipTomorrow"_s);
    auto *keep = window->findChild<EyebrowButton *>(u"keepButton"_s);
    auto *dateField = window->findChild<QDateTimeEdit *>(u"composerDate"_s);
    QVERIFY(before(rectOf(chipFive), rectOf(chipTomorrow)));
    QVERIFY(before(rectOf(dateField), rectOf(keep)));
    QVERIFY(onLeadingSide(rectOf(chipFive)));
    QVERIFY(!onLeadingSide(rectOf(keep)));
    QVERIFY(onLeadingSide(QRect(rectOf(field).topLeft(), QSize(1, 1))) != rtl);

    // The Sent section's Clear at the trailing end of its header.
    auto *sent = window->findChild<ReminderSection *>(u"sentSection"_s);
    QVERIFY(sent->clearButton()->isVisible());
    QVERIFY(!onLeadingSide(rectOf(sent->clearButton())));

    // The screenshot: the upcoming row's time drawn at the leading edge, its next-reminder dot
    // at the trailing end; the hover button sits there too.
    auto *upcoming = window->findChild<ReminderSection *>(u"upcomingSection"_s);
    const QImage shot = window->grab().toImage();
    const QRect row = upcoming->rowRect(0).translated(rectOf(upcoming).topLeft());
    QVERIFY(!row.isEmpty());
    const QColor ground = shot.pixelColor(row.center().x(), row.top() + 2);
    const QColor alert = Corvane::alert.resolve(Appearance::Light);
    int inkLeft = shot.width();
    int inkRight = -1;
    int alertX = -1;
    for (int y = row.top() + 2; y < row.bottom() - 2; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The countdown is drawn in the alert colour too; the dot is at the row's far end.
            if (qAbs(c.red() - alert.red()) + qAbs(c.green() - alert.green())
                    + qAbs(c.blue() - alert.blue())
                < 30) {
                alertX = alertX < 0 ? x : rtl ? std::min(alertX, x) : std::max(alertX, x);
                continue;
            }
            if (qAbs(c.lightness() - ground.lightness()) > 60) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    QVERIFY(alertX >= 0);
    QVERIFY(!onLeadingSide(QRect(alertX, row.top(), 1, 1)));
    // The time column starts at the row's leading padding.
    const int leadingInk = rtl ? window->width() - 1 - inkRight : inkLeft;
    QVERIFY2(leadingInk >= 12 && leadingInk <= 40, qPrintable(QString::number(leadingInk)));
    QVERIFY(onLeadingSide(QRect(rtl ? inkRight : inkLeft, row.top(), 1, 1)));
}

void LanguagesTest::oneLocaleForEveryFormat_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("twelveHour");
    QTest::newRow("LANG unset") << QByteArray() << true;
    QTest::newRow("C") << "C"_ba << true;
    QTest::newRow("POSIX") << "POSIX"_ba << true;
    QTest::newRow("en_US") << "en_US.UTF-8"_ba << true;
    QTest::newRow("en_GB") << "en_GB.UTF-8"_ba << false;
    QTest::newRow("de_DE") << "de_DE.UTF-8"_ba << false;
    QTest::newRow("fr_FR") << "fr_FR.UTF-8"_ba << false;
    QTest::newRow("ja_JP") << "ja_JP.UTF-8"_ba << false;
    QTest::newRow("ar_EG") << "ar_EG.UTF-8"_ba << true;
}

void LanguagesTest::oneLocaleForEveryFormat()
{
    QFETCH(QByteArray, lang);
    QFETCH(bool, twelveHour);
    const LanguageScope scope(lang);
    Scene scene(MainWindow::defaultWindowSize);
    const TimeContext context = TimeContext::system();
    auto *clock = scene.window->findChild<ClockHeader *>();
    auto *composer = scene.window->findChild<Composer *>();
    const QString field = composer->dateField()->text();
    const TimePoint chosen = composer->date();

    // The clock and a row say the time the way the field shows it: hour cycle, digits, AM/PM.
    const QString clockTime = clock->timeText();
    QCOMPARE(clockTime, TimeFormat::timeOfDay(scene.f.store->now(), context));
    const QString chosenTime = TimeFormat::timeOfDay(chosen, context);
    const auto codes = [](const QString &text) {
        QString out;
        for (QChar c : text)
            out += QString::number(c.unicode(), 16) + u' ';
        return out;
    };
    QVERIFY2(field.contains(chosenTime), qPrintable(codes(field) + u" / "_s + codes(chosenTime)));
    // 20:56 on a 12-hour clock reads 8:56; on a 24-hour one 20:56 (in the locale's digits).
    const QString hour = QLocale().toString(twelveHour ? 8 : 20);
    QVERIFY2(chosenTime.startsWith(hour), qPrintable(chosenTime));
    QVERIFY2(clockTime.startsWith(hour), qPrintable(clockTime));
    // The same date order as the locale's own numeric date.
    QVERIFY2(field.contains(icuDate(chosen, context)),
        qPrintable(field + u" / "_s + icuDate(chosen, context)));
}

void LanguagesTest::syncTextsFit_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<qreal>("factor");
    for (const char *lang : { "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "pt_BR.UTF-8",
             "ja_JP.UTF-8", "zh_CN.UTF-8", "ar_EG.UTF-8" })
        QTest::newRow(lang) << QByteArray(lang) << 1.0;
    // With larger text, in the longest and the right-to-left language.
    for (const char *lang : { "en_US.UTF-8", "de_DE.UTF-8", "ar_EG.UTF-8" }) {
        for (qreal factor : { 1.25, 1.5, 2.0 })
            QTest::addRow("%s %g", lang, factor) << QByteArray(lang) << factor;
    }
}

// Every page of the settings window's sync section, and the main window's sync line: each
// button's label fits the button, and each button fits the window.
void LanguagesTest::syncTextsFit()
{
    QFETCH(QByteArray, lang);
    QFETCH(qreal, factor);
    const LanguageScope scope(lang);
    const TextScaleScope scale(factor);
    QTemporaryDir dir;
    AppearanceSetting setting(dir.filePath(u"Tollo.ini"_s));
    StoreFixture f(StoreFixture::at(evening));
    FakeSyncService service;
    SettingsWindow settings(setting, &service, f.clock.get());
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));

    const auto checkFits = [](QWidget *window, const char *page) {
        for (const EyebrowButton *button : window->findChildren<EyebrowButton *>()) {
            if (!button->isVisible())
                continue;
            const QString where = QString::fromLatin1(page) + u": "_s + button->text();
            // A button with a symbol may show the symbol alone (checked in noEnglishLeft).
            QVERIFY2(!button->look().symbol.isEmpty()
                    || Eyebrow::measure(button->text(), button->look().size).width()
                        <= button->width(),
                qPrintable(where));
            const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
            // Below the fold of a scrolling column (larger text) is reached by scrolling; the
            // window's sides must hold it all the same.
            const auto *scroll = window->findChild<QScrollArea *>();
            const bool scrolls = scroll && scroll->isAncestorOf(button);
            QVERIFY2(scrolls ? inWindow.left() >= 0 && inWindow.right() < window->width()
                             : window->rect().contains(inWindow),
                qPrintable(where));
        }
    };
    auto *server = settings.findChild<QLineEdit *>(u"syncServer"_s);
    auto *user = settings.findChild<QLineEdit *>(u"syncUser"_s);
    QTest::keyClicks(server, u"http://dav.example.org"_s);
    QTest::keyClicks(user, u"anna"_s);
    checkFits(&settings, "form");
    QTest::keyClick(user, Qt::Key_Return);
    QVERIFY(settings.findChild<QWidget *>(u"syncPlainHttp"_s)->isVisible());
    checkFits(&settings, "plain http");
    Q_EMIT service.listsFound({ { QUrl(u"https://dav.example.org/l/"_s), u"Tasks"_s } });
    checkFits(&settings, "lists");
    service.setAccount(SyncService::Account { QUrl(u"https://dav.example.org/"_s), u"anna"_s,
        { QUrl(u"https://dav.example.org/l/"_s), u"Tasks"_s } });
    SyncStatus status;
    status.kind = SyncStatus::Kind::NeedsPassword;
    service.setStatus(status);
    checkFits(&settings, "connected");

    MainWindow window(*f.store, &service);
    window.resize(MainWindow::minimumWindowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.syncNotice() && window.syncNotice()->isVisible());
    checkFits(&window, "main window");
}

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
