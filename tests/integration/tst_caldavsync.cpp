/*
 * Integration tests that run the CalDAV sync service against a real local Radicale server, and
 * Xandikos for half of one data-driven test, with a phone client script playing the other device.
 * Each test builds a SyncSession: a store on a fake clock, a sync service with short debounce and
 * backoff, and a list the phone makes under a per-test id. The session connects through discovery
 * and then the chosen list, counting finished syncs from status changes so a test can wait for the
 * next one. A test changes one side, waits for a sync, and checks both the store and the phone's
 * JSON view of the task. initTestCase starts Radicale once, and init gives each test a fresh list
 * id and restarts the server if an earlier test left it stopped.
 */
#include "PhoneClient.h"
#include "RadicaleServer.h"
#include "XandikosServer.h"
#include "delivery/ReminderDelivery.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "sync/CalDavSyncService.h"
#include "sync/SyncNetwork.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"
#include "syncnet/KeychainPasswordKeeper.h"
#include "syncnet/NetworkMakers.h"
#include "time/Clock.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = SyncStatus::Kind;

namespace {

// Formats a time point as whole Unix seconds in decimal, the form these tests pass to the phone
// script's --due, --alarm and --acknowledged options.
QString utcText(TimePoint t)
{
    return QString::number(TimePoints::wholeUnixSecond(t));
}

// A keyring that answers and keeps what it is given, in memory.
class MemoryKeeper final : public PasswordKeeper
{
public:
    // Answers at once, not later: Done with the kept password, or NotFound with no value when the
    // account was never written or was removed. A stored empty password still counts as Done.
    void read(
        const QString &account, std::function<void(Outcome, std::optional<QString>)> done) override
    {
        if (kept.contains(account))
            return done(Outcome::Done, kept.value(account));
        done(Outcome::NotFound, std::nullopt);
    }
    // Overwrites any earlier password for the account and always reports Done, so a test can read
    // back exactly what the service stored.
    void write(
        const QString &account, const QString &password, std::function<void(Outcome)> done) override
    {
        kept.insert(account, password);
        done(Outcome::Done);
    }
    // Removing an account that holds nothing still reports Done.
    void remove(const QString &account, std::function<void(Outcome)> done) override
    {
        kept.remove(account);
        done(Outcome::Done);
    }

    // Account name to password; public so a test can check what the service wrote.
    QHash<QString, QString> kept;
};

// Tollo's store (on a fake clock that starts at the real time, so that the phone's
// LAST-MODIFIED and Tollo's change times compare), its sync service, and the phone, against one
// private Radicale.
struct SyncSession
{
    // Uses the server's account user as the phone's user too, so the phone's list lands in the
    // same calendar home the service discovers.
    explicit SyncSession(RadicaleServer &server, const QString &listId)
        : SyncSession(server.url(), server.user(), server.password(), server.user(), listId)
    { }

    // Any server: its address, the account, and the user name under which the phone's script
    // makes the list in the account's calendar home.
    SyncSession(const QUrl &url, const QString &user, const QString &password,
        const QString &phoneUser, const QString &listId)
        : serverUrl(url)
        , user(user)
        , phone(url, phoneUser, password)
        , files(SystemClock().now())
        , statePath(files.dir.path() + u"/state/Tollo/sync.json"_s)
    {
        // The list is made before the service exists, so connectAccount can look for this URL
        // among the discovered lists. An invalid URL means the phone could not make it, which
        // tests check with isValid.
        list = phone.makeList(u"Tasks "_s + listId, listId);
        service = makeService();
    }

    // Builds a service on the session's store, keeper, state file and fake clock, with a 100 ms
    // debounce, one 500 ms backoff step and a 10 s client timeout, so the tests' 30 s waits leave
    // a wide margin. Every service made here writes to the same statePath.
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
        // The lambda captures the new service's raw pointer rather than reading this->service,
        // which still holds the previous service until the caller's assignment completes. `last`
        // is a session field, so it carries across services made again.
        QObject::connect(
            made.get(), &SyncService::statusChanged, made.get(), [this, service = made.get()] {
                const Kind kind = service->status().kind;
                // A sync counts as ended only on a move out of Syncing: Syncing to Synced or
                // Syncing to Unreachable adds one each, while Synced followed by Synced adds
                // nothing.
                if (kind != Kind::Syncing && last == Kind::Syncing)
                    ++syncsEnded;
                last = kind;
            });
        return made;
    }

