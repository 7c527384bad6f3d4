#include "PhoneClient.h"
#include "RadicaleServer.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "sync/CalDavSyncService.h"
#include "sync/SyncNetwork.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"
#include "syncnet/KeychainPasswordKeeper.h"
#include "syncnet/NetworkMakers.h"
#include "time/Clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = SyncStatus::Kind;

namespace {

QString utcText(TimePoint t)
{
    return QString::number(TimePoints::wholeUnixSecond(t));
}

// A keyring that answers and keeps what it is given, in memory.
class MemoryKeeper final : public PasswordKeeper
{
public:
    void read(
        const QString &account, std::function<void(Outcome, std::optional<QString>)> done) override
    {
        if (kept.contains(account))
            return done(Outcome::Done, kept.value(account));
        done(Outcome::NotFound, std::nullopt);
    }
    void write(
        const QString &account, const QString &password, std::function<void(Outcome)> done) override
    {
        kept.insert(account, password);
        done(Outcome::Done);
    }
    void remove(const QString &account, std::function<void(Outcome)> done) override
    {
        kept.remove(account);
        done(Outcome::Done);
    }

    QHash<QString, QString> kept;
};

// Tollo's store (on a fake clock that starts at the real time, so that the phone's
// LAST-MODIFIED and Tollo's change times compare), its sync service, and the phone, against one
// private Radicale.
struct SyncSession
{
    explicit SyncSession(RadicaleServer &server, const QString &listId)
        : radicale(server)
        , phone(server.url(), server.user(), server.password())
        , files(SystemClock().now())
        , statePath(files.dir.path() + u"/state/Tollo/sync.json"_s)
    {
        list = phone.makeList(u"Tasks "_s + listId, listId);
        service = makeService();
    }

    std::unique_ptr<CalDavSyncService> makeService()
    {
        CalDavSyncService::Timing timing;
        timing.debounce = 100ms;
        timing.backoff = { 500ms };
        auto made = std::make_unique<CalDavSyncService>(
            *files.store, *keeper, statePath, files.clock, timing);
        CalDavClient::Options options;
        options.timeout = 10s;
        made->setClientOptions(options);
        QObject::connect(
            made.get(), &SyncService::statusChanged, made.get(), [this, service = made.get()] {
                const Kind kind = service->status().kind;
                if (kind != Kind::Syncing && last == Kind::Syncing)
                    ++syncsEnded;
                last = kind;
            });
        return made;
    }

    // Connects as the settings window does: discovery, then the list.
    bool connectAccount(const QString &password)
    {
        QSignalSpy found(service.get(), &SyncService::listsFound);
        service->discover(radicale.url(), radicale.user(), password, false);
        if (!found.wait(20000))
            return false;
        const auto lists = found.constFirst().constFirst().value<QList<SyncService::TaskList>>();
        for (const SyncService::TaskList &candidate : lists) {
            if (candidate.url == list) {
                const int before = syncsEnded;
                service->choose(candidate);
                return QTest::qWaitFor([&] { return syncsEnded > before; }, 30000);
            }
        }
        qWarning("the list %s was not found", qPrintable(list.toString()));
        return false;
    }

    // Waits for the next sync to end (one the service starts on its own, or `syncNow`).
    bool nextSyncEnds(bool start = false)
    {
        const int before = syncsEnded;
        if (start)
            service->syncNow();
        return QTest::qWaitFor([&] { return syncsEnded > before; }, 30000);
    }

    std::optional<Reminder> local(const QString &text)
    {
        for (const Reminder &reminder : files.store->reminders()) {
            if (reminder.text() == text)
                return reminder;
        }
        return std::nullopt;
    }

    RadicaleServer &radicale;
    PhoneClient phone;
    StoreFixture files;
    QString statePath;
    QUrl list;
    std::unique_ptr<PasswordKeeper> keeper = std::make_unique<KeychainPasswordKeeper>();
    std::unique_ptr<CalDavSyncService> service;
    int syncsEnded = 0;
    Kind last = Kind::Off;
};

} // namespace

class CalDavSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void phoneTaskArrivesWithItsTimer();
    void madeCancelledAndClearedHereReachThePhone();
    void bothSidesChanged();
    void alertsAheadTravelBothWays();
    void editBeatsDelete();
    void stoppedServerGetsTheChangesWhenBack();
    void wrongPasswordSaysSoAndLosesNothing();
    void keyringWithoutThePasswordKeepsTheOneGiven();

private:
    std::unique_ptr<RadicaleServer> m_server;
    int m_lists = 0;
    QString m_listId;
};

