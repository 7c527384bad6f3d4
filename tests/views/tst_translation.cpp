/*
 * Installs a translator that wraps every looked-up text in square brackets, builds a ContentView
 * on a StoreFixture, and for each data row reads one visible text or tooltip and expects it
 * bracketed. A text set without the lookup comes out unbracketed and fails the comparison. The
 * translator is installed once in initTestCase and removed in cleanupTestCase, so every row sees
 * it. Each row builds its own store and view. The notice rows deny notifications first, since the
 * view builds the notice only then.
 */
#include "ViewChecks.h"
#include "design/CorvaneFont.h"
#include "design/EyebrowLabel.h"
#include "design/IconButton.h"
#include "support/StoreFixture.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/PermissionNotice.h"
#include "views/ReminderSection.h"
#include "views/SectionPainter.h"

#include <QLabel>
#include <QTranslator>
#include <QtTest>

namespace {

// Marks every text it is asked for, so a text that skipped the lookup shows plain.
class MarkingTranslator : public QTranslator
{
public:
    // Ignores the context, the disambiguation and the count, and returns the source text between
    // brackets, so "Keep" becomes "[Keep]".
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
    // This translator loads no file and would otherwise count as empty. The return value of
    // installTranslator is checked in initTestCase.
    bool isEmpty() const override { return false; }
};

// Every fixture starts its clock at this fixed time.
const TimePoint start = utc(2026, 3, 10, 10, 0, 23, 400);

} // namespace

// Every text of the window that a translation may change goes through the lookup.
class TranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void textsAreLookedUp_data();
    void textsAreLookedUp();

private:
    // The translator is a member, so it outlives every test function and stays valid until
    // cleanupTestCase removes it.
    MarkingTranslator m_translator;
};

void TranslationTest::initTestCase()
{
    CorvaneFont::registerBundled();
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void TranslationTest::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void TranslationTest::textsAreLookedUp_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    // The count is the third header text. The fixture adds no reminders, so the expected count is
    // a middle dot and 0.
    QTest::newRow("count") << QStringLiteral("count") << QStringLiteral("[\u00b7 0]");
    QTest::newRow("Clear") << QStringLiteral("clear") << QStringLiteral("[Clear]");
    QTest::newRow("empty line") << QStringLiteral("empty")
                                << QStringLiteral("[Nothing to keep yet.]");
    QTest::newRow("Keep") << QStringLiteral("keep") << QStringLiteral("[Keep]");
    QTest::newRow("Keep tooltip") << QStringLiteral("keepTip")
                                  << QStringLiteral("[Keep (Ctrl+Return)]");
    QTest::newRow("At") << QStringLiteral("at") << QStringLiteral("[At]");
    QTest::newRow("placeholder") << QStringLiteral("placeholder")
                                 << QStringLiteral("[Remind me to\u2026]");
    QTest::newRow("Cancel reminder tooltip")
        << QStringLiteral("cancelTip") << QStringLiteral("[Cancel reminder]");
    QTest::newRow("Remove tooltip") << QStringLiteral("removeTip") << QStringLiteral("[Remove]");
    QTest::newRow("notice") << QStringLiteral(
        "notice") << QStringLiteral("[Notifications are off, so reminders can't reach you.]");
    QTest::newRow("Settings") << QStringLiteral("settings") << QStringLiteral("[Settings]");
}

void TranslationTest::textsAreLookedUp()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    StoreFixture f(start);
    if (what == QLatin1String("notice") || what == QLatin1String("settings")) {
        // The notice is built once notifications are found off.
        f.center.setStatus(AuthorizationStatus::Denied);
        f.store->refreshPermission();
        // QTRY_VERIFY keeps polling, so the check also passes when the store learns the status
        // only after the event loop has run.
        QTRY_VERIFY(!f.store->notificationsAllowed());
    }
    // The view is built after the permission is settled, because the notice exists only when
    // notifications are off. For the other rows notice is never used.
    ContentView view(*f.store);
    auto *upcoming = view.findChild<ReminderSection *>(QStringLiteral("upcomingSection"));
    auto *sent = view.findChild<ReminderSection *>(QStringLiteral("sentSection"));
    auto *composer = view.findChild<Composer *>();
    auto *notice = view.findChild<PermissionNotice *>();

    QString actual;
    if (what == QLatin1String("count"))
        actual = upcoming->headerTexts().at(2);
    else if (what == QLatin1String("clear"))
        actual = sent->clearButton()->text();
    else if (what == QLatin1String("empty"))
        actual = SectionPainter::emptyText();
    else if (what == QLatin1String("keep"))
        actual = composer->keepButton()->text();
    else if (what == QLatin1String("keepTip"))
        actual = composer->keepButton()->toolTip();
    else if (what == QLatin1String("at")) {
        auto *at = composer->findChild<EyebrowLabel *>(QStringLiteral("atLabel"));
        // Stops the row at a missing label rather than dereferencing null.
        QVERIFY(at);
        actual = at->text();
    } else if (what == QLatin1String("placeholder"))
        actual = composer->field()->placeholderText();
    else if (what == QLatin1String("cancelTip"))
        actual = upcoming->removeButton()->toolTip();
    else if (what == QLatin1String("removeTip"))
        actual = sent->removeButton()->toolTip();
    else if (what == QLatin1String("notice"))
        actual = notice->messageLabel()->text();
    else if (what == QLatin1String("settings"))
        actual = notice->settingsButton()->text();
    // An unmatched what leaves actual empty, which fails against any expected text.
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
