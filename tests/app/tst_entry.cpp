/*
 * Runs the built `tollo` binary as a child process with the display variables removed and the
 * D-Bus session address pointed at a socket path that does not exist. It checks two cases: a plain
 * start must fail with exit code 1 and one line on stderr, while help, version and per-command
 * help must exit 0 and print only to stdout. Each test copies the system environment, starts the
 * binary under TOLLO_BINARY_DIR and allows it 15 seconds.
 */
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// How `tollo` meets a machine it cannot show a window on.
class EntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noDisplayFailsWithOneLine_data();
    void noDisplayFailsWithOneLine();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void commandHelpNeedsNoDisplay_data();
    void commandHelpNeedsNoDisplay();
};

void EntryTest::noDisplayFailsWithOneLine_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no display set") << QString();
    // A display name is set here, so this row covers a run that gets as far as trying a display
    // that never answers, not only a run with no display named at all.
    QTest::newRow("display that does not answer") << u":97531"_s;
}

void EntryTest::noDisplayFailsWithOneLine()
{
    QFETCH(QString, display);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed too, so a platform plugin chosen in the test run's own
    // environment cannot let the child open a window without a display.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    if (!display.isEmpty())
        env.insert(u"DISPLAY"_s, display);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tollo-test-bus"_s);

    QProcess tollo;
    tollo.setProcessEnvironment(env);
    tollo.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s);
    // waitForFinished returns false on timeout, so a child that hangs fails the test instead of
    // blocking it.
    QVERIFY(tollo.waitForFinished(15000));
    QCOMPARE(tollo.exitStatus(), QProcess::NormalExit); // no abort, no core
    QCOMPARE(tollo.exitCode(), 1);
    const QString err = QString::fromUtf8(tollo.readAllStandardError());
    // Exactly one newline: the message must be a single line that ends in a newline. An empty
    // stderr, or a second line such as a warning, fails.
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.startsWith(u"tollo: cannot open a window"_s), qPrintable(err));
    QVERIFY(tollo.readAllStandardOutput().isEmpty());
}

void EntryTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("--help") << u"--help"_s;
    QTest::newRow("-h") << u"-h"_s;
    QTest::newRow("--version") << u"--version"_s;
    QTest::newRow("-v") << u"-v"_s;
}

void EntryTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, argument);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tollo-test-bus"_s);

    QProcess tollo;
    tollo.setProcessEnvironment(env);
    tollo.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s, { argument });
    QVERIFY(tollo.waitForFinished(15000));
    QCOMPARE(tollo.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(tollo.readAllStandardError());
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(tollo.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(tollo.readAllStandardOutput()).split(u'\n');

    // Of the four rows, only "--version" and "-v" contain a 'v'. "--help" and "-h" go on to the
    // usage checks.
    if (argument.contains(u'v')) {
        QCOMPARE(lines.first(), u"tollo " TOLLO_TEST_VERSION ""_s);
        return;
    }
    // Every mode on a line of its own, with what it is for.
    for (const QString &mode : { u"--settings"_s, u"--deliver <id> <title>"_s, u"--resync"_s,
             u"--version"_s, u"--help"_s, u"--new"_s, u"add TEXT"_s, u"list [--json]"_s,
             u"cancel ID"_s, u"export [FILE]"_s, u"import FILE..."_s }) {
        // Searching on the trimmed text accepts any indentation before the mode.
        const auto line = std::find_if(lines.cbegin(), lines.cend(),
            [&](const QString &l) { return l.trimmed().startsWith(mode); });
        QVERIFY2(line != lines.cend(), qPrintable(mode));
        // The line must be more than ten characters longer than the mode. For example, "--resync"
        // (8 characters) needs a trimmed line of at least 19, so a description has to follow the
        // mode.
        QVERIFY2(line->trimmed().size() > mode.size() + 10, qPrintable(*line));
    }
    QVERIFY(lines.first().startsWith(u"Usage: tollo"_s));
    // The exit codes of the commands, one a line.
    for (const QString &code : { u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s })
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                     [&](const QString &l) { return l.startsWith(u"  "_s + code + u"  "_s); }),
            qPrintable(code));
}

void EntryTest::commandHelpNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("add --help") << QStringList { u"add"_s, u"--help"_s }
                                << u"usage: tollo add TEXT [--at WHEN] [--repeat RULE]"_s;
    QTest::newRow("list -h") << QStringList { u"list"_s, u"-h"_s }
                             << u"usage: tollo list [--json]"_s;
    // "--help" after a file argument still gives the command's help instead of importing.
    QTest::newRow("import x.ics --help")
        << QStringList { u"import"_s, u"x.ics"_s, u"--help"_s } << u"usage: tollo import FILE..."_s;
}

void EntryTest::commandHelpNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tollo-test-bus"_s);
    QProcess tollo;
    tollo.setProcessEnvironment(env);
    tollo.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s, arguments);
    QVERIFY(tollo.waitForFinished(15000));
    QCOMPARE(tollo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tollo.exitCode(), 0);
    QCOMPARE(tollo.readAllStandardError(), QByteArray());
    // Only the first line of stdout is compared; any text below the usage line is not checked.
    QCOMPARE(QString::fromUtf8(tollo.readAllStandardOutput()).split(u'\n').first(), usage);
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
