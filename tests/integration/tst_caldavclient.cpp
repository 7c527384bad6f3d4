/*
 * Integration tests drive the HTTP CalDAV client against a real server that is started once for
 * the whole run. A second, independent client, the phone, sets up lists and resources and confirms
 * what the client wrote. Each asynchronous call is captured by an Answer, whose sink stores the
 * callback's arguments; the test then spins the event loop with WAIT_FOR or qWaitFor until the
 * answer arrives or the long wait runs out. initTestCase must run first: it starts the server and
 * creates three shared lists, while most tests take a new scratch list so their counts start at
 * zero.
 */
#include "integration/PhoneClient.h"
#include "integration/RadicaleServer.h"
#include "syncnet/HttpCalDavClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using Error = CalDavClient::Error;
using Result = CalDavClient::Result;
using Change = CalDavClient::Change;
using Resource = CalDavClient::Resource;
using TaskList = SyncService::TaskList;

// Generous: a sanitizer build on a busy machine answers slowly.
constexpr int kWaitMs = 60000;

// The one answer of an asynchronous call, and how often it came.
template <typename... T> class Answer
{
public:
    // The returned callback holds this by pointer, so the Answer must outlive every call the
    // client may still make; each call is counted, and a later one replaces the stored values
    // through emplace, so calls() is what reveals a second answer.
    std::function<void(T...)> sink()
    {
        return [this](T... values) {
            ++m_calls;
            m_values.emplace(std::move(values)...);
        };
    }
    bool arrived() const { return m_values.has_value(); }
    int calls() const { return m_calls; }
    // Valid only once arrived() is true: before that the optional is empty.
    template <std::size_t I> const auto &get() const { return std::get<I>(*m_values); }

private:
    // decay_t strips const and references from the callback's parameter types, so arguments passed
    // as const T& are stored as owned copies.
    std::optional<std::tuple<std::decay_t<T>...>> m_values;
    int m_calls = 0;
};

// The QTRY macro keeps processing events while it polls, which is what lets the client's network
// replies be delivered at all.
#define WAIT_FOR(answer) QTRY_VERIFY_WITH_TIMEOUT((answer).arrived(), kWaitMs)
// Evaluates its argument once: it is often a call.
#define VERIFY_OK(expression)                                                                      \
    do {                                                                                           \
        const Result verified = (expression);                                                      \
        QVERIFY2(verified.ok(), qPrintable(verified.detail));                                      \
    } while (false)

// Builds a minimal iCalendar with one VTODO and the CRLF line endings iCalendar uses; both
// arguments are placed into the text as given.
QByteArray taskIcs(const QString &uid, const QString &summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tollo tests//EN\r\n"
                          "BEGIN:VTODO\r\nUID:%1\r\nDTSTAMP:20261217T100000Z\r\n"
                          "SUMMARY:%2\r\nDUE:20261218T090000Z\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary)
        .toUtf8();
}

// Braces are dropped so the UID can form a resource name such as <uid>.ics.
QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Compares two URLs after resolving '.' and '..' path segments, since the server's hrefs and the
// test's own URLs may spell the same path differently; any other difference still counts.
bool sameResource(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::NormalizePathSegments) == b.adjusted(QUrl::NormalizePathSegments);
}

} // namespace

// Test slots run in declaration order, and those with a _data slot run once per row.
class TestCalDavClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void discoversTheTaskLists_data();
    void discoversTheTaskLists();
    void makesATaskList();
    void putAndGetRoundTrip();
    void staleAndExistingAreRefused();
    void syncCollectionReportsTheChanges();
    void aForgedTokenNeedsAFullListing_data();
    void aForgedTokenNeedsAFullListing();
    void listsAndFetchesTheMembers();
    void aWrongPasswordIsWrongCredentials_data();
    void aWrongPasswordIsWrongCredentials();
    void theClientMayBeDeletedInItsAnswer();
    void aStoppedServerIsUnreachableUntilItReturns();

