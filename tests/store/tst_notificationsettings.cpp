/*
 * Table test for NotificationSettings::command, which maps a colon-separated list of desktop names
 * to the argv of that desktop's notification settings tool. The rows show the matching rules:
 * names compare without regard to case, the first recognised name in the list decides, a name must
 * match whole, and an unknown or empty value gives an empty argv.
 */
#include "store/NotificationSettings.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNotificationSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandForDesktop_data();
    void commandForDesktop();
};

void TestNotificationSettings::commandForDesktop_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QStringList>("argv");

    const QStringList gnome { u"gnome-control-center"_s, u"notifications"_s };
    const QStringList kde { u"systemsettings"_s, u"kcm_notifications"_s };
    const QStringList xfce { u"xfce4-notifyd-config"_s };
    QTest::newRow("GNOME") << QByteArray("GNOME") << gnome;
    QTest::newRow("Ubuntu session") << QByteArray("ubuntu:GNOME") << gnome;
    // Several desktop names that are not the first column's own still map to the same command as
    // the first row.
    QTest::newRow("Unity") << QByteArray("Unity:Unity7:ubuntu") << gnome;
    QTest::newRow("Budgie") << QByteArray("Budgie:GNOME") << gnome;
    QTest::newRow("Pantheon") << QByteArray("Pantheon") << gnome;
    QTest::newRow("GNOME Flashback") << QByteArray("GNOME-Flashback:GNOME") << gnome;
    QTest::newRow("KDE") << QByteArray("KDE") << kde;
    QTest::newRow("XFCE") << QByteArray("XFCE") << xfce;
    QTest::newRow("case does not matter") << QByteArray("xfce") << xfce;
    QTest::newRow("first known name wins") << QByteArray("X-Custom:KDE:GNOME") << kde;
    QTest::newRow("unknown desktop") << QByteArray("X-Cinnamon") << QStringList();
    QTest::newRow("unset") << QByteArray() << QStringList();
    // A known name followed by extra characters is not a match, so nothing from such a value ever
    // reaches the returned argv.
    QTest::newRow("a name is matched whole") << QByteArray("GNOMEish;rm -rf") << QStringList();
}

void TestNotificationSettings::commandForDesktop()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QStringList, argv);
    QCOMPARE(NotificationSettings::command(desktop), argv);
}

QTEST_GUILESS_MAIN(TestNotificationSettings)
#include "tst_notificationsettings.moc"
