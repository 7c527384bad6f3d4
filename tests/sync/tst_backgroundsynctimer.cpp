/*
 * Checks row by row that quotedExecPath either wraps an absolute program path in double quotes or
 * refuses it, and that serviceUnit refuses the same paths and otherwise writes an ExecStart line
 * that runs the quoted path with --sync.
 */
#include "sync/BackgroundSyncTimer.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The unit files' text. That the manager reads them as meant (paths with spaces, specifiers and
// variables) is shown with a real manager in tst_backgroundsync.
class TestBackgroundSyncTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quotedExecPath_data();
    void quotedExecPath();
};

void TestBackgroundSyncTimer::quotedExecPath_data()
{
    QTest::addColumn<QString>("program");
    // Accepted rows show that only '%' changes inside the quotes ("100%n" becomes "100%%n");
    // spaces, '$', ';' and non-ASCII stay as they are.
    QTest::addColumn<QString>("quoted"); // empty: refused

    QTest::newRow("plain") << u"/usr/libexec/tollo/tollo-deliver"_s
                           << u"\"/usr/libexec/tollo/tollo-deliver\""_s;
    QTest::newRow("spaces") << u"/home/a b/tollo-deliver"_s << u"\"/home/a b/tollo-deliver\""_s;
    QTest::newRow("specifier") << u"/opt/100%n/x"_s << u"\"/opt/100%%n/x\""_s;
    QTest::newRow("variable") << u"/opt/$HOME/${X}/x"_s << u"\"/opt/$HOME/${X}/x\""_s;
    QTest::newRow("semicolon") << u"/opt/a ; b/x"_s << u"\"/opt/a ; b/x\""_s;
    QTest::newRow("leading prefix characters") << u"/-@:+!/x"_s << u"\"/-@:+!/x\""_s;
    QTest::newRow("non-ASCII") << u"/opt/für/x"_s << u"\"/opt/für/x\""_s;
    // Relative or empty paths, control characters, a quote, a backslash and NUL are all refused.
    QTest::newRow("relative") << u"tollo-deliver"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("line break") << u"/opt/a\nb"_s << QString();
    QTest::newRow("tab") << u"/opt/a\tb"_s << QString();
    QTest::newRow("quote") << u"/opt/\"q\"/x"_s << QString();
    QTest::newRow("backslash") << u"/opt/a\\b/x"_s << QString();
    QTest::newRow("NUL") << u"/opt/a"_s + QChar(0) + u"b"_s << QString();
}

void TestBackgroundSyncTimer::quotedExecPath()
{
    QFETCH(QString, program);
    QFETCH(QString, quoted);
    const auto result = BackgroundSyncTimer::quotedExecPath(program);
    const auto unit = BackgroundSyncTimer::serviceUnit(program);
    // A refused path must give no unit either.
    if (quoted.isEmpty()) {
        QCOMPARE(result, std::nullopt);
        QCOMPARE(unit, std::nullopt);
        return;
    }
    QCOMPARE(result, std::optional(quoted));
    QVERIFY(unit);
    // The newlines on both sides require ExecStart to be a whole line with nothing else on it, and
    // the unit's text is printed when the check fails.
    QVERIFY2(
        unit->contains((u"\nExecStart="_s + quoted + u" --sync\n"_s).toUtf8()), unit->constData());
}

QTEST_GUILESS_MAIN(TestBackgroundSyncTimer)
#include "tst_backgroundsynctimer.moc"