    // Connects as the settings window does: discovery, then the list.
    bool connectAccount(const QString &password)
    {
        // The spy exists before discover is called, so a listsFound signal emitted before wait()
        // starts is still caught.
        QSignalSpy found(service.get(), &SyncService::listsFound);
        service->discover(serverUrl, user, password, false);
        if (!found.wait(20000))
            return false;
        // The first argument of the first emission is the list of task lists the server offered.
        const auto lists = found.constFirst().constFirst().value<QList<SyncService::TaskList>>();
        for (const SyncService::TaskList &candidate : lists) {
            // Matched by exact URL against the list the phone made; any other list in the account
            // is skipped.
            if (candidate.url == list) {
                // The count is read before choose, so only a sync that ends after choosing
                // satisfies the wait.
                const int before = syncsEnded;
                service->choose(candidate);
                return QTest::qWaitFor([&] { return syncsEnded > before; }, 30000);
            }
        }
        // Discovery succeeded but did not offer the list, so the connection is reported as failed.
        qWarning("the list %s was not found", qPrintable(list.toString()));
        return false;
    }

    // Waits for the next sync to end (one the service starts on its own, or `syncNow`).
    bool nextSyncEnds(bool start = false)
    {
        // Read before syncNow so a sync that ends as soon as it is asked for is still counted.
        // Without `start`, this waits for the debounced sync a store change sets off; changes made
        // only on the phone need `start`, since nothing here notices them.
        const int before = syncsEnded;
        if (start)
            service->syncNow();
        return QTest::qWaitFor([&] { return syncsEnded > before; }, 30000);
    }

    // Returns the first reminder whose text matches exactly, or nothing; each test keeps its texts
    // unique so this acts as a lookup by name.
    std::optional<Reminder> local(const QString &text)
    {
        for (const Reminder &reminder : files.store->reminders()) {
            if (reminder.text() == text)
                return reminder;
        }
        return std::nullopt;
    }

    QUrl serverUrl;
    QString user;
    PhoneClient phone;
    // Declared before statePath, whose initializer reads files.dir, so the fixture's directory
    // exists first.
    StoreFixture files;
    QString statePath;
    QUrl list;
    // The system keychain by default; a test may swap in another keeper before making a new
    // service.
    std::unique_ptr<PasswordKeeper> keeper = std::make_unique<KeychainPasswordKeeper>();
    // Declared last, so the service is destroyed before the keeper, store fixture and phone it was
    // built from.
    std::unique_ptr<CalDavSyncService> service;
    // Only ever grows; waits compare it with a copy taken before the awaited sync.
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
    void editedHereUpdatesTheSameTask();
    void stoppedServerGetsTheChangesWhenBack();
    void wrongPasswordSaysSoAndLosesNothing();
    void keyringWithoutThePasswordKeepsTheOneGiven();
    void serverChangesLoseNothing_data();
    void serverChangesLoseNothing();
    void answeredHereIsAcknowledgedOnThePhone();
    void acknowledgedOnThePhoneIsNotMissedHere();
    void phonesRelativeAlarmFollowsItsTask();
    void seriesFinishedOnThePhoneDoesNotRing_data();
    void seriesFinishedOnThePhoneDoesNotRing();

private:
    // Started once for the whole run and shared by every test; a stopped server is started again
    // in init.
    std::unique_ptr<RadicaleServer> m_server;
    // Made only when a Xandikos row first runs, then reused by the following rows.
    std::unique_ptr<XandikosServer> m_xandikos;
    // Counts tests run, so each one gets a list id, and so a collection, no earlier test touched.
    int m_lists = 0;
    QString m_listId;
};

