// Whether the user manager may wake the computer, and the plain words the settings show where it
// may not.
#include "delivery/WakeComputer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWakeComputer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reasonInPlainWords_data();
    void reasonInPlainWords();
    void readsTheCapabilityFromTheStatus_data();
    void readsTheCapabilityFromTheStatus();
    void settingIsOffUntilChosen();
};

// Rows feed reasonFor with four values: whether a user manager was found, whether a wake clock
// exists, the manager's version (0 when unknown) and whether the manager may wake. An empty reason
// means none is returned, so the setting can be offered.
void TestWakeComputer::reasonInPlainWords_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("mayWake");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Debian 12: systemd 252 without the capability")
        << true << true << 252 << false
        << u"This system’s systemd (version 252) does not let your session wake the computer. "
           "Version 254 or later does."_s;
    QTest::newRow("systemd 254 grants it") << true << true << 254 << true << QString();
    // A manager that holds it may wake, whatever its version says.
    QTest::newRow("an older manager running as root") << true << true << 252 << true << QString();
    // Without permission, the version decides the text. A known version below 254 names the
    // version and points to 254, while 256 or an unknown version gets the generic refusal.
    QTest::newRow("a newer one not granted it")
        << true << true << 256 << false << u"Your session is not allowed to wake the computer."_s;
    QTest::newRow("version unknown, not granted")
        << true << true << 0 << false << u"Your session is not allowed to wake the computer."_s;
    // A timer asking to wake such a machine would not start at all.
    QTest::newRow("no clock that can wake it")
        << true << false << 256 << true
        << u"This computer has no clock that can wake it from sleep."_s;
    QTest::newRow("no systemd user manager")
        << false << true << 0 << false
        << u"Tollo’s reminders are not kept by systemd in this session, so they cannot wake the "
           "computer."_s;
}

void TestWakeComputer::reasonInPlainWords()
{
    QFETCH(bool, found);
    QFETCH(bool, clock);
    QFETCH(int, version);
    QFETCH(bool, mayWake);
    QFETCH(QString, reason);
    // An empty row string becomes nullopt, so the rows can stay plain strings.
    QCOMPARE(WakeComputer::reasonFor(found, clock, version, mayWake),
        reason.isEmpty() ? std::nullopt : std::optional<QString>(reason));
}

// Each row is the text of a Linux /proc status file, and only the CapEff line decides.
// CAP_WAKE_ALARM is capability 35, so 0000000800000000 sets exactly its bit, while
// 0000000400000000 sets only bit 34.
void TestWakeComputer::readsTheCapabilityFromTheStatus_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("grants");
    const QByteArray head
        = "Name:\tsystemd\nCapInh:\t0000000000000000\nCapPrm:\t000001ffffffffff\n";
    QTest::newRow("root: every capability") << head + "CapEff:\t000001ffffffffff\n" << true;
    QTest::newRow("CAP_WAKE_ALARM alone") << head + "CapEff:\t0000000800000000\n" << true;
    QTest::newRow("the bit beside it") << head + "CapEff:\t0000000400000000\n" << false;
    QTest::newRow("none") << head + "CapEff:\t0000000000000000\n" << false;
    // Permitted is not effective.
    QTest::newRow("no effective line") << head << false;
    // A CapEff value that is not hexadecimal counts as not granted.
    QTest::newRow("not hexadecimal") << head + "CapEff:\tzz\n" << false;
}

void TestWakeComputer::readsTheCapabilityFromTheStatus()
{
    QFETCH(QByteArray, status);
    QTEST(WakeComputer::grantsWakeAlarm(status), "grants");
}

// XDG_CONFIG_HOME points at a fresh temporary directory, so the first read finds nothing stored
// and reports off. The check on Tollo/Tollo.ini confirms the value reaches the file, not only
// memory.
void TestWakeComputer::settingIsOffUntilChosen()
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QVERIFY(!WakeComputer::enabled());
    WakeComputer::setEnabled(true);
    QVERIFY(WakeComputer::enabled());
    QFile ini(config.path() + u"/Tollo/Tollo.ini"_s);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("wakeComputer=true"));
    WakeComputer::setEnabled(false);
    QVERIFY(!WakeComputer::enabled());
}

QTEST_GUILESS_MAIN(TestWakeComputer)
#include "tst_wakecomputer.moc"
