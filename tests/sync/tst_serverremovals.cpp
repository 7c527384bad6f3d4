/*
 * Table-driven check of ServerRemovals::believed, which takes where a set of removals came from,
 * how many synced tasks are gone and how many were synced, and answers whether the removals are
 * taken as real. For reported and listed removals the rows expect up to half of the synced tasks
 * to be believed, and a whole list of three or fewer, but not more. For a relisting after a
 * refused token, any loss at all is disbelieved.
 */
#include "sync/ServerRemovals.h"

#include <QTest>

using Source = ServerRemovals::Source;

class ServerRemovalsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void believed_data();
    void believed();
};

void ServerRemovalsTest::believed_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<int>("gone");
    QTest::addColumn<int>("synced");
    QTest::addColumn<bool>("believed");

    // Worked cases: 20 of 40 is exactly half and is believed, 21 of 40 is not; 3 of 3 is believed
    // while 4 of 4 is not.
    QTest::newRow("nothing gone") << Source::Reported << 0 << 40 << true;
    QTest::newRow("one of many") << Source::Reported << 1 << 40 << true;
    QTest::newRow("the only one") << Source::Reported << 1 << 1 << true;
    QTest::newRow("a few, the whole list") << Source::Reported << 3 << 3 << true;
    QTest::newRow("one more than a few, the whole list") << Source::Reported << 4 << 4 << false;
    QTest::newRow("five of five") << Source::Reported << 5 << 5 << false;
    QTest::newRow("half the list") << Source::Reported << 20 << 40 << true;
    QTest::newRow("just over half") << Source::Reported << 21 << 40 << false;
    QTest::newRow("all but one") << Source::Reported << 36 << 37 << false;
    QTest::newRow("listed: one of many") << Source::Listed << 1 << 40 << true;
    QTest::newRow("listed: a few, the whole list") << Source::Listed << 3 << 3 << true;
    QTest::newRow("listed: the whole list") << Source::Listed << 37 << 37 << false;
    QTest::newRow("listed: half the list") << Source::Listed << 20 << 40 << true;
    QTest::newRow("token refused: one of many") << Source::Relisted << 1 << 40 << false;
    QTest::newRow("token refused: two made since a backup") << Source::Relisted << 2 << 7 << false;
    QTest::newRow("token refused: nothing gone") << Source::Relisted << 0 << 7 << true;
}

void ServerRemovalsTest::believed()
{
    QFETCH(Source, source);
    QFETCH(int, gone);
    QFETCH(int, synced);
    QFETCH(bool, believed);
    QCOMPARE(ServerRemovals::believed(source, gone, synced), believed);
}

QTEST_GUILESS_MAIN(ServerRemovalsTest)
#include "tst_serverremovals.moc"
