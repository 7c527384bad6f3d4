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

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
