/*
 * Runs sync scenarios against every private server by name, with one data row per server. Each
 * scenario sets up a ServerSyncSession on a list of its own, acts on Tollo's store and on the
 * phone, waits for syncs to end, and compares both sides. Servers are made and started on first
 * use, kept across rows and tests, and dropped only at cleanupTestCase. All traffic goes through
 * ObservedClient, whose shared watch is reset before every test so that one scenario's cut or
 * counters never reach the next.
 */
#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/ObservedClient.h"
#include "integration/servers/ServerSyncSession.h"
#include "store/ReminderStore.h"
#include "sync/SyncNetwork.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = SyncStatus::Kind;

namespace {

// Whole Unix seconds: due times are added with fractions (such as +0.7), and every comparison is
// made at the whole second.
qint64 seconds(TimePoint t)
{
    return TimePoints::wholeUnixSecond(t);
}

} // namespace

// The row's server, started on first use; the row is skipped where the machine cannot host it.
#define ROW_SERVER(variable)                                                                       \
    QFETCH(QString, serverName);                                                                   \
    if (const auto reason = CalDavTestServer::unavailableReason(serverName))                       \
        QSKIP(qPrintable(*reason));                                                                \
    CalDavTestServer *variable = startedServer(serverName);                                        \
    QVERIFY(variable)

// One table of sync scenarios, each run against every private server this machine can host.
class ServerScenariosTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void discoveryOffersTheTaskListsAndMakesOne_data();
    void discoveryOffersTheTaskListsAndMakesOne();
    void phoneTaskArrivesAndTolloTaskReachesThePhone_data() { serverRows(); }
    void phoneTaskArrivesAndTolloTaskReachesThePhone();
    void editsOnBothSidesMeet_data() { serverRows(); }
    void editsOnBothSidesMeet();
    void cancelledAndClearedHereGoThere_data() { serverRows(); }
    void cancelledAndClearedHereGoThere();
    void repeatingReminderTravelsBothWays_data() { serverRows(); }
    void repeatingReminderTravelsBothWays();
    void keptWhileTheServerIsDownArrivesWhenBack_data() { serverRows(); }
    void keptWhileTheServerIsDownArrivesWhenBack();
    void pushCutShortDoublesNothing_data() { serverRows(); }
    void pushCutShortDoublesNothing();
    void foreignTaskKeepsWhatTolloDoesNotKnow_data() { serverRows(); }
    void foreignTaskKeepsWhatTolloDoesNotKnow();
    void disconnectLeavesBothSidesAsTheyAre_data() { serverRows(); }
    void disconnectLeavesBothSidesAsTheyAre();
    void peerTaskReadAndKept_data();
    void peerTaskReadAndKept();

private:
    void serverRows();
    /// The server called `name`, started on first use (nothing where it does not start).
    CalDavTestServer *startedServer(const QString &name);
    QString nextListId() { return u"list%1"_s.arg(++m_lists); }

    // Keyed by server name. The map holds each server across all rows and tests, so it is made and
    // started once. Clearing the map in cleanupTestCase destroys the servers.
    QMap<QString, std::shared_ptr<CalDavTestServer>> m_servers;
    // Numbers the list ids, so no two scenarios on one server ever share a list.
    int m_lists = 0;
};

void ServerScenariosTest::initTestCase()
{
    // Every client request goes through ObservedClient, which lets a scenario count requests or
    // cut a push short.
    SyncNetwork::use(ObservedClient::makers());
}

void ServerScenariosTest::cleanupTestCase()
{
    m_servers.clear();
}

void ServerScenariosTest::init()
{
    // Resets the shared watch, so a cut set by one test (cutAfterPuts and its callback) cannot
    // fire in a later one.
    ObservedClient::watch = {};
}

void ServerScenariosTest::serverRows()
{
    QTest::addColumn<QString>("serverName");
    for (const QString &name : CalDavTestServer::names())
        QTest::newRow(qPrintable(name)) << name;
}