void CalDavSyncTest::initTestCase()
{
    // Installs the network makers before any service or client is made.
    SyncNetwork::use(networkMakers());
    // Skips the whole test case when Radicale cannot be run on this machine.
    if (const auto reason = RadicaleServer::unavailableReason())
        QSKIP(qPrintable(*reason));
    m_server = std::make_unique<RadicaleServer>();
    const auto failure = m_server->start();
    // start returns failure text, or no value when the server came up.
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void CalDavSyncTest::init()
{
    // A list of its own for each test.
    m_listId = u"list%1"_s.arg(++m_lists);
    // stoppedServerGetsTheChangesWhenBack stops the server and starts it again, so this only acts
    // if a test failed midway and left it down. start returns no value on success, hence the
    // negation.
    if (!m_server->isRunning())
        QVERIFY(!m_server->start());
}

// A phone task due three hours ahead arrives as a reminder whose id is derived from the phone's
// UID, and its notification is scheduled for the due second.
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

    // The change was made only on the server, so the sync must be asked for.
    QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const std::optional<Reminder> arrived = s.local(u"Call Bo"_s);
    QVERIFY(arrived);
    QCOMPARE(arrived->id(), TaskMapping::reminderIdFor(u"20261217T101500Z-1234@phone"_s));
    QCOMPARE(TimePoints::wholeUnixSecond(arrived->date()), TimePoints::wholeUnixSecond(due));
    // The pending notification for the reminder's request must trigger at the due time in whole
    // seconds.
    QCOMPARE(s.files.center.pending().value(arrived->requestId()).triggerUnixSecond,
        TimePoints::wholeUnixSecond(due));
}

// Reminders added, cancelled and cleared here are created and then removed on the phone, each by a
// sync the service starts on its own.
void CalDavSyncTest::madeCancelledAndClearedHereReachThePhone()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    // The extra 0.7 s makes the due time fractional, so the checks below confirm the phone gets
    // the whole second.
    const TimePoint due = s.files.clock->now() + 2 * 3600 + 0.7;
    s.files.store->add(u"Dentist"_s, due);
    // Due five seconds ahead, so the ten-second advance further down puts it in the past.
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
    // A reminder made here carries exactly one absolute DISPLAY alarm, set to its due time.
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
    // Moves the fake clock ten seconds, past Soon's due time, before sent reminders are cleared.
    s.files.advance(10);
    s.files.store->clearSent();
    QVERIFY(s.nextSyncEnds());
    QVERIFY(s.phone.get(s.list, soon.idText()).notFound());
}

// Different changes to one task on both sides before one sync merge by field: the phone's new
// summary and the snoozed time from here both survive.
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
    // Read after the snooze, so it holds the new time that both sides must end up with.
    const TimePoint snoozed = s.local(u"Water the plants"_s)->date();
    QVERIFY(s.nextSyncEnds(true));

    const std::optional<Reminder> here = s.local(u"Water the ferns"_s);
    QVERIFY(here);
    QCOMPARE(TimePoints::wholeUnixSecond(here->date()), TimePoints::wholeUnixSecond(snoozed));
    const QJsonObject there = s.phone.get(s.list, plants.idText()).json.toObject();
    QCOMPARE(there.value(u"summary"_s).toString(), u"Water the ferns"_s);
    QCOMPARE(qint64(there.value(u"due_epoch"_s).toDouble()), TimePoints::wholeUnixSecond(snoozed));
}

// Alerts ahead of the due time become relative alarms on the phone, and a phone's relative alarm
// becomes an alert here.
void CalDavSyncTest::alertsAheadTravelBothWays()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    // Made here with two alerts: each an alarm relative to the due time, beside Tollo's own.
    const TimePoint due = s.files.clock->now() + 3 * 3600;
    // Alerts of 900 and 86400 seconds before due, which the phone should see as -PT15M and -P1D.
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
    // The server's alarm order is not relied on; sorted, "-P1D" comes before "-PT15M".
    relative.sort();
    QCOMPARE(relative, QStringList({ u"-P1D"_s, u"-PT15M"_s }));
    // In the raw iCalendar text, RELATED=END ties the trigger to the task's due time rather than
    // its start.
    QVERIFY2(task.value(u"ics"_s).toString().contains(u"TRIGGER;RELATED=END:-PT15M"_s),
        qPrintable(task.value(u"ics"_s).toString()));

    // A phone's task reminding at its due time and an hour before: one reminder, one alert, with
    // a request of its own.
    const TimePoint phoneDue = s.files.clock->now() + 5 * 3600;
    // The phone's absolute alarm at the due time matches the reminder's own time, so only the
    // one-hour relative alarm becomes an alert.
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
    // Two reminders in all, the plumber and the train, so the phone's two alarms did not become
    // two reminders.
    QCOMPARE(s.files.store->reminders().size(), 2);
    // The alert has its own request, due 3600 seconds before the train's due time.
    QCOMPARE(s.files.center.pending().value(train->alertRequestId(3600)).triggerUnixSecond,
        TimePoints::wholeUnixSecond(phoneDue) - 3600);
}