private:
    // An empty password, the default, means the server's real one, so no test can ask for an empty
    // password through this.
    std::unique_ptr<CalDavClient> client(const QString &password = {}) const;
    // A fresh task list of the phone's, so each test starts from an empty one.
    QUrl freshList();
    // Synchronous wrapper around the client's put: an empty ifMatch is what the tests use for a
    // create, and etag, when given, receives the ETag from the answer. On timeout it returns a
    // Timeout result of its own with HTTP status 0.
    Result putTask(CalDavClient &client, const QUrl &url, const QByteArray &ics,
        const QByteArray &ifMatch, QByteArray *etag = nullptr);

    // Set in initTestCase; it stays null when the test case is skipped there.
    std::unique_ptr<RadicaleServer> m_server;
    std::unique_ptr<PhoneClient> m_phone;
};

void TestCalDavClient::initTestCase()
{
    // Without a runnable server the whole test case is skipped, except where the CI variable is
    // "true": there the same reason fails it, so a missing server cannot pass silently.
    if (const auto why = RadicaleServer::unavailableReason()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    m_server = std::make_unique<RadicaleServer>();
    if (const auto error = m_server->start())
        QFAIL(qPrintable(*error));
    // The phone uses the same account and credentials as the client under test.
    m_phone
        = std::make_unique<PhoneClient>(m_server->url(), m_server->user(), m_server->password());
    // The account's lists as a phone left them: tasks, events only, and both.
    QVERIFY(
        !m_phone->makeList(QStringLiteral("Phone tasks"), QStringLiteral("phone-tasks")).isEmpty());
    // The events-only list needs a component option, so it is made through the raw command;
    // discovery later checks that it is left out.
    const PhoneClient::Reply events = m_phone->run(
        { QStringLiteral("make-list"), QStringLiteral("Events"), QStringLiteral("--id"),
            QStringLiteral("events"), QStringLiteral("--components"), QStringLiteral("VEVENT") });
    QVERIFY2(events.ok(), qPrintable(events.error));
    const PhoneClient::Reply both = m_phone->run({ QStringLiteral("make-list"),
        QStringLiteral("Both"), QStringLiteral("--id"), QStringLiteral("both"),
        QStringLiteral("--components"), QStringLiteral("VEVENT,VTODO") });
    QVERIFY2(both.ok(), qPrintable(both.error));
}

void TestCalDavClient::cleanupTestCase()
{
    // The phone goes first, then the server it points at.
    m_phone.reset();
    m_server.reset();
}

std::unique_ptr<CalDavClient> TestCalDavClient::client(const QString &password) const
{
    // A new client with default options each time, so no state carries over between tests.
    return std::make_unique<HttpCalDavClient>(m_server->url(), m_server->user(),
        password.isEmpty() ? m_server->password() : password, CalDavClient::Options {});
}

QUrl TestCalDavClient::freshList()
{
    // A new UID as the list id keeps scratch lists of different tests and data rows apart.
    return m_phone->makeList(QStringLiteral("Scratch"), newUid());
}

Result TestCalDavClient::putTask(CalDavClient &client, const QUrl &url, const QByteArray &ics,
    const QByteArray &ifMatch, QByteArray *etag)
{
    Answer<Result, QByteArray> put;
    client.put(url, ics, ifMatch, put.sink());
    // qWaitFor processes events while it polls; the long wait only matters when the server stalls.
    if (!QTest::qWaitFor([&] { return put.arrived(); }, kWaitMs))
        return Result { Error::Timeout, 0, QStringLiteral("the test waited in vain") };
    if (etag)
        *etag = put.get<1>();
    return put.get<0>();
}

// Discovery starts from different points, the server's root and the user's principal with and
// without its slash, and each must find the same lists.
void TestCalDavClient::discoversTheTaskLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("bare server address") << QString();
    QTest::newRow("the principal") << QStringLiteral("tollo/");
    QTest::newRow("the principal without its slash") << QStringLiteral("tollo");
}

