// The step that waits for the first sync of a run (the launch's catch-up of missed reminders).

#include "FakeSyncService.h"
#include "sync/FirstSyncWait.h"

#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = SyncStatus::Kind;

class FirstSyncWaitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitsForTheFirstSync_data();
    void waitsForTheFirstSync();
    void aSilentServerDelaysItOnlyForTheBound();
    void nothingRunsOnceTheServiceIsGone();
};

namespace {

SyncStatus status(Kind kind)
{
    SyncStatus s;
    s.kind = kind;
    return s;
}

SyncService::Account account()
{
    return { QUrl(u"http://127.0.0.1:5232/"_s), u"ana"_s,
        { QUrl(u"http://127.0.0.1:5232/ana/tasks/"_s), u"Tasks"_s } };
}

} // namespace

void FirstSyncWaitTest::waitsForTheFirstSync_data()
{
    // The statuses the service goes through after the step was set; the step runs after the
    // last of them, never before.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QList<int>>("statuses");
    const auto kinds = [](std::initializer_list<Kind> list) {
        QList<int> all;
        for (const Kind kind : list)
            all.append(int(kind));
        return all;
    };
    QTest::newRow("no account: at once") << false << QList<int>();
    QTest::newRow("synced") << true << kinds({ Kind::Syncing, Kind::Synced });
    QTest::newRow("unreachable") << true << kinds({ Kind::Syncing, Kind::Unreachable });
    QTest::newRow("failed") << true << kinds({ Kind::Syncing, Kind::Failed });
    QTest::newRow("no password, never syncing") << true << kinds({ Kind::NeedsPassword });
    QTest::newRow("disconnected meanwhile") << true << kinds({ Kind::Off });
}

void FirstSyncWaitTest::waitsForTheFirstSync()
{
    QFETCH(bool, connected);
    QFETCH(QList<int>, statuses);
    FakeSyncService sync;
    if (connected)
        sync.setAccount(account());
    // The status of the last run, shown until this run's sync starts, is no sync of this run.
    sync.setStatus(status(Kind::Synced));
    int runs = 0;
    FirstSyncWait::then(sync, 60s, [&runs] { ++runs; });
    for (const int kind : std::as_const(statuses)) {
        QCOMPARE(runs, 0);
        sync.setStatus(status(Kind(kind)));
    }
    QCOMPARE(runs, 1);
    // Once: later syncs change nothing.
    sync.setStatus(status(Kind::Syncing));
    sync.setStatus(status(Kind::Synced));
    QCOMPARE(runs, 1);
}

void FirstSyncWaitTest::aSilentServerDelaysItOnlyForTheBound()
{
    FakeSyncService sync;
    sync.setAccount(account());
    sync.setStatus(status(Kind::Syncing));
    int runs = 0;
    FirstSyncWait::then(sync, 50ms, [&runs] { ++runs; });
    QCOMPARE(runs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
    sync.setStatus(status(Kind::Synced));
    QCOMPARE(runs, 1);
}

void FirstSyncWaitTest::nothingRunsOnceTheServiceIsGone()
{
    auto sync = std::make_unique<FakeSyncService>();
    sync->setAccount(account());
    sync->setStatus(status(Kind::Syncing));
    bool ran = false;
    FirstSyncWait::then(*sync, 1ms, [&ran] { ran = true; });
    sync.reset();
    // A later timer fires after the bound's would have.
    bool later = false;
    QTimer::singleShot(20ms, [&later] { later = true; });
    QTRY_VERIFY_WITH_TIMEOUT(later, 10000);
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(FirstSyncWaitTest)
#include "tst_firstsyncwait.moc"