void CalDavSyncTest::initTestCase()
{
    SyncNetwork::use(networkMakers());
    if (const auto reason = RadicaleServer::unavailableReason())
        QSKIP(qPrintable(*reason));
    m_server = std::make_unique<RadicaleServer>();
    const auto failure = m_server->start();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void CalDavSyncTest::init()
{
    // A list of its own for each test.
    m_listId = u"list%1"_s.arg(++m_lists);
    if (!m_server->isRunning())
        QVERIFY(!m_server->start());
}

void CalDavSyncTest::phoneTaskArrivesWithItsTimer()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.list.isValid());
    QVERIFY(s.connectAccount(m_server->password()));
    const TimePoint due = s.files.clock->now() + 3 * 3600;
    QVERIFY(s.phone
                .put(s.list, u"20261217T101500Z-1234@phone"_s, u"Call Bo"_s,
                    { u"--due"_s, utcText(due) })
                .ok());

    QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const std::optional<Reminder> arrived = s.local(u"Call Bo"_s);
    QVERIFY(arrived);
    QCOMPARE(arrived->id(), TaskMapping::reminderIdFor(u"20261217T101500Z-1234@phone"_s));
    QCOMPARE(TimePoints::wholeUnixSecond(arrived->date()), TimePoints::wholeUnixSecond(due));
    QCOMPARE(s.files.center.pending().value(arrived->requestId()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(due));
}

void CalDavSyncTest::madeCancelledAndClearedHereReachThePhone()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    const TimePoint due = s.files.clock->now() + 2 * 3600 + 0.7;
    s.files.store->add(u"Dentist"_s, due);
    s.files.store->add(u"Soon"_s, s.files.clock->now() + 5);
    // A second after the change, on its own.
    QVERIFY(s.nextSyncEnds());
    const Reminder dentist = *s.local(u"Dentist"_s);
    const PhoneClient::Reply there = s.phone.get(s.list, dentist.idText());
    QVERIFY2(there.ok(), qPrintable(there.error));
    const QJsonObject task = there.json.toObject();
    QCOMPARE(task.value(u"summary"_s).toString(), u"Dentist"_s);
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), TimePoints::wholeUnixSecond(due));
    const QJsonArray alarms = task.value(u"alarms"_s).toArray();
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.at(0)[u"action"_s].toString(), u"DISPLAY"_s);
    QVERIFY(alarms.at(0)[u"absolute"_s].toBool());
    QCOMPARE(qint64(alarms.at(0)[u"trigger_epoch"_s].toDouble()), TimePoints::wholeUnixSecond(due));

    // Cancelled here: gone there.
    s.files.store->remove(dentist);
    QVERIFY(s.nextSyncEnds());
    QVERIFY(s.phone.get(s.list, dentist.idText()).notFound());

    // Sent, then cleared here: gone there.
    const Reminder soon = *s.local(u"Soon"_s);
    QVERIFY(s.phone.get(s.list, soon.idText()).ok());
    s.files.advance(10);
    s.files.store->clearSent();
    QVERIFY(s.nextSyncEnds());
    QVERIFY(s.phone.get(s.list, soon.idText()).notFound());
}

void CalDavSyncTest::bothSidesChanged()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    s.files.store->add(u"Water the plants"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    const Reminder plants = *s.local(u"Water the plants"_s);

    // The phone renames it; here it is snoozed before the next sync.
    QVERIFY(s.phone.modify(s.list, plants.idText(), { u"--summary"_s, u"Water the ferns"_s }).ok());
    s.files.store->snooze(plants.idText());
    const TimePoint snoozed = s.local(u"Water the plants"_s)->date();
    QVERIFY(s.nextSyncEnds(true));

    const std::optional<Reminder> here = s.local(u"Water the ferns"_s);
    QVERIFY(here);
    QCOMPARE(TimePoints::wholeUnixSecond(here->date()), TimePoints::wholeUnixSecond(snoozed));
    const QJsonObject there = s.phone.get(s.list, plants.idText()).json.toObject();
    QCOMPARE(there.value(u"summary"_s).toString(), u"Water the ferns"_s);
    QCOMPARE(qint64(there.value(u"due_epoch"_s).toDouble()), TimePoints::wholeUnixSecond(snoozed));
}