void TestCalDavClient::discoversTheTaskLists()
{
    QFETCH(QString, path);
    // An empty path resolves to the server's own URL; the others are taken relative to it.
    HttpCalDavClient discovery(m_server->url().resolved(QUrl(path)), m_server->user(),
        m_server->password(), CalDavClient::Options {});
    Answer<Result, QList<TaskList>> found;
    discovery.discover(found.sink());
    WAIT_FOR(found);
    VERIFY_OK(found.get<0>());
    // Discovery may make several requests, but it must answer exactly once.
    QCOMPARE(found.calls(), 1);

    const QList<TaskList> lists = found.get<1>();
    // Looks a list up by display name; the first match wins and no match gives nullopt.
    auto named = [&](const QString &name) -> std::optional<TaskList> {
        for (const TaskList &list : lists) {
            if (list.name == name)
                return list;
        }
        return std::nullopt;
    };
    QVERIFY(named(QStringLiteral("Phone tasks")));
    QCOMPARE(named(QStringLiteral("Phone tasks"))->url,
        m_server->collectionUrl(m_server->user(), QStringLiteral("phone-tasks")));
    QVERIFY(named(QStringLiteral("Both")));
    QVERIFY2(!named(QStringLiteral("Events")), "a list without tasks is offered");
}

// The name mixes XML-special characters and quotes, so it must come back unchanged from both the
// creation and discovery.
void TestCalDavClient::makesATaskList()
{
    const auto tollo = client();
    Answer<Result, TaskList> made;
    tollo->makeList(QStringLiteral("Tollo <&> \"lists\""), made.sink());
    WAIT_FOR(made);
    VERIFY_OK(made.get<0>());
    const TaskList list = made.get<1>();
    QCOMPARE(list.name, QStringLiteral("Tollo <&> \"lists\""));
    // The new list must lie under the user's home, which is the server URL plus the user name and
    // a slash.
    QVERIFY2(list.url.toString().startsWith(
                 m_server->url().resolved(QUrl(m_server->user() + QLatin1Char('/'))).toString()),
        qPrintable(list.url.toString()));

    Answer<Result, QList<TaskList>> found;
    tollo->discover(found.sink());
    WAIT_FOR(found);
    VERIFY_OK(found.get<0>());
    // contains compares with TaskList equality, so the discovered entry must match the made one in
    // full.
    QVERIFY(found.get<1>().contains(list));

    // A list the phone can fill with tasks.
    const PhoneClient::Reply put
        = m_phone->put(list.url, QStringLiteral("from-the-phone"), QStringLiteral("Call Ada"));
    QVERIFY2(put.ok(), qPrintable(put.error));
}

// Walks one resource through a create, a read, a read by the phone, an update under If-Match, a
// delete and a final 404.
void TestCalDavClient::putAndGetRoundTrip()
{
    const QUrl list = freshList();
    const auto tollo = client();
    const QString uid = newUid();
    // The member's URL is the list URL used as a base plus <uid>.ics.
    const QUrl member = list.resolved(QUrl(uid + QStringLiteral(".ics")));

    QByteArray created;
    const Result put
        = putTask(*tollo, member, taskIcs(uid, QStringLiteral("Water the ferns")), {}, &created);
    VERIFY_OK(put);
    QVERIFY(!created.isEmpty());

    Answer<Result, Resource> got;
    tollo->get(member, got.sink());
    WAIT_FOR(got);
    VERIFY_OK(got.get<0>());
    // The GET must report the same ETag the PUT returned.
    QCOMPARE(got.get<1>().etag, created);
    QVERIFY(got.get<1>().ics.contains("SUMMARY:Water the ferns"));

    // The phone sees the same resource, with the same ETag.
    const PhoneClient::Reply phone = m_phone->get(list, uid);
    QVERIFY2(phone.ok(), qPrintable(phone.error));
    QCOMPARE(phone.json[QStringLiteral("summary")].toString(), QStringLiteral("Water the ferns"));
    QCOMPARE(phone.json[QStringLiteral("etag")].toString().toUtf8(), created);

    // The update sends the first ETag as If-Match; a new, different ETag shows the server stored a
    // new version.
    QByteArray updated;
    VERIFY_OK(putTask(
        *tollo, member, taskIcs(uid, QStringLiteral("Water the palms")), created, &updated));
    QVERIFY(!updated.isEmpty());
    QVERIFY(updated != created);

    Answer<Result> removed;
    // The delete is conditional on the latest ETag.
    tollo->remove(member, updated, removed.sink());
    WAIT_FOR(removed);
    VERIFY_OK(removed.get<0>());

    Answer<Result, Resource> gone;
    tollo->get(member, gone.sink());
    WAIT_FOR(gone);
    // A missing resource maps to NotFound and keeps the HTTP status.
    QCOMPARE(gone.get<0>().error, Error::NotFound);
    QCOMPARE(gone.get<0>().httpStatus, 404);
}

