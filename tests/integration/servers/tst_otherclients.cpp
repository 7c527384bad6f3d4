#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/CommandLineUser.h"
#include "integration/servers/ServerSyncSession.h"
#include "store/ReminderStore.h"
#include "sync/SyncNetwork.h"
#include "syncnet/NetworkMakers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = SyncStatus::Kind;

namespace {

qint64 seconds(TimePoint t)
{
    return TimePoints::wholeUnixSecond(t);
}

QJsonObject taskNamed(const QJsonArray &tasks, const QString &summary)
{
    for (const QJsonValue &task : tasks) {
        if (task[u"summary"_s].toString() == summary)
            return task.toObject();
    }
    return {};
}

// The phone that speaks through the caldav Python library; its JSON answer, or the failure.
struct LibraryReply
{
    QJsonObject json;
    QString error;
    int exitCode = -1;
};

LibraryReply libraryPhone(const QUrl &list, CalDavTestServer &server, const QStringList &command)
{
    QProcess process;
    process.start(u"/usr/bin/python3"_s,
        QStringList { qEnvironmentVariable("TOLLO_SOURCE_DIR")
                + u"/tests/integration/servers/caldav_phone.py"_s,
            u"--list"_s, list.toString(), u"--user"_s, server.user(), u"--password"_s,
            server.password() }
            + command);
    LibraryReply reply;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        reply.error = u"the caldav library's phone did not end"_s;
        return reply;
    }
    reply.exitCode = process.exitCode();
    reply.error = QString::fromUtf8(process.readAllStandardError());
    reply.json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    return reply;
}

} // namespace

#define ROW_SERVER(variable)                                                                       \
    QFETCH(QString, serverName);                                                                   \
    if (const auto reason = CalDavTestServer::unavailableReason(serverName))                       \
        QSKIP(qPrintable(*reason));                                                                \
    CalDavTestServer *variable = startedServer(serverName);                                        \
    QVERIFY(variable)

// Other clients on the same list as Tollo, against every private server: what they write, Tollo
// reads and keeps when it writes back; what Tollo writes, they read.
class OtherClientsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void commandLineUserSharesTheList_data() { serverRows(); }
    void commandLineUserSharesTheList();
    void libraryPhoneKeepsItsAlarmsAndProperties_data() { serverRows(); }
    void libraryPhoneKeepsItsAlarmsAndProperties();

private:
    void serverRows();
    CalDavTestServer *startedServer(const QString &name);
    QString nextListId() { return u"clients%1"_s.arg(++m_lists); }

    QMap<QString, std::shared_ptr<CalDavTestServer>> m_servers;
    int m_lists = 0;
};

void OtherClientsTest::initTestCase()
{
    SyncNetwork::use(networkMakers());
}

void OtherClientsTest::cleanupTestCase()
{
    m_servers.clear();
}

void OtherClientsTest::serverRows()
{
    QTest::addColumn<QString>("serverName");
    for (const QString &name : CalDavTestServer::names())
        QTest::newRow(qPrintable(name)) << name;
}

CalDavTestServer *OtherClientsTest::startedServer(const QString &name)
{
    auto &kept = m_servers[name];
    if (!kept)
        kept = CalDavTestServer::make(name);
    if (const auto failure = kept->start()) {
        qWarning("%s", qPrintable(*failure));
        return nullptr;
    }
    return kept.get();
}