CalDavTestServer *ServerScenariosTest::startedServer(const QString &name)
{
    // operator[] inserts an empty pointer for a new name, which the next line fills.
    auto &kept = m_servers[name];
    if (!kept)
        kept = CalDavTestServer::make(name);
    // start() is called on every use, not only the first, so a row still gets a running server
    // after one that called stop(). A server that fails to start yields nullptr, and ROW_SERVER
    // fails the row on it.
    if (const auto failure = kept->start()) {
        qWarning("%s", qPrintable(*failure));
        return nullptr;
    }
    return kept.get();
}

void ServerScenariosTest::discoveryOffersTheTaskListsAndMakesOne_data()
{
    QTest::addColumn<QString>("serverName");
    // Xandikos keeps no component set asked for at MKCALENDAR: every calendar there says it takes
    // events, tasks, journals and free-busy, so the picker offers a calendar of events too (a
    // task put there is kept like any other).
    QTest::addColumn<bool>("eventsOffered");
    // The rows are named here, not taken from names(), because each server needs its own expected
    // answer.
    QTest::newRow("radicale") << u"radicale"_s << false;
    QTest::newRow("xandikos") << u"xandikos"_s << true;
    QTest::newRow("cyrus") << u"cyrus"_s << false;
}

void ServerScenariosTest::discoveryOffersTheTaskListsAndMakesOne()
{
    QFETCH(bool, eventsOffered);
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.list.isValid());
    // A calendar of events beside it, which the picker leaves out.
    const QString events = u"events-"_s + nextListId();
    // The phone makes a list of events only. The picker must leave it out, except on Xandikos,
    // which ignores the component set.
    QVERIFY(
        s.phone
            .run({ u"make-list"_s, u"Events"_s, u"--id"_s, events, u"--components"_s, u"VEVENT"_s })
            .ok());

    // The spy is made before discover() is called, so a listsFound sent quickly is still caught.
    QSignalSpy found(s.service.get(), &SyncService::listsFound);
    s.service->discover(server->url(), server->user(), server->password(), false);
    QVERIFY(found.wait(30000));
    // The first emission's first argument carries the offered task lists.
    const auto lists = found.constFirst().constFirst().value<QList<SyncService::TaskList>>();
    QStringList names;
    bool ours = false;
    bool eventsThere = false;
    for (const SyncService::TaskList &candidate : lists) {
        names << candidate.name;
        // StripTrailingSlash lets the offered URL match the session's list whether or not either
        // one ends in a slash.
        ours = ours || candidate.url.matches(s.list, QUrl::StripTrailingSlash);
        eventsThere = eventsThere || candidate.url.path().contains(events);
    }
    QVERIFY2(ours, qPrintable(names.join(u", "_s)));
    QCOMPARE(eventsThere, eventsOffered);
    // section(u'/', -2, -2) takes the segment before the trailing slash. For example, a path
    // ending "/list3/" gives "list3", and the expected display name is then "Tasks list3".
    QVERIFY(names.contains(u"Tasks "_s + s.list.path().section(u'/', -2, -2)));

    // A list made from the picker is a task list the phone can use.
    QSignalSpy changed(s.service.get(), &SyncService::accountChanged);
    s.service->createList(u"Made by Tollo"_s);
    // createList works asynchronously. The account appears first, and the sync on the new list
    // ends later, so both are waited for in turn.
    QVERIFY(QTest::qWaitFor([&] { return s.service->account().has_value(); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 60000));
    const SyncService::Account account = *s.service->account();
    QCOMPARE(account.list.name, u"Made by Tollo"_s);
    s.files.store->add(u"In the new list"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    // The new list's URL comes from the account, because the created list is not s.list.
    const PhoneClient::Reply there
        = s.phone.get(account.list.url, s.local(u"In the new list"_s)->idText());
    QVERIFY2(there.ok(), qPrintable(there.error));
}

void ServerScenariosTest::phoneTaskArrivesAndTolloTaskReachesThePhone()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    const TimePoint phoneDue = s.files.clock->now() + 3 * 3600;
    // The list id is put into the uid, so rows on the same server never reuse a uid.
    const QString uid = u"20261217T101500Z-%1@phone"_s.arg(s.list.path().section(u'/', -2, -2));
    QVERIFY(
        s.phone.put(s.list, uid, u"Call Bo"_s, { u"--due"_s, QString::number(seconds(phoneDue)) })
            .ok());
    // The 0.7 fraction checks that the due time and the alarm written to the server are cut to the
    // whole second, the same one the store reports.
    const TimePoint due = s.files.clock->now() + 2 * 3600 + 0.7;
    s.files.store->add(u"Dentist"_s, due);

    QVERIFY(s.nextSyncEnds());
    // The sync that just ended may not have brought the phone's task. In that case one more sync,
    // started now, must bring it.
    if (!s.local(u"Call Bo"_s))
        QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const std::optional<Reminder> arrived = s.local(u"Call Bo"_s);
    QVERIFY(arrived);
    // The reminder's id is derived from the foreign uid, so the same task always maps to the same
    // reminder.
    QCOMPARE(arrived->id(), TaskMapping::reminderIdFor(uid));
    QCOMPARE(seconds(arrived->date()), seconds(phoneDue));
    // The notification scheduled for the arrived reminder fires at the phone's due second.
    QCOMPARE(
        s.files.center.pending().value(arrived->requestId()).triggerUnixSecond, seconds(phoneDue));

    const PhoneClient::Reply there = s.phone.get(s.list, s.local(u"Dentist"_s)->idText());
    QVERIFY2(there.ok(), qPrintable(there.error));
    const QJsonObject task = there.json.toObject();
    QCOMPARE(task.value(u"summary"_s).toString(), u"Dentist"_s);
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), seconds(due));
    const QJsonArray alarms = task.value(u"alarms"_s).toArray();
    // Tollo writes exactly one DISPLAY alarm, and it fires at the due time itself.
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.at(0)[u"action"_s].toString(), u"DISPLAY"_s);
    QCOMPARE(qint64(alarms.at(0)[u"trigger_epoch"_s].toDouble()), seconds(due));
}