void TestCalDavClient::staleAndExistingAreRefused()
{
    const QUrl list = freshList();
    const auto tollo = client();
    const QString uid = newUid();
    const QUrl member = list.resolved(QUrl(uid + QStringLiteral(".ics")));
    QByteArray first;
    VERIFY_OK(putTask(*tollo, member, taskIcs(uid, QStringLiteral("One")), {}, &first));

    // A create where the member exists: If-None-Match keeps the server's copy.
    const Result again = putTask(*tollo, member, taskIcs(uid, QStringLiteral("Two")), {});
    QCOMPARE(again.error, Error::PreconditionFailed);
    QCOMPARE(again.httpStatus, 412);

    // The phone changes it: Tollo's ETag is stale for an update and a delete.
    const PhoneClient::Reply changed
        = m_phone->modify(list, uid, { QStringLiteral("--summary"), QStringLiteral("Phone's") });
    QVERIFY2(changed.ok(), qPrintable(changed.error));
    // first is now out of date, so the If-Match of the update fails.
    const Result stale = putTask(*tollo, member, taskIcs(uid, QStringLiteral("Three")), first);
    QCOMPARE(stale.error, Error::PreconditionFailed);

    Answer<Result> removed;
    tollo->remove(member, first, removed.sink());
    WAIT_FOR(removed);
    QCOMPARE(removed.get<0>().error, Error::PreconditionFailed);

    // Neither refused request touched the resource: the phone's summary is still there.
    const PhoneClient::Reply kept = m_phone->get(list, uid);
    QVERIFY2(kept.ok(), qPrintable(kept.error));
    QCOMPARE(kept.json[QStringLiteral("summary")].toString(), QStringLiteral("Phone's"));
}

// The first sync, without a token, lists both members and yields a token; the same token then
// reports nothing, and after one add and one delete by the phone it reports exactly those two
// changes with a new token.
void TestCalDavClient::syncCollectionReportsTheChanges()
{
    const QUrl list = freshList();
    const auto tollo = client();
    QVERIFY(m_phone->put(list, QStringLiteral("kept@phone"), QStringLiteral("Kept")).ok());
    QVERIFY(m_phone->put(list, QStringLiteral("dropped@phone"), QStringLiteral("Dropped")).ok());

    Answer<Result, QList<Change>, QString> initial;
    tollo->syncCollection(list, {}, initial.sink());
    WAIT_FOR(initial);
    VERIFY_OK(initial.get<0>());
    QCOMPARE(initial.get<1>().size(), 2);
    const QString token = initial.get<2>();
    QVERIFY(!token.isEmpty());

    // Nothing changed: nothing reported.
    Answer<Result, QList<Change>, QString> quiet;
    tollo->syncCollection(list, token, quiet.sink());
    WAIT_FOR(quiet);
    VERIFY_OK(quiet.get<0>());
    QVERIFY(quiet.get<1>().isEmpty());

    const PhoneClient::Reply added
        = m_phone->put(list, QStringLiteral("added@phone"), QStringLiteral("Added"));
    QVERIFY2(added.ok(), qPrintable(added.error));
    QVERIFY(m_phone->remove(list, QStringLiteral("dropped@phone")).ok());

    Answer<Result, QList<Change>, QString> changes;
    tollo->syncCollection(list, token, changes.sink());
    WAIT_FOR(changes);
    VERIFY_OK(changes.get<0>());
    QVERIFY(changes.get<2>() != token);

    // The phone's reply gives the href and ETag it stored, so the added member's path is not
    // guessed.
    const QUrl addedUrl(added.json[QStringLiteral("href")].toString());
    // The removed member is expected at its UID plus .ics, with '@' percent-encoded.
    const QUrl droppedUrl = list.resolved(QUrl(QStringLiteral("dropped%40phone.ics")));
    bool sawAdded = false;
    bool sawDropped = false;
    // Any change other than the added member must be the dropped one, so an unexpected entry
    // fails; the two flags then require both to appear.
    for (const Change &change : changes.get<1>()) {
        if (sameResource(change.url, addedUrl)) {
            sawAdded = true;
            QVERIFY(!change.removed);
            QCOMPARE(change.etag, added.json[QStringLiteral("etag")].toString().toUtf8());
        } else {
            QVERIFY2(sameResource(change.url, droppedUrl), qPrintable(change.url.toString()));
            sawDropped = true;
            QVERIFY(change.removed);
        }
    }
    QVERIFY(sawAdded);
    QVERIFY(sawDropped);
}