// When one side deletes a task and the other edits it before the same sync, the edit wins in both
// directions and the task is kept on both sides.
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

// An edit made here rewrites the same server resource and keeps the properties the phone wrote
// that the reminder does not hold.
void CalDavSyncTest::editedHereUpdatesTheSameTask()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    const QString uid = u"20261217T101500Z-edit@phone"_s;
    QVERIFY(s.phone
                .put(s.list, uid, u"Book the train"_s,
                    { u"--due"_s, utcText(s.files.clock->now() + 3 * 3600), u"--extra"_s,
                        u"DESCRIPTION:Window seat"_s })
                .ok());
    QVERIFY(s.nextSyncEnds(true));
    const Reminder arrived = *s.local(u"Book the train"_s);
    // The resource path is kept to show the later upload replaced this resource instead of
    // creating another.
    const QString href = s.phone.get(s.list, uid).json[u"href"_s].toString();

    // Edited in the window: new text and time, same reminder.
    const TimePoint moved = s.files.clock->now() + 5 * 3600;
    QVERIFY(s.files.store->edit(arrived.id(), u"Book the night train"_s, moved));
    QVERIFY(s.nextSyncEnds());

    // The same resource, updated; what the phone wrote beside the fields Tollo owns stays.
    const QJsonArray tasks = s.phone.list(s.list).json.toArray();
    // One task only: the edit did not leave a second copy on the server.
    QCOMPARE(tasks.size(), 1);
    const QJsonObject there = tasks.at(0).toObject();
    QCOMPARE(there.value(u"href"_s).toString(), href);
    QCOMPARE(there.value(u"uid"_s).toString(), uid);
    QCOMPARE(there.value(u"summary"_s).toString(), u"Book the night train"_s);
    QCOMPARE(qint64(there.value(u"due_epoch"_s).toDouble()), TimePoints::wholeUnixSecond(moved));
    // The DESCRIPTION the phone added through --extra is still in the uploaded iCalendar.
    QVERIFY2(there.value(u"ics"_s).toString().contains(u"DESCRIPTION:Window seat"_s),
        qPrintable(there.value(u"ics"_s).toString()));
    // Still one reminder here: the edit did not come back as a new one.
    QCOMPARE(s.files.store->reminders().size(), 1);
}

void CalDavSyncTest::stoppedServerGetsTheChangesWhenBack()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    // Stopped before the change, so the debounced sync that follows finds no server.
    m_server->stop();
    s.files.store->add(u"Made while the server was down"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    // An unreachable server is reported with a retry time rather than as a failure that needs the
    // user.
    QCOMPARE(s.service->status().kind, Kind::Unreachable);
    QVERIFY(s.service->status().retryAt);
    const Reminder made = *s.local(u"Made while the server was down"_s);

    // start returns no value on success.
    QVERIFY(!m_server->start());
    // The retry comes on its own.
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 30000));
    QVERIFY(s.phone.get(s.list, made.idText()).ok());
}