void ServerScenariosTest::editsOnBothSidesMeet()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    s.files.store->add(u"Water the plants"_s, s.files.clock->now() + 3600);
    const QString uid = u"moved-%1@phone"_s.arg(s.list.path().section(u'/', -2, -2));
    QVERIFY(s.phone
                .put(s.list, uid, u"Moved there"_s,
                    { u"--due"_s, QString::number(seconds(s.files.clock->now() + 7200)) })
                .ok());
    QVERIFY(s.nextSyncEnds());
    if (!s.local(u"Moved there"_s))
        QVERIFY(s.nextSyncEnds(true));
    const Reminder plants = *s.local(u"Water the plants"_s);

    // The phone renames one that is snoozed here, and moves its own.
    const TimePoint moved = s.files.clock->now() + 5 * 3600;
    // Both edits touch the same task before one sync: the rename on the phone and the snooze here.
    // The result must keep the phone's text and this side's time, and both sides must end up
    // agreeing.
    QVERIFY(s.phone.modify(s.list, plants.idText(), { u"--summary"_s, u"Water the ferns"_s }).ok());
    QVERIFY(s.phone.modify(s.list, uid, { u"--due"_s, QString::number(seconds(moved)) }).ok());
    s.files.store->snooze(plants.idText());
    const TimePoint snoozed = s.local(u"Water the plants"_s)->date();
    QVERIFY(s.nextSyncEnds(true));

    const std::optional<Reminder> here = s.local(u"Water the ferns"_s);
    QVERIFY(here);
    QCOMPARE(seconds(here->date()), seconds(snoozed));
    QCOMPARE(seconds(s.local(u"Moved there"_s)->date()), seconds(moved));
    const QJsonObject there = s.phone.get(s.list, plants.idText()).json.toObject();
    QCOMPARE(there.value(u"summary"_s).toString(), u"Water the ferns"_s);
    QCOMPARE(qint64(there.value(u"due_epoch"_s).toDouble()), seconds(snoozed));
}