void TestCalDavClient::aForgedTokenNeedsAFullListing_data()
{
    // One row has the shape of the server's tokens but a value it never issued; the other is not a
    // URL at all.
    QTest::addColumn<QString>("token");
    QTest::newRow("unknown to the server")
        << QStringLiteral("http://radicale.org/ns/sync/") + QString(64, QLatin1Char('0'));
    QTest::newRow("not a token at all") << QStringLiteral("<not a token & never was>");
}

// A rejected token must become NeedsFullListing, with no changes and an empty token, which tells
// the caller to list everything anew.
void TestCalDavClient::aForgedTokenNeedsAFullListing()
{
    QFETCH(QString, token);
    const QUrl list = freshList();
    const auto tollo = client();
    Answer<Result, QList<Change>, QString> sync;
    tollo->syncCollection(list, token, sync.sink());
    WAIT_FOR(sync);
    QCOMPARE(sync.get<0>().error, Error::NeedsFullListing);
    QVERIFY(sync.get<1>().isEmpty());
    QVERIFY(sync.get<2>().isEmpty());
}

void TestCalDavClient::listsAndFetchesTheMembers()
{
    const QUrl list = freshList();
    const auto tollo = client();
    // This UID holds an '@' and the member carries a due date; the phone's replies supply each
    // member's href and ETag for comparison.
    const PhoneClient::Reply first
        = m_phone->put(list, QStringLiteral("20261217T101500Z-1234@phone"), QStringLiteral("First"),
            { QStringLiteral("--due"), QStringLiteral("20261218T090000Z") });
    const PhoneClient::Reply second
        = m_phone->put(list, QStringLiteral("second"), QStringLiteral("Second"));
    QVERIFY2(first.ok() && second.ok(), qPrintable(first.error + second.error));

    Answer<Result, QList<Change>> listed;
    tollo->listAll(list, listed.sink());
    WAIT_FOR(listed);
    VERIFY_OK(listed.get<0>());
    const QList<Change> members = listed.get<1>();
    QCOMPARE(members.size(), 2);
    // Each of the phone's members must appear in the listing, not removed, with the ETag the phone
    // got.
    for (const PhoneClient::Reply *reply : { &first, &second }) {
        const QUrl href(reply->json[QStringLiteral("href")].toString());
        const auto match = std::find_if(members.begin(), members.end(),
            [&](const Change &change) { return sameResource(change.url, href); });
        QVERIFY2(match != members.end(), qPrintable(href.toString()));
        QCOMPARE(match->etag, reply->json[QStringLiteral("etag")].toString().toUtf8());
        QVERIFY(!match->removed);
    }

    // A member gone meanwhile is left out of the fetch.
    QList<QUrl> wanted;
    for (const Change &change : members)
        wanted << change.url;
    // This member was never created, so the fetch asks for three URLs and must return the two that
    // exist without failing.
    wanted << list.resolved(QUrl(QStringLiteral("never-there.ics")));
    Answer<Result, QList<Resource>> fetched;
    tollo->fetch(list, wanted, fetched.sink());
    WAIT_FOR(fetched);
    VERIFY_OK(fetched.get<0>());
    const QList<Resource> resources = fetched.get<1>();
    QCOMPARE(resources.size(), 2);
    // URLs are compared exactly here, not with sameResource: fetched resources must carry the URL
    // as it was listed.
    for (const Resource &resource : resources) {
        const auto member = std::find_if(members.begin(), members.end(),
            [&](const Change &change) { return change.url == resource.url; });
        QVERIFY2(member != members.end(), qPrintable(resource.url.toString()));
        QCOMPARE(resource.etag, member->etag);
        QVERIFY(resource.ics.contains("BEGIN:VTODO"));
    }
    // The UID with '@' shows that the body comes back intact.
    QVERIFY(std::any_of(resources.begin(), resources.end(), [](const Resource &resource) {
        return resource.ics.contains("UID:20261217T101500Z-1234@phone");
    }));
}