// A refused password is reported as wrong credentials, while reminders and the account stay as
// they were and go up once the right password is given.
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
    // keyringAnswers is false: the keychain gave no answer at all, unlike the NotFound case in the
    // next test.
    QVERIFY(!s.service->status().keyringAnswers);
    // Added while the service waits for a password, so it must be uploaded once the right one
    // arrives.
    s.files.store->add(u"Made meanwhile"_s, s.files.clock->now() + 3600);
    s.service->providePassword(u"not the password"_s);
    QVERIFY(
        QTest::qWaitFor([&] { return s.service->status().kind == Kind::WrongCredentials; }, 30000));
    QVERIFY(s.service->status().needsUser());
    QVERIFY(s.local(u"Mine"_s));
    QVERIFY(s.local(u"Made meanwhile"_s));
    // The account is still set after the refusal, so giving the right password needs no new
    // discovery.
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
    // The previous service was destroyed just above, before the keeper it was made with is
    // replaced.
    auto *keyring = new MemoryKeeper;
    // The session owns the keeper; the raw pointer stays valid to read what it kept.
    s.keeper.reset(keyring);
    s.service = s.makeService();
    s.service->start();
    QVERIFY(
        QTest::qWaitFor([&] { return s.service->status().kind == Kind::NeedsPassword; }, 30000));
    // keyringAnswers is true: the keyring replied, only without a password for the account.
    QVERIFY(s.service->status().keyringAnswers);
    s.service->providePassword(m_server->password());
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 30000));
    // Exactly one entry, holding the password the user gave.
    QCOMPARE(keyring->kept.values(), QStringList { m_server->password() });
}

namespace {

// Four ways the list's storage can change behind the service: every task deleted through the
// phone, the folder removed and the list made again at the same URL, the folder replaced by an
// older copy, or the folder renamed so the list URL no longer exists.
enum class ServerChange { Emptied, MadeAgain, RestoredFromBackup, Moved };

// Copies with cp -a, keeping attributes; true only when cp exits with status 0, so a cp that
// cannot start also yields false.
bool copyFolder(const QString &from, const QString &to)
{
    return QProcess::execute(u"cp"_s, { u"-a"_s, from, to }) == 0;
}

} // namespace

// Each change runs against Radicale and against Xandikos. Moved expects 0 re-sent, but its row
// returns before sentAgain and listWasEmpty are compared.
void CalDavSyncTest::serverChangesLoseNothing_data()
{
    QTest::addColumn<bool>("xandikos");
    QTest::addColumn<ServerChange>("change");
    // The two reminders made after the backup, or all five, are gone from the server.
    QTest::addColumn<int>("sentAgain");
    QTest::addColumn<bool>("listWasEmpty");
    for (const bool xandikos : { false, true }) {
        const char *server = xandikos ? "Xandikos" : "Radicale";
        QTest::addRow("%s: every task deleted", server)
            << xandikos << ServerChange::Emptied << 5 << true;
        QTest::addRow("%s: the list deleted and made again empty", server)
            << xandikos << ServerChange::MadeAgain << 5 << true;
        // Xandikos answers the token it no longer knows with 500.
        QTest::addRow("%s: restored from a backup older than two reminders", server)
            << xandikos << ServerChange::RestoredFromBackup << 2 << false;
        QTest::addRow("%s: the list moved elsewhere", server)
            << xandikos << ServerChange::Moved << 0 << false;
    }
}

