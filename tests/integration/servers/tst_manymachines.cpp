#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/ServerSyncSession.h"
#include "store/ReminderStore.h"
#include "support/TestSeed.h"
#include "sync/SyncNetwork.h"
#include "syncnet/NetworkMakers.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using Kind = SyncStatus::Kind;

namespace {

constexpr int kMachines = 10;
constexpr int kRounds = 10;

// What one side holds: each reminder's id text with its text and due second.
using Holding = QMap<QString, QPair<QString, qint64>>;

Holding heldBy(const ServerSyncSession &machine, QStringList *twice)
{
    Holding held;
    for (const Reminder &reminder : machine.files.store->reminders()) {
        if (reminder.date() <= machine.files.clock->now())
            continue;
        if (held.contains(reminder.idText()))
            twice->append(reminder.idText());
        held.insert(
            reminder.idText(), { reminder.text(), TimePoints::wholeUnixSecond(reminder.date()) });
    }
    return held;
}

} // namespace

// Ten Tollos, each with its own store, state and sync service (ten machines), and a phone, on one
// list: in rounds, each keeps, snoozes and cancels reminders and the phone renames some while
// all of them sync at once. At the end every machine holds exactly the server's set: nothing
// twice, nothing lost, no sync stuck.
class ManyMachinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenMachinesAgreeWithTheServer_data();
    void tenMachinesAgreeWithTheServer();
};

void ManyMachinesTest::tenMachinesAgreeWithTheServer_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::newRow("radicale") << u"radicale"_s;
    QTest::newRow("xandikos") << u"xandikos"_s;
}

void ManyMachinesTest::tenMachinesAgreeWithTheServer()
{
    QFETCH(QString, serverName);
    if (const auto reason = CalDavTestServer::unavailableReason(serverName))
        QSKIP(qPrintable(*reason));
    SyncNetwork::use(networkMakers());
    const std::unique_ptr<CalDavTestServer> server = CalDavTestServer::make(serverName);
    const auto failure = server->start();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

    std::vector<std::unique_ptr<ServerSyncSession>> machines;
    machines.push_back(std::make_unique<ServerSyncSession>(*server, u"shared"_s));
    QVERIFY(machines.front()->list.isValid());
    for (int i = 1; i < kMachines; ++i)
        machines.push_back(std::make_unique<ServerSyncSession>(*server, machines.front()->list));
    for (auto &machine : machines)
        QVERIFY(machine->connectAccount());
    PhoneClient &phone = machines.front()->phone;
    const QUrl list = machines.front()->list;

    QRandomGenerator random(TestSeed::fromEnvironment());
    QSet<QString> made;
    QSet<QString> cancelled;
    int counter = 0;
    QElapsedTimer spent;
    spent.start();
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kMachines; ++i) {
            ServerSyncSession &machine = *machines[size_t(i)];
            const ReminderList mine = machine.files.store->upcoming();
            switch (random.bounded(4)) {
            case 0:
            case 1: {
                const QString text = u"m%1 r%2 #%3"_s.arg(i).arg(round).arg(++counter);
                machine.files.store->add(
                    text, machine.files.clock->now() + 3600 + random.bounded(5 * 3600));
                break;
            }
            case 2:
                if (!mine.isEmpty())
                    machine.files.store->snooze(mine.at(random.bounded(int(mine.size()))).idText());
                break;
            default:
                if (!mine.isEmpty()) {
                    const Reminder gone = mine.at(random.bounded(int(mine.size())));
                    cancelled.insert(gone.idText());
                    machine.files.store->remove(gone);
                }
                break;
            }
            for (const Reminder &reminder : machine.files.store->reminders())
                made.insert(reminder.idText());
        }
        // The phone renames one task while the machines sync.
        const PhoneClient::Reply there = phone.list(list);
        QVERIFY2(there.ok(), qPrintable(there.error));
        const QJsonArray tasks = there.json.toArray();
        for (auto &machine : machines)
            machine->service->syncNow();
        if (!tasks.isEmpty()) {
            const QJsonValue task = tasks.at(random.bounded(int(tasks.size())));
            phone.modify(list, task[u"uid"_s].toString(),
                { u"--summary"_s, task[u"summary"_s].toString() + u" (renamed)"_s });
        }
        for (auto &machine : machines) {
            QVERIFY2(QTest::qWaitFor(
                         [&] { return machine->service->status().kind != Kind::Syncing; }, 120000),
                "a sync is stuck");
        }
    }
    // Two whole passes, one machine after the other, settle what the last round crossed.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto &machine : machines) {
            QVERIFY(machine->nextSyncEnds(true));
            QCOMPARE(machine->service->status().kind, Kind::Synced);
        }
    }
    qInfo("%d rounds of %d machines on %s in %lld ms", kRounds, kMachines, qPrintable(serverName),
        spent.elapsed());

    const PhoneClient::Reply there = phone.list(list);
    QVERIFY2(there.ok(), qPrintable(there.error));
    Holding onServer;
    for (const QJsonValue &task : there.json.toArray()) {
        const QString uid = task[u"uid"_s].toString();
        QVERIFY2(!onServer.contains(uid), qPrintable(u"twice on the server: "_s + uid));
        onServer.insert(
            uid, { task[u"summary"_s].toString(), qint64(task[u"due_epoch"_s].toDouble()) });
    }
    for (size_t i = 0; i < machines.size(); ++i) {
        QStringList twice;
        const Holding held = heldBy(*machines[i], &twice);
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u", "_s)));
        QVERIFY2(held == onServer, qPrintable(u"machine %1 differs from the server"_s.arg(i)));
    }
    // Nothing lost: every reminder kept and cancelled nowhere is there (an edit elsewhere beats a
    // cancel, so a cancelled one may stay too); nothing there that no machine kept.
    const QSet<QString> serverIds(onServer.keyBegin(), onServer.keyEnd());
    QVERIFY(serverIds.contains(made - cancelled));
    QVERIFY((serverIds - made).isEmpty());
    QVERIFY(!serverIds.isEmpty());
    qInfo("%lld reminders on every machine and the server; %lld made, %lld cancelled",
        qint64(serverIds.size()), qint64(made.size()), qint64(cancelled.size()));
}

QTEST_GUILESS_MAIN(ManyMachinesTest)
#include "tst_manymachines.moc"