void ServerScenariosTest::cancelledAndClearedHereGoThere()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    s.files.store->add(u"Dentist"_s, s.files.clock->now() + 3600);
    // Due in 5 seconds. After advance(10) it has passed and clearSent clears it, so it must also
    // leave the server.
    s.files.store->add(u"Soon"_s, s.files.clock->now() + 5);
    s.files.store->add(u"Deleted there"_s, s.files.clock->now() + 7200);
    QVERIFY(s.nextSyncEnds());
    const Reminder dentist = *s.local(u"Dentist"_s);
    const Reminder soon = *s.local(u"Soon"_s);
    const Reminder gone = *s.local(u"Deleted there"_s);
    QVERIFY(s.phone.get(s.list, soon.idText()).ok());

    s.files.store->remove(dentist);
    s.files.advance(10);
    s.files.store->clearSent();
    // Deleted on the phone only. The sync must remove the local reminder and withdraw its pending
    // notification.
    QVERIFY(s.phone.remove(s.list, gone.idText()).ok());
    QVERIFY(s.nextSyncEnds(true));
    QVERIFY(s.phone.get(s.list, dentist.idText()).notFound());
    QVERIFY(s.phone.get(s.list, soon.idText()).notFound());
    QVERIFY(!s.local(u"Deleted there"_s));
    QVERIFY(!s.files.center.pending().contains(gone.requestId()));
    const PhoneClient::Reply all = s.phone.list(s.list);
    QVERIFY2(all.ok(), qPrintable(all.error));
    // All three tasks are gone from the server: one cancelled here, one cleared here, one deleted
    // there.
    QCOMPARE(all.json.toArray().size(), 0);
}

void ServerScenariosTest::repeatingReminderTravelsBothWays()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    const TimePoint start = s.files.clock->now() + 3600;
    // A repeating reminder with a time zone. The server must receive the rule unchanged and the
    // first due second.
    s.files.store->add(u"Stretch"_s, start, u"FREQ=DAILY"_s, "Europe/Berlin");
    const QString uid = u"weekly-%1@phone"_s.arg(s.list.path().section(u'/', -2, -2));
    QVERIFY(s.phone
                .put(s.list, uid, u"Bins out"_s,
                    { u"--due"_s, QString::number(seconds(start + 7200)), u"--rrule"_s,
                        u"FREQ=WEEKLY;BYDAY=MO"_s })
                .ok());
    QVERIFY(s.nextSyncEnds());
    if (!s.local(u"Bins out"_s))
        QVERIFY(s.nextSyncEnds(true));

    const QJsonObject there = s.phone.get(s.list, s.local(u"Stretch"_s)->idText()).json.toObject();
    QCOMPARE(there.value(u"rrule"_s).toString(), u"FREQ=DAILY"_s);
    QCOMPARE(qint64(there.value(u"due_epoch"_s).toDouble()), seconds(start));
    const std::optional<Reminder> bins = s.local(u"Bins out"_s);
    QVERIFY(bins);
    QVERIFY(bins->repeats());
    // canonicalRepeat brings both rules to one form, so a rule the server or the mapping has
    // rewritten still compares equal.
    QCOMPARE(TaskMapping::canonicalRepeat(bins->repeat()),
        TaskMapping::canonicalRepeat(u"FREQ=WEEKLY;BYDAY=MO"_s));
}

void ServerScenariosTest::keptWhileTheServerIsDownArrivesWhenBack()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    // The server is stopped before the add, so the sync the add sets off fails as Unreachable and
    // sets a retry time.
    server->stop();
    s.files.store->add(u"Made while the server was down"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    QCOMPARE(s.service->status().kind, Kind::Unreachable);
    QVERIFY(s.service->status().retryAt);
    const Reminder made = *s.local(u"Made while the server was down"_s);

    const auto failure = server->start();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    // The retry comes on its own.
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Synced; }, 60000));
    QVERIFY(s.phone.get(s.list, made.idText()).ok());
    // The retry pushes the reminder once and does not add a second local copy.
    QCOMPARE(s.localCount(u"Made while the server was down"_s), 1);
}

