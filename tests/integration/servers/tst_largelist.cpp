#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/ObservedClient.h"
#include "integration/servers/ServerSyncSession.h"
#include "store/ReminderStore.h"
#include "sync/SyncNetwork.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = SyncStatus::Kind;

// A list of 5,000 tasks on every private server: pushed by one Tollo, pulled by another, then
// one change among them made on the phone. Prints the figures the README gives (wall time and
// requests); checks that nothing is lost or doubled and that the one change costs one report
// and one fetch.
class LargeListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fiveThousandTasks_data();
    void fiveThousandTasks();
};

void LargeListTest::initTestCase()
{
    // Pushing 5,000 tasks takes minutes (Radicale writes a file per task, Xandikos a commit):
    // scripts/interop runs it.
    if (qEnvironmentVariable("TOLLO_INTEROP") != u"1"_s)
        QSKIP("5,000 tasks on every server take minutes: scripts/interop runs this");
    SyncNetwork::use(ObservedClient::makers());
}

void LargeListTest::fiveThousandTasks_data()
{
    QTest::addColumn<QString>("serverName");
    for (const QString &name : CalDavTestServer::names())
        QTest::newRow(qPrintable(name)) << name;
}

void LargeListTest::fiveThousandTasks()
{
    QFETCH(QString, serverName);
    if (const auto reason = CalDavTestServer::unavailableReason(serverName))
        QSKIP(qPrintable(*reason));
    const std::unique_ptr<CalDavTestServer> server = CalDavTestServer::make(serverName);
    const auto failure = server->start();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    constexpr int kTasks = 5000;
    // A generous bound: Radicale writes each task to its own file, under a sanitizer build.
    constexpr int kLong = 45 * 60 * 1000;

    ServerSyncSession pusher(*server, u"large"_s);
    QVERIFY(pusher.connectAccount());
    // Put in the store at once (as a restore or an import would), then pushed by one sync.
    ReminderList many;
    const TimePoint start = pusher.files.clock->now() + 3600;
    for (int i = 0; i < kTasks; ++i) {
        many.append(Reminder(QUuid::createUuidV5(QUuid(), QByteArray::number(i)),
            u"Task %1"_s.arg(i), start + i * 60));
    }
    QVERIFY(pusher.files.store->applyRemote(many, {}));
    ObservedClient::watch = {};
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pusher.nextSyncEnds(true, kLong));
    const qint64 pushMs = clock.elapsed();
    const int pushRequests = ObservedClient::watch.requests;
    QCOMPARE(pusher.service->status().kind, Kind::Synced);

    ServerSyncSession puller(*server, pusher.list);
    ObservedClient::watch = {};
    clock.start();
    QVERIFY(puller.connectAccount(kLong));
    const qint64 pullMs = clock.elapsed();
    const int pullRequests = ObservedClient::watch.requests;
    QCOMPARE(puller.service->status().kind, Kind::Synced);
    QCOMPARE(puller.files.store->reminders().size(), kTasks);

    // One change among them, made on the phone.
    const QString changed = many.at(kTasks / 2).idText();
    QVERIFY(puller.phone.modify(puller.list, changed, { u"--summary"_s, u"Changed there"_s }).ok());
    ObservedClient::watch = {};
    QVERIFY(pusher.nextSyncEnds(true, kLong));
    const int changeRequests = ObservedClient::watch.requests;
    QVERIFY(pusher.local(u"Changed there"_s));
    QCOMPARE(pusher.files.store->reminders().size(), kTasks);
    // One report and one fetch.
    QCOMPARE(changeRequests, 2);

    qInfo("%s: %d tasks pushed in %lld ms with %d requests; pulled in %lld ms with %d "
          "requests; one change among them in %d requests",
        qPrintable(serverName), kTasks, pushMs, pushRequests, pullMs, pullRequests, changeRequests);
}

QTEST_GUILESS_MAIN(LargeListTest)
#include "tst_largelist.moc"
