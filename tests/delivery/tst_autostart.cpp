/*
 * Tests the autostart entry that runs the executable with `--resync`: how the Exec line quotes a
 * path, when the entry file is written or left alone, and the file and folder modes it gets. init
 * points XDG_CONFIG_HOME at a new temporary folder before each test, so entryPath and every write
 * stay inside it. Each ensureResyncEntry call is checked against its Written, Kept or Failed
 * result and then against the bytes that readEntry sees on disk.
 */
#include "delivery/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TestAutostart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void execLineQuotesThePath_data();
    void execLineQuotesThePath();
    void entryIsWrittenOnceAndFollowsTheExecutable();
    void entryTurnedOffByTheUserStaysOff();
    void entryPassesTheDesktopFileValidator_data();
    void entryPassesTheDesktopFileValidator();
    void unwritableFolderIsReported();
    void modesDoNotComeFromTheUmask();

private:
    // Returns the entry file's bytes, or an empty array when the file cannot be opened, so a
    // missing entry fails the comparisons instead of aborting the test.
    static QByteArray readEntry();

    // Replaced in each init, which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_config;
};

void TestAutostart::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Must be set before any Autostart call, because entryPath is expected to follow this
    // variable.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

QByteArray TestAutostart::readEntry()
{
    QFile file(Autostart::entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestAutostart::execLineQuotesThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/tollo")
                           << QStringLiteral("\"/usr/bin/tollo\" --resync");
    QTest::newRow("space") << QStringLiteral("/opt/My Apps/tollo")
                           << QStringLiteral("\"/opt/My Apps/tollo\" --resync");
    // Quoting adds one backslash; the string escape then doubles every backslash.
    QTest::newRow("double quote") << QStringLiteral("/a\"b/tollo")
                                  << QStringLiteral("\"/a\\\\\"b/tollo\" --resync");
    QTest::newRow("dollar") << QStringLiteral("/a$b/tollo")
                            << QStringLiteral("\"/a\\\\$b/tollo\" --resync");
    QTest::newRow("backtick") << QStringLiteral("/a`b/tollo")
                              << QStringLiteral("\"/a\\\\`b/tollo\" --resync");
    // A single backslash becomes two when quoted and four after the string escape, which is eight
    // in the C++ literal.
    QTest::newRow("backslash") << QStringLiteral("/a\\b/tollo")
                               << QStringLiteral("\"/a\\\\\\\\b/tollo\" --resync");
    // A percent sign is doubled so that it is not read as a field code.
    QTest::newRow("percent") << QStringLiteral("/100%/tollo")
                             << QStringLiteral("\"/100%%/tollo\" --resync");
    // Inside double quotes, single quotes and semicolons need no escaping.
    QTest::newRow("single quote and semicolon")
        << QStringLiteral("/a'b;c/tollo") << QStringLiteral("\"/a'b;c/tollo\" --resync");
    QTest::newRow("umlaut") << QStringLiteral("/home/jürgen/tollo")
                            << QStringLiteral("\"/home/jürgen/tollo\" --resync");
    // A path with a line break or a tab gets an empty Exec line, meaning it cannot be written.
    QTest::newRow("line break") << QStringLiteral("/a\nb/tollo") << QString();
    QTest::newRow("tab") << QStringLiteral("/a\tb/tollo") << QString();
}

void TestAutostart::execLineQuotesThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(Autostart::execLine(path), exec);
}

void TestAutostart::entryIsWrittenOnceAndFollowsTheExecutable()
{
    QCOMPARE(Autostart::entryPath(),
        m_config->path() + QStringLiteral("/autostart/app.tollo.Tollo-resync.desktop"));
    QCOMPARE(Autostart::ensureResyncEntry(QStringLiteral("/opt/tollo/bin/tollo")),
        Autostart::Result::Written);
    const QByteArray first = readEntry();
    QVERIFY(first.contains("\nExec=\"/opt/tollo/bin/tollo\" --resync\n"));
    QVERIFY(first.startsWith("[Desktop Entry]\n"));

    // Same executable: the file is left exactly as it is, even after a user's edit.
    QFile edit(Autostart::entryPath());
    QVERIFY(edit.open(QIODevice::Append));
    edit.write("X-User-Note=kept\n");
    edit.close();
    QCOMPARE(Autostart::ensureResyncEntry(QStringLiteral("/opt/tollo/bin/tollo")),
        Autostart::Result::Kept);
    QVERIFY(readEntry().endsWith("X-User-Note=kept\n"));

    // The executable moved: the entry follows it.
    QCOMPARE(
        Autostart::ensureResyncEntry(QStringLiteral("/usr/bin/tollo")), Autostart::Result::Written);
    const QByteArray moved = readEntry();
    QVERIFY(moved.contains("\nExec=\"/usr/bin/tollo\" --resync\n"));
    QVERIFY(!moved.contains("/opt/tollo"));
}