// After three reminders are synced, a backup is taken, then one is snoozed and two more are added;
// the server's copy is changed, and one sync must lose nothing here and, unless the list moved,
// put all five back there.
void CalDavSyncTest::serverChangesLoseNothing()
{
    QFETCH(bool, xandikos);
    QFETCH(ServerChange, change);
    QFETCH(int, sentAgain);
    QFETCH(bool, listWasEmpty);
    std::unique_ptr<SyncSession> session;
    QString folder;
    // Xandikos rows skip when the server cannot run, and start it on first use.
    if (xandikos) {
        if (const auto reason = XandikosServer::unavailableReason())
            QSKIP(qPrintable(*reason));
        if (!m_xandikos) {
            m_xandikos = std::make_unique<XandikosServer>();
            const auto failure = m_xandikos->start();
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        }
        session = std::make_unique<SyncSession>(m_xandikos->url(), m_xandikos->user(),
            m_xandikos->password(), m_xandikos->phoneUser(), m_listId);
        // The list's folder on disk, so the test can change the server's files directly without
        // going through CalDAV.
        folder = m_xandikos->homeDir() + u'/' + m_listId;
    } else {
        session = std::make_unique<SyncSession>(*m_server, m_listId);
        folder
            = m_server->storageDir() + u"/collection-root/"_s + m_server->user() + u'/' + m_listId;
    }
    SyncSession &s = *session;
    QVERIFY(s.list.isValid());
    QVERIFY(s.connectAccount(xandikos ? m_xandikos->password() : m_server->password()));
    // Confirms the folder path matches where the server really keeps the list before the test
    // changes it.
    QVERIFY(QFileInfo(folder).isDir());
    const TimePoint now = s.files.clock->now();
    for (int i = 1; i <= 3; ++i)
        s.files.store->add(u"Reminder %1"_s.arg(i), now + i * 3600);
    QVERIFY(s.nextSyncEnds());
    QTemporaryDir backups;
    const QString backup = backups.filePath(u"list"_s);
    // Taken after the first sync, so the backup holds reminders 1 to 3 with Reminder 1 at its
    // first time.
    QVERIFY(copyFolder(folder, backup));
    // Snoozed after the backup: the backup holds the older copy.
    s.files.advance(60);
    s.files.store->snooze(s.local(u"Reminder 1"_s)->idText());
    const TimePoint snoozed = s.local(u"Reminder 1"_s)->date();
    for (int i = 4; i <= 5; ++i)
        s.files.store->add(u"Reminder %1"_s.arg(i), now + i * 3600);
    QVERIFY(s.nextSyncEnds());
    QCOMPARE(s.phone.list(s.list).json.toArray().size(), 5);

    switch (change) {
    case ServerChange::Emptied: {
        const QJsonArray tasks = s.phone.list(s.list).json.toArray();
        for (const QJsonValue &task : tasks)
            QVERIFY(s.phone.remove(s.list, task[u"uid"_s].toString()).ok());
        break;
    }
    case ServerChange::MadeAgain:
        QVERIFY(QDir(folder).removeRecursively());
        // Made again under the same name and id, the list must come back at the same URL the
        // service already uses.
        QCOMPARE(s.phone.makeList(u"Tasks "_s + m_listId, m_listId), s.list);
        break;
    case ServerChange::RestoredFromBackup:
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(copyFolder(backup, folder));
        break;
    case ServerChange::Moved:
        QVERIFY(QDir().rename(folder, folder + u"-moved"_s));
        break;
    }
    // A single requested sync must deal with whichever change was made.
    QVERIFY(s.nextSyncEnds(true));

    for (int i = 1; i <= 5; ++i)
        QVERIFY2(s.local(u"Reminder %1"_s.arg(i)), qPrintable(QString::number(i)));
    // Five pending notifications, one per reminder: none were dropped or duplicated.
    QCOMPARE(s.files.center.pending().size(), 5);
    // The snoozed time survives; in the restore case the backup's older copy of Reminder 1 did not
    // win.
    QCOMPARE(s.local(u"Reminder 1"_s)->date(), snoozed);
    const SyncStatus status = s.service->status();
    // With the URL gone, the sync fails with ListGone; the local reminders were already checked
    // above.
    if (change == ServerChange::Moved) {
        QCOMPARE(status.kind, Kind::Failed);
        QCOMPARE(status.cause, SyncStatus::Cause::ListGone);
        return;
    }
    QCOMPARE(status.kind, Kind::Synced);
    QCOMPARE(status.sentAgain, sentAgain);
    QCOMPARE(status.listWasEmpty, listWasEmpty);
    // Every reminder is on the server again with its text and its current local due time.
    for (int i = 1; i <= 5; ++i) {
        const PhoneClient::Reply there
            = s.phone.get(s.list, s.local(u"Reminder %1"_s.arg(i))->idText());
        QVERIFY2(there.ok(), qPrintable(there.error));
        QCOMPARE(there.json[u"summary"_s].toString(), u"Reminder %1"_s.arg(i));
        QCOMPARE(qint64(there.json[u"due_epoch"_s].toDouble()),
            TimePoints::wholeUnixSecond(s.local(u"Reminder %1"_s.arg(i))->date()));
    }
    // Settled: the next sync finds both sides agreeing and says the usual.
    QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    QCOMPARE(s.service->status().sentAgain, 0);
    QCOMPARE(s.phone.list(s.list).json.toArray().size(), 5);
}