void ServerScenariosTest::pushCutShortDoublesNothing()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    QStringList texts;
    for (int i = 0; i < 6; ++i) {
        texts << u"Pushed %1"_s.arg(i);
        s.files.store->add(texts.last(), s.files.clock->now() + 3600 + i);
    }
    // The server takes three PUTs; Tollo hears none of their answers.
    bool cut = false;
    // After the third PUT reaches the server, the watch calls cut, which destroys the service in
    // the middle of its push. The server then holds three tasks whose answers Tollo never got.
    ObservedClient::watch.cutAfterPuts = 3;
    ObservedClient::watch.cut = [&] {
        s.service.reset();
        cut = true;
    };
    // Waits until the sync set off by the six adds has been cut.
    QVERIFY(QTest::qWaitFor([&] { return cut; }, 60000));

    // The new service reuses the same store and state, so it must recognise the three tasks
    // already on the server instead of pushing copies of them.
    s.restartService();
    s.service->start();
    QVERIFY(s.nextSyncEnds());
    // The first sync after the restart may not end Synced, so one more is allowed to settle it.
    if (s.service->status().kind != Kind::Synced)
        QVERIFY(s.nextSyncEnds(true));
    QCOMPARE(s.service->status().kind, Kind::Synced);
    // A further sync, with nothing left to do, must not add copies either.
    QVERIFY(s.nextSyncEnds(true));
    const PhoneClient::Reply all = s.phone.list(s.list);
    QVERIFY2(all.ok(), qPrintable(all.error));
    QStringList there;
    for (const QJsonValue &task : all.json.toArray())
        there << task[u"summary"_s].toString();
    // The texts were added in order 0 to 5, so the list is already sorted. Only the server's
    // summaries need sorting.
    there.sort();
    QCOMPARE(there, texts);
    for (const QString &text : std::as_const(texts))
        QCOMPARE(s.localCount(text), 1);
    QCOMPARE(s.files.store->reminders().size(), texts.size());
}

void ServerScenariosTest::foreignTaskKeepsWhatTolloDoesNotKnow()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    const QString uid = u"foreign-%1@phone"_s.arg(s.list.path().section(u'/', -2, -2));
    const TimePoint due = s.files.clock->now() + 3600;
    // The phone writes what Tollo has no field for: a relative alarm, categories, a priority, a
    // description and an X- property. All of them must survive Tollo's write-back.
    const PhoneClient::Reply made = s.phone.put(s.list, uid, u"Pay rent"_s,
        { u"--due"_s, QString::number(seconds(due)), u"--relative-alarm=-PT15M"_s, u"--extra"_s,
            u"CATEGORIES:Home,Money"_s, u"--extra"_s, u"PRIORITY:1"_s, u"--extra"_s,
            u"DESCRIPTION:Transfer before noon"_s, u"--extra"_s, u"X-PHONE-COLOUR:teal"_s });
    QVERIFY2(made.ok(), qPrintable(made.error));
    // A task without a due time: nothing to remind of here, left alone there.
    const QString undated = u"undated-%1@phone"_s.arg(s.list.path().section(u'/', -2, -2));
    QVERIFY(s.phone.put(s.list, undated, u"Someday: learn the cello"_s).ok());
    QVERIFY(s.nextSyncEnds(true));
    QVERIFY(s.local(u"Pay rent"_s));

    // Snoozed here: the phone's own properties stay.
    s.files.store->snooze(uuidText(TaskMapping::reminderIdFor(uid)));
    const TimePoint snoozed = s.local(u"Pay rent"_s)->date();
    QVERIFY(s.nextSyncEnds());
    const PhoneClient::Reply there = s.phone.get(s.list, uid);
    QVERIFY2(there.ok(), qPrintable(there.error));
    const QJsonObject task = there.json.toObject();
    // The phone's alarm stays 15 minutes before its due time, which moves with it.
    QCOMPARE(qint64(task.value(u"due_epoch"_s).toDouble()), seconds(snoozed) + 15 * 60);
    const QJsonArray alarms = task.value(u"alarms"_s).toArray();
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms.at(0)[u"trigger"_s].toString(), u"-PT15M"_s);
    const QString ics = task.value(u"ics"_s).toString();
    QCOMPARE(task.value(u"categories"_s).toArray(), QJsonArray({ u"Home"_s, u"Money"_s }));
    QCOMPARE(task.value(u"priority"_s).toInt(), 1);
    QCOMPARE(task.value(u"description"_s).toString(), u"Transfer before noon"_s);
    QVERIFY2(ics.contains(u"X-PHONE-COLOUR:teal"_s), qPrintable(ics));
    const PhoneClient::Reply left = s.phone.get(s.list, undated);
    QVERIFY2(left.ok(), qPrintable(left.error));
    QCOMPARE(left.json[u"summary"_s].toString(), u"Someday: learn the cello"_s);
}