void TestAutostart::entryTurnedOffByTheUserStaysOff()
{
    QVERIFY(QDir().mkpath(m_config->path() + QStringLiteral("/autostart")));
    // An entry with Hidden=true and an old path is kept exactly as it is. The user's choice wins
    // over following the executable.
    const QByteArray hidden = "[Desktop Entry]\nType=Application\nName=Tollo Reminders\n"
                              "Exec=\"/old/tollo\" --resync\nHidden=true\n";
    QFile file(Autostart::entryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(hidden);
    file.close();
    QCOMPARE(
        Autostart::ensureResyncEntry(QStringLiteral("/usr/bin/tollo")), Autostart::Result::Kept);
    QCOMPARE(readEntry(), hidden);
}

void TestAutostart::entryPassesTheDesktopFileValidator_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/tollo");
    QTest::newRow("awkward") << QStringLiteral("/opt/My \"Apps\"/$x/100%/back\\slash/tollo");
}

void TestAutostart::entryPassesTheDesktopFileValidator()
{
    QFETCH(QString, path);
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The test is skipped rather than failed on machines without the validator.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    // The awkward row checks that the escaping passes the validator as a whole, not only in the
    // cases of execLineQuotesThePath.
    QCOMPARE(Autostart::ensureResyncEntry(path), Autostart::Result::Written);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, { Autostart::entryPath() });
    // Waits at most 10 seconds. Warnings count as failure too, because the output must be empty,
    // and the output is shown when the check fails.
    QVERIFY(process.waitForFinished(10000));
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitCode() == 0 && output.trimmed().isEmpty(), output.constData());
}

void TestAutostart::unwritableFolderIsReported()
{
    // A file where the autostart folder should be.
    QFile blocker(m_config->path() + QStringLiteral("/autostart"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(
        Autostart::ensureResyncEntry(QStringLiteral("/usr/bin/tollo")), Autostart::Result::Failed);
    // An unquotable path is refused as Failed, even before any folder would be needed.
    QCOMPARE(Autostart::ensureResyncEntry(QStringLiteral("/a\nb")), Autostart::Result::Failed);
}

namespace {

// Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails, so a
// missing path never equals an expected mode.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

void TestAutostart::modesDoNotComeFromTheUmask()
{
    // The configuration folder does not exist yet: every level Tollo creates is private.
    const QString config = m_config->path() + QStringLiteral("/fresh");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // With umask 0, any mode not set on purpose would come out wide open, so the checks below show
    // that the modes are chosen explicitly. The scope guard restores the umask even when a
    // QCOMPARE returns early.
    const mode_t previous = ::umask(0);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    QCOMPARE(
        Autostart::ensureResyncEntry(QStringLiteral("/usr/bin/tollo")), Autostart::Result::Written);
    // Each folder level that is created, starting with the configuration folder itself, must be
    // 0700.
    QCOMPARE(modeOf(config), mode_t(0700));
    QCOMPARE(modeOf(config + QStringLiteral("/autostart")), mode_t(0700));
    QCOMPARE(modeOf(Autostart::entryPath()), mode_t(0644));

    // Rewritten for a moved executable: still not writable by others.
    QCOMPARE(
        Autostart::ensureResyncEntry(QStringLiteral("/opt/tollo")), Autostart::Result::Written);
    QCOMPARE(modeOf(Autostart::entryPath()), mode_t(0644));

    // An entry an earlier version left writable by anyone is closed when it is kept.
    QVERIFY(::chmod(QFile::encodeName(Autostart::entryPath()).constData(), 0666) == 0);
    QCOMPARE(Autostart::ensureResyncEntry(QStringLiteral("/opt/tollo")), Autostart::Result::Kept);
    QCOMPARE(modeOf(Autostart::entryPath()), mode_t(0644));
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