// Closing a reminder's notification here records an acknowledged time on the phone's alarm, and a
// later snooze moves the task and its alarm.
void CalDavSyncTest::answeredHereIsAcknowledgedOnThePhone()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    const TimePoint due = s.files.clock->now() + 60;
    s.files.store->add(u"Stretch"_s, due);
    QVERIFY(s.nextSyncEnds());
    const Reminder made = *s.local(u"Stretch"_s);

    // Its time comes, and its notification is closed 20 s later.
    s.files.advance(80);
    const TimePoint closed = s.files.clock->now();
    s.files.store->acknowledge(made.idText());
    QVERIFY(s.nextSyncEnds());
    QJsonObject task = s.phone.get(s.list, made.idText()).json.toObject();
    QJsonArray alarms = task.value(u"alarms"_s).toArray();
    QCOMPARE(alarms.size(), 1);
    // The alarm keeps its original trigger; only the acknowledged time is added.
    QCOMPARE(qint64(alarms.at(0)[u"trigger_epoch"_s].toDouble()), TimePoints::wholeUnixSecond(due));
    QCOMPARE(qint64(alarms.at(0)[u"acknowledged_epoch"_s].toDouble()),
        TimePoints::wholeUnixSecond(closed));

    // A later snooze moves the task and its alarm; the alarm, acknowledged at the snooze, rings
    // again on the phone at the new time.
    s.files.advance(30);
    const TimePoint snoozedAt = s.files.clock->now();
    s.files.store->snooze(made.idText());
    QVERIFY(s.nextSyncEnds());
    task = s.phone.get(s.list, made.idText()).json.toObject();
    alarms = task.value(u"alarms"_s).toArray();
    // The phone's expected time: the moment of the snooze plus the store's snooze delay, in whole
    // seconds.
    const qint64 snoozed = TimePoints::wholeUnixSecond(snoozedAt + ReminderStore::snoozeDelay);
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), snoozed);
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(qint64(alarms.at(0)[u"trigger_epoch"_s].toDouble()), snoozed);
    QCOMPARE(qint64(alarms.at(0)[u"acknowledged_epoch"_s].toDouble()),
        TimePoints::wholeUnixSecond(snoozedAt));
}

// A phone alarm acknowledged while Tollo was closed marks the reminder acknowledged here, so the
// startup check for missed reminders skips it.
void CalDavSyncTest::acknowledgedOnThePhoneIsNotMissedHere()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    const TimePoint due = s.files.clock->now() + 120;
    const QString uid = u"ack-1@phone"_s;
    QVERIFY(s.phone
                .put(s.list, uid, u"Call Bo"_s,
                    { u"--due"_s, utcText(due), u"--alarm"_s, utcText(due) })
                .ok());
    QVERIFY(s.nextSyncEnds(true));
    QVERIFY(s.local(u"Call Bo"_s));

    // While Tollo is closed its time comes, and the phone's alarm is answered.
    QVERIFY(s.phone.modify(s.list, uid, { u"--acknowledged"_s, utcText(due + 10) }).ok());
    // Three hundred seconds puts the clock 180 s past due before the sync.
    s.files.advance(300);
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> here = s.local(u"Call Bo"_s);
    QVERIFY(here);
    // The due time is unchanged: acknowledging does not move the reminder.
    QCOMPARE(TimePoints::wholeUnixSecond(here->date()), TimePoints::wholeUnixSecond(due));
    QVERIFY(here->isAcknowledged());
    // The catch-up at Tollo's start leaves it alone.
    DeliveryJournal::Contents journal;
    // The journal window starts an hour before due, so the reminder's time falls inside it and
    // would count as missed if it were not acknowledged.
    journal.sinceUnixSeconds = TimePoints::toUnixSeconds(due) - 3600;
    QCOMPARE(ReminderDelivery::missed(s.files.store->reminders(), journal,
                 TimePoints::toUnixSeconds(s.files.clock->now())),
        ReminderList());
}

