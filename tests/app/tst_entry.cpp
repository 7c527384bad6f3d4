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
    void versionNeedsNoDisplay_data();
    void versionNeedsNoDisplay();
};

void EntryTest::noDisplayFailsWithOneLine_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no display set") << QString();
    QTest::newRow("display that does not answer") << u":97531"_s;
}

void EntryTest::noDisplayFailsWithOneLine()
{
    QFETCH(QString, display);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    if (!display.isEmpty())
        env.insert(u"DISPLAY"_s, display);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/tollo-test-bus"_s);

    QProcess tollo;
    tollo.setProcessEnvironment(env);
    tollo.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s);
    QVERIFY(tollo.waitForFinished(15000));
    QCOMPARE(tollo.exitStatus(), QProcess::NormalExit); // no abort, no core
    QCOMPARE(tollo.exitCode(), 1);
    const QString err = QString::fromUtf8(tollo.readAllStandardError());
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.startsWith(u"tollo: cannot open a window"_s), qPrintable(err));
    QVERIFY(tollo.readAllStandardOutput().isEmpty());
}

void EntryTest::versionNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList { u"--version"_s };
    QTest::newRow("-v") << QStringList { u"-v"_s };
    QTest::newRow("after --settings") << QStringList { u"--settings"_s, u"--version"_s };
}

void EntryTest::versionNeedsNoDisplay()
{
    // Asked on a terminal without a display (a remote shell, a package check).
    QFETCH(QStringList, arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"DISPLAY"_s);
    QProcess tollo;
    tollo.setProcessEnvironment(env);
    tollo.start(qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo"_s, arguments);
    QVERIFY(tollo.waitForFinished(15000));
    QCOMPARE(tollo.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(tollo.readAllStandardOutput()), u"tollo " TOLLO_VERSION "\n"_s);
    QCOMPARE(tollo.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