void ServerScenariosTest::disconnectLeavesBothSidesAsTheyAre()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    s.files.store->add(u"Stays on both sides"_s, s.files.clock->now() + 3600);
    QVERIFY(s.nextSyncEnds());
    const Reminder kept = *s.local(u"Stays on both sides"_s);

    // Disconnecting stops syncing. From here on, local changes must stay local.
    s.service->disconnectAccount();
    QVERIFY(QTest::qWaitFor([&] { return s.service->status().kind == Kind::Off; }, 30000));
    QVERIFY(!s.service->account());
    s.files.store->add(u"Made after disconnecting"_s, s.files.clock->now() + 3600);
    s.files.store->remove(kept);
    // A new reminder with the same text as the removed one. The server must still hold only the
    // original task.
    s.files.store->add(u"Stays on both sides"_s, s.files.clock->now() + 1800);
    s.restartService();
    s.service->start();
    // After a restart on the same state, the service stays Off: the disconnection is kept in the
    // state, not only in the service.
    QCOMPARE(s.service->status().kind, Kind::Off);
    QVERIFY(s.phone.get(s.list, kept.idText()).ok());
    const PhoneClient::Reply all = s.phone.list(s.list);
    QVERIFY2(all.ok(), qPrintable(all.error));
    // Neither the new reminder, the removal nor the re-add reached the server.
    QCOMPARE(all.json.toArray().size(), 1);
    QVERIFY(s.local(u"Made after disconnecting"_s));
}

void ServerScenariosTest::peerTaskReadAndKept_data()
{
    QTest::addColumn<QString>("serverName");
    // The task's lines between BEGIN:VTODO and END:VTODO (UID, DTSTAMP and SUMMARY added),
    // lines before BEGIN:VTODO, the reminder's time it gives, and the action of the alarm that
    // must come back after Tollo moved the task (none: only the due time is checked).
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("keptAction");
    // How many seconds the task's due time lies after the reminder's time. For example, the sound
    // alarm's -PT10M gives a reminder at 06:50, which is seven - 600, and after a snooze the
    // server's due time is the snoozed time + 600.
    QTest::addColumn<qint64>("alarmOffset");
    // The servers that refuse the task (nothing reaches Tollo).
    QTest::addColumn<QStringList>("refusedBy");
    // 2027-06-15 07:00 UTC.
    const qint64 seven = 1813042800;
    struct Case
    {
        const char *name;
        QByteArray task;
        QByteArray before;
        qint64 expected;
        QString keptAction;
        qint64 alarmOffset;
        // Empty by default, so most cases are accepted by every server.
        QStringList refusedBy = {};
    };
    // Examples of how expected is reached: 09:00 in Europe/Berlin in June and 10:00 at a +0300
    // offset both come to 07:00 UTC, which is seven.
    const QList<Case> cases {
        { "alarm that does nothing",
            "DUE:20270615T070000Z\r\nBEGIN:VALARM\r\nACTION:NONE\r\nTRIGGER:-PT1H\r\n"
            "END:VALARM\r\n",
            {}, seven, u"NONE"_s, 0 },
        { "e-mail alarm",
            "DUE:20270615T070000Z\r\nBEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:-PT1H\r\n"
            "SUMMARY:Rent\r\nDESCRIPTION:Pay the rent\r\nATTENDEE:mailto:bo@example.org\r\n"
            "END:VALARM\r\n",
            {}, seven, u"EMAIL"_s, 0 },
        { "sound alarm",
            "DUE:20270615T070000Z\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT10M\r\n"
            "END:VALARM\r\n",
            {}, seven - 600, u"AUDIO"_s, 600 },
        { "TZID without VTIMEZONE", "DUE;TZID=Europe/Berlin:20270615T090000\r\n", {}, seven, {},
            0 },
        { "unsigned TZOFFSETFROM", "DUE;TZID=Peer Zone:20270615T100000\r\n",
            "BEGIN:VTIMEZONE\r\nTZID:Peer Zone\r\nBEGIN:STANDARD\r\n"
            "DTSTART:19700101T000000\r\nTZOFFSETFROM:0300\r\nTZOFFSETTO:0300\r\n"
            "END:STANDARD\r\nEND:VTIMEZONE\r\n",
            seven, {}, 0, { u"xandikos"_s } },
        { "DUE before DTSTART", "DTSTART:20270615T080000Z\r\nDUE:20270615T070000Z\r\n", {}, seven,
            {}, 0 },
    };
    // Every case runs on every server name, and each row is named "<server>, <case>".
    for (const QString &server : CalDavTestServer::names()) {
        for (const Case &c : cases) {
            QTest::addRow("%s, %s", qPrintable(server), c.name)
                << server << c.task << c.before << c.expected << c.keptAction << c.alarmOffset
                << c.refusedBy;
        }
    }
}