// A phone task with only a relative alarm arrives as a reminder at the alarm time, and moving it
// here moves the task's due time and keeps the alarm relative.
void CalDavSyncTest::phonesRelativeAlarmFollowsItsTask()
{
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    const TimePoint due = s.files.clock->now() + 3 * 3600;
    const QString uid = u"relative-1@phone"_s;
    QVERIFY(s.phone
                .put(s.list, uid, u"Feed the cat"_s,
                    { u"--due"_s, utcText(due), u"--relative-alarm=-PT5M"_s })
                .ok());
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> arrived = s.local(u"Feed the cat"_s);
    QVERIFY(arrived);
    // With -PT5M, the reminder is set 300 seconds before the task's due time.
    QCOMPARE(TimePoints::wholeUnixSecond(arrived->date()), TimePoints::wholeUnixSecond(due) - 300);

    // Moved here: the task's due time moves, and the phone's alarm stays five minutes before it.
    s.files.store->snooze(arrived->idText());
    const qint64 snoozed = TimePoints::wholeUnixSecond(s.local(u"Feed the cat"_s)->date());
    QVERIFY(s.nextSyncEnds());
    const QJsonObject task = s.phone.get(s.list, uid).json.toObject();
    // The task's due time is set 300 s after the snoozed reminder, so the unchanged relative alarm
    // still rings at the snoozed time.
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), snoozed + 300);
    const QJsonArray alarms = task.value(u"alarms"_s).toArray();
    QCOMPARE(alarms.size(), 1);
    QVERIFY(!alarms.at(0)[u"absolute"_s].toBool());
    QCOMPARE(alarms.at(0)[u"trigger"_s].toString(), u"-PT5M"_s);
}

// Two ways the phone can finish one occurrence of a daily task.
void CalDavSyncTest::seriesFinishedOnThePhoneDoesNotRing_data()
{
    QTest::addColumn<bool>("override");
    QTest::newRow("an override of the occurrence, completed") << true;
    QTest::newRow("the due time moved on to the next occurrence") << false;
}

// Finishing the first occurrence on the phone moves the reminder to the next day, withdraws the
// first notification and splits nothing on either side.
void CalDavSyncTest::seriesFinishedOnThePhoneDoesNotRing()
{
    QFETCH(bool, override);
    SyncSession s(*m_server, m_listId);
    QVERIFY(s.connectAccount(m_server->password()));
    // Daily, at a whole hour at least an hour ahead, in UTC.
    const qint64 first = (TimePoints::wholeUnixSecond(s.files.clock->now()) / 3600 + 2) * 3600;
    const QString uid = u"daily-1@phone"_s;
    QVERIFY(s.phone
                .put(s.list, uid, u"Pills"_s,
                    { u"--due"_s, QString::number(first), u"--rrule"_s, u"FREQ=DAILY"_s })
                .ok());
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> series = s.local(u"Pills"_s);
    QVERIFY(series && series->repeats());
    QCOMPARE(TimePoints::wholeUnixSecond(series->date()), first);
    // Kept to confirm that this notification request is withdrawn after the occurrence is done.
    const QString firstRequest = series->requestId();
    QVERIFY(s.files.center.pending().contains(firstRequest));

    // Done on the phone before its time.
    const PhoneClient::Reply done = override
        ? s.phone.run({ u"complete-occurrence"_s, s.list.toString(), u"--uid"_s, uid,
            u"--recurrence-id"_s, QString::number(first) })
        : s.phone.modify(s.list, uid, { u"--due"_s, QString::number(first + 86400) });
    QVERIFY2(done.ok(), qPrintable(done.error));
    QVERIFY(s.nextSyncEnds(true));

    const std::optional<Reminder> here = s.local(u"Pills"_s);
    QVERIFY(here);
    // Either way the reminder now stands at the next occurrence, 86400 seconds later.
    QCOMPARE(TimePoints::wholeUnixSecond(here->date()), first + 86400);
    QVERIFY(s.files.center.pending().contains(here->requestId()));
    QVERIFY(!s.files.center.pending().contains(firstRequest));
    // One reminder here and one task there: the completed occurrence did not become a task or
    // reminder of its own.
    QCOMPARE(s.files.store->reminders().size(), 1);
    QCOMPARE(s.phone.list(s.list).json.toArray().size(), 1);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(CalDavSyncTest)
#include "tst_caldavsync.moc"