void OtherClientsTest::commandLineUserSharesTheList()
{
    if (const auto reason = CommandLineUser::unavailableReason())
        QSKIP(qPrintable(*reason));
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    CommandLineUser cli(s.list, server->user(), server->password());

    // Made here: the command line reads the text, the due second and the repeat.
    const TimePoint due = s.files.clock->now() + 3 * 3600 + 0.7;
    s.files.store->add(u"From Tollo"_s, due);
    s.files.store->add(u"Stretch"_s, due + 60, u"FREQ=DAILY"_s, "Europe/Berlin");
    QVERIFY(s.nextSyncEnds(true));
    QString failure = cli.sync();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QJsonArray tasks = cli.tasks(&failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(taskNamed(tasks, u"From Tollo"_s)[u"due"_s].toInteger(), seconds(due));
    QVERIFY(cli.fileOf(u"Stretch"_s).contains("RRULE:FREQ=DAILY"));

    // Made there: read here at its due time.
    QVERIFY(cli.add(u"From todoman"_s, u"2027-06-15 09:00"_s).isEmpty());
    failure = cli.sync();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> theirs = s.local(u"From todoman"_s);
    QVERIFY(theirs);
    // 2027-06-15 09:00 UTC (the tests run in UTC).
    QCOMPARE(seconds(theirs->date()), 1813050000);

    // Moved here: the command line sees the new time, and its own properties stay.
    s.files.store->snooze(theirs->idText());
    const TimePoint snoozed = s.local(u"From todoman"_s)->date();
    QVERIFY(s.nextSyncEnds());
    QVERIFY(cli.sync().isEmpty());
    tasks = cli.tasks();
    const QJsonObject moved = taskNamed(tasks, u"From todoman"_s);
    QCOMPARE(moved[u"due"_s].toInteger(), seconds(snoozed));
    QVERIFY(cli.fileOf(u"From todoman"_s).contains("CREATED"));

    // Moved and done there: moved and gone here.
    const int tollos = taskNamed(tasks, u"From Tollo"_s)[u"id"_s].toInt();
    QVERIFY(cli.moveDue(tollos, u"2027-07-01 10:00"_s).isEmpty());
    QVERIFY(cli.complete(moved[u"id"_s].toInt()).isEmpty());
    failure = cli.sync();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(s.nextSyncEnds(true));
    QVERIFY(!s.local(u"From todoman"_s));
    const std::optional<Reminder> mine = s.local(u"From Tollo"_s);
    QVERIFY(mine);
    // 2027-07-01 10:00 UTC.
    QCOMPARE(seconds(mine->date()), 1814436000);
}

void OtherClientsTest::libraryPhoneKeepsItsAlarmsAndProperties()
{
    ROW_SERVER(server);
    ServerSyncSession s(*server, nextListId());
    QVERIFY(s.connectAccount());
    const QByteArray uid = "library-" + s.list.path().section(u'/', -2, -2).toUtf8() + "@phone";
    QTemporaryFile file;
    QVERIFY(file.open());
    // Due 2027-06-15 07:00 UTC; a relative alarm 5 minutes before, an absolute one an hour
    // before, and what Tollo does not use.
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Library Phone//EN\r\nBEGIN:VTODO\r\n"
               "UID:"
        + uid
        + "\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Call the bank\r\nDUE:20270615T070000Z\r\n"
          "CATEGORIES:Home,Money\r\nPRIORITY:2\r\nDESCRIPTION:Ask about the fee\r\n"
          "X-PHONE-LIST-COLOUR:teal\r\n"
          "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Call\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
          "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Call\r\n"
          "TRIGGER;VALUE=DATE-TIME:20270615T060000Z\r\nEND:VALARM\r\n"
          "END:VTODO\r\nEND:VCALENDAR\r\n");
    file.close();
    const LibraryReply saved = libraryPhone(s.list, *server, { u"save"_s, file.fileName() });
    QVERIFY2(saved.exitCode == 0, qPrintable(saved.error));
    QVERIFY(s.nextSyncEnds(true));
    const std::optional<Reminder> here = s.local(u"Call the bank"_s);
    QVERIFY(here);
    // The latest alarm before the due time is the reminder's (06:55); the one at 06:00 is an
    // alert ahead of it.
    QCOMPARE(seconds(here->date()), 1813042800 - 300);
    QCOMPARE(here->alerts(), QList<int>({ 3300 }));

    // Tollo moves it a day on: the phone reads its task with both alarms and everything else.
    s.files.store->snooze(here->idText());
    const TimePoint snoozed = s.local(u"Call the bank"_s)->date();
    QVERIFY(s.nextSyncEnds());
    QCOMPARE(s.service->status().kind, Kind::Synced);
    const LibraryReply read = libraryPhone(s.list, *server, { u"get"_s, QString::fromUtf8(uid) });
    QVERIFY2(read.exitCode == 0, qPrintable(read.error));
    const QJsonObject task = read.json;
    QCOMPARE(task[u"summary"_s].toString(), u"Call the bank"_s);
    QCOMPARE(task[u"categories"_s].toArray(), QJsonArray({ u"Home"_s, u"Money"_s }));
    QCOMPARE(task[u"priority"_s].toInt(), 2);
    QCOMPARE(task[u"description"_s].toString(), u"Ask about the fee"_s);
    QCOMPARE(task[u"x"_s][u"X-PHONE-LIST-COLOUR"_s].toString(), u"teal"_s);
    const QJsonArray alarms = task[u"alarms"_s].toArray();
    QCOMPARE(alarms.size(), 2);
    QByteArray described = QJsonDocument(task).toJson(QJsonDocument::Compact);
    // The relative alarm stays relative, and fires at the new time: the due time moved with it.
    bool relativeKept = false;
    for (const QJsonValue &alarm : alarms) {
        if (alarm[u"relative"_s].toString() == u"-PT5M"_s) {
            relativeKept = true;
            QCOMPARE(task[u"due"_s].toInteger() - 300, seconds(snoozed));
        }
    }
    QVERIFY2(relativeKept, described.constData());

    // Made here: the library reads the text, the due second, the alarm at it and the repeat.
    const TimePoint due = s.files.clock->now() + 3 * 3600 + 0.7;
    s.files.store->add(u"Made in Tollo"_s, due);
    s.files.store->add(u"Stretch"_s, due + 60, u"FREQ=DAILY"_s, "Europe/Berlin");
    QVERIFY(s.nextSyncEnds(true));
    const LibraryReply made
        = libraryPhone(s.list, *server, { u"get"_s, s.local(u"Made in Tollo"_s)->idText() });
    QVERIFY2(made.exitCode == 0, qPrintable(made.error));
    QCOMPARE(made.json[u"summary"_s].toString(), u"Made in Tollo"_s);
    QCOMPARE(made.json[u"due"_s].toInteger(), seconds(due));
    const QJsonArray own = made.json[u"alarms"_s].toArray();
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.at(0)[u"absolute"_s].toInteger(), seconds(due));
    const LibraryReply series
        = libraryPhone(s.list, *server, { u"get"_s, s.local(u"Stretch"_s)->idText() });
    QVERIFY2(series.exitCode == 0, qPrintable(series.error));
    QCOMPARE(series.json[u"rrule"_s].toString(), u"FREQ=DAILY"_s);
}

QTEST_GUILESS_MAIN(OtherClientsTest)
#include "tst_otherclients.moc"