void ServerScenariosTest::peerTaskReadAndKept()
{
    QFETCH(QByteArray, task);
    QFETCH(QByteArray, before);
    QFETCH(qint64, expected);
    QFETCH(QString, keptAction);
    QFETCH(qint64, alarmOffset);
    QFETCH(QStringList, refusedBy);
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    // The list id is put into the uid, so rows on one server never collide.
    const QByteArray uid = "peer-" + s.list.path().section(u'/', -2, -2).toUtf8() + "@example.org";
    QTemporaryFile file;
    QVERIFY(file.open());
    // The lines in before, such as a VTIMEZONE, go ahead of the VTODO inside the same calendar.
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Peer//Tasks//EN\r\n" + before
        + "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:From a peer\r\n"
        + task + "END:VTODO\r\nEND:VCALENDAR\r\n");
    file.close();
    const PhoneClient::Reply made
        = s.phone.run({ u"put-ics"_s, s.list.toString(), file.fileName(), u"--raw"_s });
    // On a server that refuses the task, nothing reaches Tollo. The sync must still end Synced,
    // with an empty store.
    if (refusedBy.contains(serverName)) {
        QVERIFY2(!made.ok(), "the server took a task it used to refuse");
        QVERIFY(s.nextSyncEnds(true));
        QCOMPARE(s.service->status().kind, Kind::Synced);
        QVERIFY(s.files.store->reminders().isEmpty());
        return;
    }
    QVERIFY2(made.ok(), qPrintable(made.error));
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> here = s.local(u"From a peer"_s);
    QVERIFY(here);
    QCOMPARE(seconds(here->date()), expected);

    // Moved here: the server takes the task back, as readable, with its alarm kept.
    s.files.store->snooze(here->idText());
    const TimePoint snoozed = s.local(u"From a peer"_s)->date();
    QVERIFY(s.nextSyncEnds());
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const PhoneClient::Reply there = s.phone.get(s.list, QString::fromUtf8(uid));
    QVERIFY2(there.ok(), qPrintable(there.error));
    // The due time written back lies alarmOffset seconds after the snoozed time, so the peer's
    // alarm still fires at the time Tollo keeps.
    QCOMPARE(qint64(there.json[u"due_epoch"_s].toDouble()), seconds(snoozed) + alarmOffset);
    // An empty keptAction means the case checks only the due time.
    if (!keptAction.isEmpty()) {
        QStringList actions;
        for (const QJsonValue &alarm : there.json[u"alarms"_s].toArray())
            actions << alarm[u"action"_s].toString();
        QVERIFY2(actions.contains(keptAction), qPrintable(there.json[u"ics"_s].toString()));
    }
    // A new run reads the same from the server.
    ServerSyncSession other(*server, nextListId());
    other.list = s.list;
    QVERIFY(other.connectAccount());
    const std::optional<Reminder> again = other.local(u"From a peer"_s);
    QVERIFY(again);
    QCOMPARE(seconds(again->date()), seconds(snoozed));
}

QTEST_GUILESS_MAIN(ServerScenariosTest)
#include "tst_serverscenarios.moc"