void CalDavSyncTest::alertsAheadTravelBothWays()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    // Made here with two alerts: each an alarm relative to the due time, beside Tollo's own.
    const TimePoint due = s.files.clock->now() + 3 * 3600;
    s.files.store->add(u"Call the plumber"_s, due, {}, {}, { 900, 86400 });
    QVERIFY(s.nextSyncEnds());
    const Reminder plumber = *s.local(u"Call the plumber"_s);
    const QJsonObject task = s.phone.get(s.list, plumber.idText()).json.toObject();
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), TimePoints::wholeUnixSecond(due));
    QStringList relative;
    for (const QJsonValue &alarm : task.value(u"alarms"_s).toArray()) {
        if (!alarm[u"absolute"_s].toBool())
            relative.append(alarm[u"trigger"_s].toString());
    }
    relative.sort();
    QCOMPARE(relative, QStringList({ u"-P1D"_s, u"-PT15M"_s }));
    QVERIFY2(task.value(u"ics"_s).toString().contains(u"TRIGGER;RELATED=END:-PT15M"_s),
        qPrintable(task.value(u"ics"_s).toString()));

    // A phone's task reminding at its due time and an hour before: one reminder, one alert, with
    // a request of its own.
    const TimePoint phoneDue = s.files.clock->now() + 5 * 3600;
    QVERIFY(s.phone
                .put(s.list, u"alerts-2@phone"_s, u"Train"_s,
                    { u"--due"_s, utcText(phoneDue), u"--alarm"_s, utcText(phoneDue),
                        u"--relative-alarm=-PT1H"_s })
                .ok());
    QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const std::optional<Reminder> train = s.local(u"Train"_s);
    QVERIFY(train);
    QCOMPARE(TimePoints::wholeUnixSecond(train->date()), TimePoints::wholeUnixSecond(phoneDue));
    QCOMPARE(train->alerts(), QList<int> { 3600 });
    QCOMPARE(s.files.store->reminders().size(), 2);
    QCOMPARE(s.files.center.pending().value(train->alertRequestId(3600)).triggerUnixSecond,
        TimePoints::wholeUnixSecond(phoneDue) - 3600);
}

void CalDavSyncTest::editBeatsDelete()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    s.files.store->add(u"Keep me"_s, s.files.clock->now() + 3600);
    s.files.store->add(u"Edit me there"_s, s.files.clock->now() + 7200);
    QVERIFY(s.nextSyncEnds());
    const Reminder keep = *s.local(u"Keep me"_s);
    const Reminder edited = *s.local(u"Edit me there"_s);

    // Deleted on the phone, snoozed here; deleted here, renamed on the phone.
    QVERIFY(s.phone.remove(s.list, keep.idText()).ok());
    QVERIFY(s.phone.modify(s.list, edited.idText(), { u"--summary"_s, u"Edited there"_s }).ok());
    s.files.store->snooze(keep.idText());
    s.files.store->remove(edited);
    QVERIFY(s.nextSyncEnds(true));

    QVERIFY(s.phone.get(s.list, keep.idText()).ok());
    QVERIFY(s.local(u"Keep me"_s));
    QVERIFY(s.local(u"Edited there"_s));
    QCOMPARE(s.phone.get(s.list, edited.idText()).json[u"summary"_s].toString(), u"Edited there"_s);
}

void CalDavSyncTest::stoppedServerGetsTheChangesWhenBack()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    m_server->stop();
    s.files.store->add(u"Made while the server was down"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    QCOMPARE(s.service->status().kind, Kind::Unreachable);
    QVERIFY(s.service->status().retryAt);
    const Reminder made = *s.local(u"Made while the server was down"_s);

    QVERIFY(!m_server->start());
    // The retry comes on its own.
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 30000));
    QVERIFY(s.phone.get(s.list, made.idText()).ok());
}

void CalDavSyncTest::wrongPasswordSaysSoAndLosesNothing()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    s.files.store->add(u"Mine"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());

    // A new run that finds no Secret Service asks for the password; a wrong one is refused.
    s.service = s.makeService();
    s.service->start();
    QVERIFY(
        QTest::qWaitFor([&] { return s.service->status().kind == Kind::NeedsPassword; }, 30000));
    QVERIFY(!s.service->status().keyringAnswers);
    s.files.store->add(u"Made meanwhile"_s, s.files.clock->now() + 3600);
    s.service->providePassword(u"not the password"_s);
    QVERIFY(
        QTest::qWaitFor([&] { return s.service->status().kind == Kind::WrongCredentials; }, 30000));
    QVERIFY(s.service->status().needsUser());
    QVERIFY(s.local(u"Mine"_s));
    QVERIFY(s.local(u"Made meanwhile"_s));
    QVERIFY(s.service->account());

    s.service->providePassword(m_server->password());
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 30000));
    QVERIFY(s.phone.get(s.list, s.local(u"Made meanwhile"_s)->idText()).ok());
}

void CalDavSyncTest::keyringWithoutThePasswordKeepsTheOneGiven()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));

    // The next run finds a keyring that holds no password for the account: it says so, and
    // keeps the one the user gives.
    s.service.reset();
    auto *keyring = new MemoryKeeper;
    s.keeper.reset(keyring);
    s.service = s.makeService();
    s.service->start();
    QVERIFY(
        QTest::qWaitFor([&] { return s.service->status().kind == Kind::NeedsPassword; }, 30000));
    QVERIFY(s.service->status().keyringAnswers);
    s.service->providePassword(m_server->password());
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 30000));
    QCOMPARE(keyring->kept.values(), QStringList { m_server->password() });
}

QTEST_GUILESS_MAIN(CalDavSyncTest)
#include "tst_caldavsync.moc"