void TestCalDavClient::aWrongPasswordIsWrongCredentials_data()
{
    // A discovery, a listing and a write: each must map the 401 the same way.
    QTest::addColumn<QString>("call");
    QTest::newRow("discover") << QStringLiteral("discover");
    QTest::newRow("list") << QStringLiteral("listAll");
    QTest::newRow("put") << QStringLiteral("put");
}

void TestCalDavClient::aWrongPasswordIsWrongCredentials()
{
    QFETCH(QString, call);
    // Any non-empty password other than the server's; the empty one would mean the real password
    // in client().
    const auto wrong = client(QStringLiteral("not the password"));
    const QUrl list = m_server->collectionUrl(m_server->user(), QStringLiteral("phone-tasks"));
    Result result;
    if (call == QLatin1String("discover")) {
        Answer<Result, QList<TaskList>> found;
        wrong->discover(found.sink());
        WAIT_FOR(found);
        result = found.get<0>();
        QVERIFY(found.get<1>().isEmpty());
    } else if (call == QLatin1String("listAll")) {
        Answer<Result, QList<Change>> listed;
        wrong->listAll(list, listed.sink());
        WAIT_FOR(listed);
        result = listed.get<0>();
    } else {
        const QString uid = newUid();
        result = putTask(*wrong, list.resolved(QUrl(uid + QStringLiteral(".ics"))),
            taskIcs(uid, QStringLiteral("Never stored")), {});
    }
    QCOMPARE(result.error, Error::WrongCredentials);
    QCOMPARE(result.httpStatus, 401);
    // The detail text must not echo the password that was used.
    QVERIFY2(
        !result.detail.contains(QStringLiteral("not the password")), qPrintable(result.detail));
}

// A callback may delete the client that called it while a second request of that client is still
// pending.
void TestCalDavClient::theClientMayBeDeletedInItsAnswer()
{
    const QUrl list = m_server->collectionUrl(m_server->user(), QStringLiteral("phone-tasks"));
    // release hands ownership to the raw pointer, which the first answer deletes.
    auto doomed = client().release();
    int answers = 0;
    // Two calls at once; whichever answers first deletes the client, so the other never comes.
    auto answer = [&](const Result &, const QList<Change> &) {
        ++answers;
        delete doomed;
        doomed = nullptr;
    };
    doomed->listAll(list, answer);
    doomed->listAll(list, answer);
    // Waits until the first answer has deleted the client.
    QTRY_VERIFY_WITH_TIMEOUT(doomed == nullptr, kWaitMs);

    // Another client's round trip lets whatever the deleted one left behind run.
    const auto other = client();
    Answer<Result, QList<Change>> listed;
    other->listAll(list, listed.sink());
    WAIT_FOR(listed);
    VERIFY_OK(listed.get<0>());
    // Only one answer ran: the deleted client's pending request never called back.
    QCOMPARE(answers, 1);
}

// Stops and restarts the shared server; a failed restart fails the test.
void TestCalDavClient::aStoppedServerIsUnreachableUntilItReturns()
{
    const QUrl list = m_server->collectionUrl(m_server->user(), QStringLiteral("phone-tasks"));
    const auto tollo = client();
    // The client exists before the stop, so its first request meets a closed port.
    m_server->stop();
    Answer<Result, QList<Change>> down;
    tollo->listAll(list, down.sink());
    WAIT_FOR(down);
    // Nothing listens on the stopped server's port any more.
    QCOMPARE(down.get<0>().error, Error::ConnectionRefused);

    if (const auto error = m_server->start())
        QFAIL(qPrintable(*error));
    Answer<Result, QList<Change>> back;
    // Taken just before the call, so only this listing's requests are counted.
    const int before = tollo->requestCount();
    tollo->listAll(list, back.sink());
    WAIT_FOR(back);
    VERIFY_OK(back.get<0>());
    // The credentials go with the first request: no extra round trip for a challenge.
    QCOMPARE(tollo->requestCount(), before + 1);
}

// Runs without a GUI application object; the moc include supplies the meta-object of the class
// declared in this file.
QTEST_GUILESS_MAIN(TestCalDavClient)
#include "tst_caldavclient.moc"
