/*
 * Integration tests aim the HTTP CalDAV client, and through it the sync service, at a scripted TCP
 * server that answers each path as told: bad or hostile XML, endless or trickling bodies, silence,
 * redirects off the account's origin, refused sync tokens, plain HTTP off loopback and untrusted
 * TLS. init makes a new loopback server per test and cleanup destroys it, so scripts, counters and
 * request logs never carry over. A test scripts paths, builds a client with small bounds, makes
 * one call, then checks the reported error and what the server saw: connections, request heads and
 * whether the client hung up.
 */
#include "support/StoreFixture.h"
#include "sync/CalDavSyncService.h"
#include "sync/PasswordKeeper.h"
#include "sync/SyncNetwork.h"
#include "syncnet/HttpCalDavClient.h"
#include "syncnet/NetworkMakers.h"

#include <QFile>
#include <QHash>
#include <QNetworkInterface>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using Error = CalDavClient::Error;
using Result = CalDavClient::Result;
using Change = CalDavClient::Change;
using TaskList = SyncService::TaskList;

// Long enough for a slow build; the client's own bounds from smallBounds decide most outcomes well
// before this.
constexpr int kWaitMs = 60000;
// The bounds the client is given here: small, so the hostile answers cross them quickly.
constexpr qint64 kMaxBody = 256 * 1024;

// What the server does with a request for one path.
struct Script
{
    // What happens once a request's head, and any body it announced, has arrived.
    enum class Mode {
        /// Sends `head` and `body`, then closes.
        Answer,
        /// Sends `head`, then body bytes without end (chunked where `head` says so).
        Endless,
        /// Sends `head`, then one body byte every 50 ms.
        Trickle,
        /// Accepts and never says a word.
        Silent,
    };
    // A default-built Script is an Answer with an empty head and body.
    Mode mode = Mode::Answer;
    // The raw status line and headers, final blank line included, sent exactly as stored.
    QByteArray head;
    QByteArray body;
};

// Builds an Answer script whose Content-Length matches the body, with Connection: close; each of
// extraHeaders must end in CRLF, and they go before the blank line.
Script answer(
    const QByteArray &statusLine, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return Script { Script::Mode::Answer,
        "HTTP/1.1 " + statusLine + "\r\nContent-Type: application/xml\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n",
        body };
}

using Scripts = QHash<QByteArray, Script>;

// A well-formed multistatus with no responses: a listing of nothing that also carries no sync
// token.
const QByteArray kEmptyMultistatus
    = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"></D:multistatus>";

// A server of the test's own that answers each path as scripted: hostile answers on demand. With
// a certificate it speaks TLS.
class ScriptedServer : public QTcpServer
{
public:
    // Keyed by the request target exactly as it appears in the request line; unscripted paths get
    // an empty 404 answer.
    QHash<QByteArray, Script> scripts;
    // A null certificate means plain HTTP; both must be set before a connection arrives.
    QSslCertificate certificate;
    QSslKey key;

    // Counts accepted TCP connections, before any handshake or request.
    int connections = 0;
    // Counts every close not started by an Answer script: the client hanging up, and failed TLS
    // handshakes too.
    int closedByClient = 0;
    // Counted as bytes are handed to the socket, not as they are delivered.
    qint64 bytesSent = 0;
    /// The request heads, in order.
    QList<QByteArray> requests;

    ~ScriptedServer() override
    {
        // Before the sockets go with the QObject children: their handlers use this server.
        const auto sockets = findChildren<QSslSocket *>();
        for (QSslSocket *socket : sockets) {
            // disconnect() with no arguments drops all of the socket's connections, including the
            // lambdas that capture this.
            socket->disconnect();
            delete socket;
        }
    }

    QUrl url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QUrl(
            QStringLiteral("%1://%2:%3%4")
                .arg(certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https"), host)
                .arg(serverPort())
                .arg(path));
    }

protected:
    // Wraps each accepted descriptor in a QSslSocket owned by the server, so one class serves both
    // HTTP and, with a certificate, HTTPS; the read handler keeps its bytes in a shared buffer per
    // socket.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto buffer = std::make_shared<QByteArray>();
        // Accumulates bytes until the head's blank line is in; once a socket is answered, later
        // bytes are read and ignored.
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0 || socket->property("answered").toBool())
                return;
            const QByteArray head = buffer->left(end);
            bool known = false;
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                // Header names are matched without case, mid(15) skips the 15 characters of
                // "content-length:", trimmed drops the trailing CR, and the last such header wins.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong(&known);
            }
            // Waits for the head, the 4-byte blank line and the whole announced body: with the
            // blank line at 120 and a length of 300, 424 bytes are needed. Without a readable
            // length the head alone is enough.
            if (known && buffer->size() < end + 4 + length)
                return;
            // Set before responding, so a second request on the same connection is never answered.
            socket->setProperty("answered", true);
            requests << head;
            // The request target is the second space-separated word of the request line: "/list/"
            // from "REPORT /list/ HTTP/1.1".
            respond(socket, head.split(' ').value(1));
        });
        connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
            if (!socket->property("closedByUs").toBool())
                ++closedByClient;
            // deleteLater keeps the socket alive until its handlers have finished.
            socket->deleteLater();
        });
        if (!certificate.isNull()) {
            socket->setLocalCertificate(certificate);
            socket->setPrivateKey(key);
            // The client's refusal shows as a failed handshake here: nothing to do about it.
            connect(socket, &QSslSocket::sslErrors, socket, [] {});
            // Encryption starts right after accepting; readyRead then reports decrypted data to
            // the handler above.
            socket->startServerEncryption();
        }
    }

private:
    // Every byte the server writes goes through here, so bytesSent stays exact.
    void send(QSslSocket *socket, const QByteArray &bytes)
    {
        bytesSent += bytes.size();
        socket->write(bytes);
    }

    // Answer queues its bytes and closes the connection itself; the other modes leave the
    // connection open until the client ends it.
    void respond(QSslSocket *socket, const QByteArray &path)
    {
        const Script script = scripts.value(path, answer("404 Not Found", {}));
        switch (script.mode) {
        case Script::Mode::Silent:
            return;
        case Script::Mode::Answer:
            send(socket, script.head + script.body);
            // Marked before disconnectFromHost, so the disconnected handler does not count this
            // close as the client's.
            socket->setProperty("closedByUs", true);
            socket->disconnectFromHost();
            return;
        case Script::Mode::Endless: {
            send(socket, script.head);
            // Chunked framing is chosen by finding "chunked" anywhere in the head; otherwise the
            // raw block is sent, which fits both the huge Content-Length and the close-delimited
            // rows.
            const bool chunked = script.head.contains("chunked");
            // A 64 KiB block; as a chunk it is preceded by its size in hex, 10000, and CRLF.
            const QByteArray block(64 * 1024, 'x');
            const QByteArray piece
                = chunked ? QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n" : block;
            // Keeps a little in flight, as long as the client reads.
            auto more = [this, socket, piece] {
                while (socket->state() == QAbstractSocket::ConnectedState
                    && socket->bytesToWrite() < 4 * piece.size())
                    send(socket, piece);
            };
            connect(socket, &QSslSocket::bytesWritten, socket, more);
            // Plain sockets report bytesWritten and encrypted ones encryptedBytesWritten; both are
            // hooked, so refilling works with and without TLS.
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
            more();
            return;
        }
        case Script::Mode::Trickle: {
            send(socket, script.head);
            // The timer is the socket's child, so it stops when the socket is deleted.
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [this, socket] { send(socket, "<"); });
            timer->start(50);
            return;
        }
        }
    }
};

// The one answer of an asynchronous call.
template <typename... T> class Answer
{
public:
    // There is no call count here: a later call simply replaces the stored values.
    std::function<void(T...)> sink()
    {
        return [this](T... values) { m_values.emplace(std::move(values)...); };
    }
    bool arrived() const { return m_values.has_value(); }
    template <std::size_t I> const auto &get() const { return std::get<I>(*m_values); }

private:
    std::optional<std::tuple<std::decay_t<T>...>> m_values;
};

#define WAIT_FOR(answer) QTRY_VERIFY_WITH_TIMEOUT((answer).arrived(), kWaitMs)

// Bodies over 256 KiB are refused, with a 1.5 s timeout and a 4 s deadline; tests that must not
// end on the clock raise both.
CalDavClient::Options smallBounds()
{
    CalDavClient::Options options;
    options.maxBodyBytes = kMaxBody;
    options.timeout = std::chrono::milliseconds(1500);
    options.deadline = std::chrono::milliseconds(4000);
    return options;
}

// A keyring that only counts what it is asked to keep.
class CountingKeeper final : public PasswordKeeper
{
public:
    void read(const QString &, std::function<void(Outcome, std::optional<QString>)> done) override
    {
        // Never reports a stored password, and every method answers at once, inside the call.
        done(Outcome::NotFound, std::nullopt);
    }
    void write(const QString &, const QString &, std::function<void(Outcome)> done) override
    {
        // Counted so that a test can show nothing was stored.
        ++writes;
        done(Outcome::Done);
    }
    void remove(const QString &, std::function<void(Outcome)> done) override
    {
        done(Outcome::Done);
    }

    int writes = 0;
};

// The sync service as the settings window uses it, on a private store and state file.
struct ServiceFixture
{
    // Members are built in declaration order, so files and keeper exist before service takes them;
    // the store and the state file live in the fixture's directory, with a fixed clock.
    explicit ServiceFixture(const CalDavClient::Options &options)
        : files(utc(2026, 12, 17, 12, 0, 0))
        , statePath(files.dir.filePath(QStringLiteral("sync.json")))
        , service(*files.store, keeper, statePath, files.clock, CalDavSyncService::Timing {})
    {
        service.setClientOptions(options);
    }

    StoreFixture files;
    CountingKeeper keeper;
    QString statePath;
    CalDavSyncService service;
};

} // namespace

// Lets Script values be stored in QTest data rows.
Q_DECLARE_METATYPE(Script)

class TestCalDavHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hostileAnswersAreErrors_data();
    void hostileAnswersAreErrors();
    void hugeAnswersAreCutOff_data();
    void hugeAnswersAreCutOff();
    void redirectsStayOnTheAccountsOrigin_data();
    void redirectsStayOnTheAccountsOrigin();
    void aSameOriginRedirectIsFollowedWithTheCredentials();
    void discoveryIgnoresAWellKnownAddressElsewhere();
    void refusedSyncReportsNeedAFullListing_data();
    void refusedSyncReportsNeedAFullListing();
    void plainHttpOnlyToLoopback_data();
    void plainHttpOnlyToLoopback();
    void anUntrustedCertificateIsRefused();
    void discoverySaysWhyItFailed_data();
    void discoverySaysWhyItFailed();
    void discoveryCanBeCancelled();

private:
    Result listAll(CalDavClient &client, const QString &path);

    std::unique_ptr<ScriptedServer> m_server;
};

void TestCalDavHostile::initTestCase()
{
    // Set once for the run, before any test builds a client or a service.
    SyncNetwork::use(networkMakers());
}

void TestCalDavHostile::init()
{
    // A new server for each test on IPv4 loopback, with a port the system picks.
    m_server = std::make_unique<ScriptedServer>();
    QVERIFY(m_server->listen(QHostAddress::LocalHost));
}

void TestCalDavHostile::cleanup()
{
    // The destructor also deletes any socket that is still open.
    m_server.reset();
}

// Unlike WAIT_FOR, a missing answer does not fail here: it returns None with status -1, so the
// caller's error comparison fails with a readable detail.
Result TestCalDavHostile::listAll(CalDavClient &client, const QString &path)
{
    Answer<Result, QList<Change>> listed;
    client.listAll(m_server->url(path), listed.sink());
    if (!QTest::qWaitFor([&] { return listed.arrived(); }, kWaitMs))
        return Result { Error::None, -1, QStringLiteral("no answer at all") };
    return listed.get<0>();
}

void TestCalDavHostile::hostileAnswersAreErrors_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<Error>("expected");

    // The document breaks off inside an href.
    QTest::newRow("malformed XML") << answer("207 Multi-Status",
        "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/a")
                                   << Error::Malformed;
    QTest::newRow("not a multistatus")
        << answer("207 Multi-Status", "<html><body>Welcome</body></html>") << Error::Malformed;
    QTest::newRow("an empty body") << answer("207 Multi-Status", {}) << Error::Malformed;
    // Five nested entities, each referring to the level below sixteen times, so &e; would expand
    // to 65536 copies of a's text; the client must report Malformed rather than expand it.
    QTest::newRow("entity bomb") << answer("207 Multi-Status",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE D:multistatus [\n"
        "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
        "]>\n<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>&e;</D:href>"
        "</D:response></D:multistatus>")
                                 << Error::Malformed;
    // An entity that names a local file: the client must not load it, and it reports Malformed
    // rather than a listing.
    QTest::newRow("external entity") << answer("207 Multi-Status",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE D:multistatus [\n"
        "<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
        "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>&x;</D:href>"
        "</D:response></D:multistatus>")
                                     << Error::Malformed;
    // Silent accepts the request and never answers, so only the client's own timer can end the
    // call.
    QTest::newRow("a server that never answers")
        << Script { Script::Mode::Silent, {}, {} } << Error::Timeout;
    // Announces 100000 bytes and then sends one every 50 ms, which would take about 5000 s, far
    // past the 4 s deadline.
    QTest::newRow("an answer that trickles past the deadline") << Script { Script::Mode::Trickle,
        "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
        "Content-Length: 100000\r\n\r\n",
        {} } << Error::Timeout;
    // A 5xx becomes Refused, not Malformed.
    QTest::newRow("a server error") << answer("500 Internal Server Error", {}) << Error::Refused;
}

void TestCalDavHostile::hostileAnswersAreErrors()
{
    QFETCH(Script, script);
    QFETCH(Error, expected);
    m_server->scripts.insert("/list/", script);
    // The account URL is the root; the listing goes to /list/ on the same origin.
    HttpCalDavClient client(m_server->url(QStringLiteral("/")), QStringLiteral("ada"),
        QStringLiteral("pw"), smallBounds());
    const Result result = listAll(client, QStringLiteral("/list/"));
    QCOMPARE(result.error, expected);
    // Every error carries a detail text.
    QVERIFY(!result.detail.isEmpty());
}

void TestCalDavHostile::hugeAnswersAreCutOff_data()
{
    QTest::addColumn<Script>("script");
    // Three ways to send more than kMaxBody: a length far above the limit, a body ended only by
    // closing, and chunks; the server never stops on its own.
    QTest::newRow("announced by Content-Length") << Script { Script::Mode::Endless,
        "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
        "Content-Length: 10737418240\r\n\r\n",
        {} };
    QTest::newRow("without Content-Length") << Script { Script::Mode::Endless,
        "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
        "Connection: close\r\n\r\n",
        {} };
    QTest::newRow("chunked") << Script { Script::Mode::Endless,
        "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
        "Transfer-Encoding: chunked\r\n\r\n",
        {} };
}

void TestCalDavHostile::hugeAnswersAreCutOff()
{
    QFETCH(Script, script);
    m_server->scripts.insert("/list/", script);
    CalDavClient::Options options = smallBounds();
    // Time enough for a machine that is busy: the size, not the clock, must end it.
    options.timeout = std::chrono::milliseconds(kWaitMs);
    options.deadline = std::chrono::milliseconds(kWaitMs);
    HttpCalDavClient client(
        m_server->url(QStringLiteral("/")), QStringLiteral("ada"), QStringLiteral("pw"), options);
    const Result result = listAll(client, QStringLiteral("/list/"));
    // TooLarge, not Timeout, because the raised times leave only the size to end it.
    QCOMPARE(result.error, Error::TooLarge);
    // The client hangs up rather than reading on.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->closedByClient, 1, kWaitMs);
}

void TestCalDavHostile::redirectsStayOnTheAccountsOrigin_data()
{
    // OTHER is the other server's port, OWN the account's.
    QTest::addColumn<QString>("location");
    QTest::newRow("another port") << QStringLiteral("http://127.0.0.1:OTHER/list/");
    QTest::newRow("another host") << QStringLiteral("http://127.0.0.2:OTHER/list/");
    // Same host and port but https: a change of scheme is a change of origin too.
    QTest::newRow("another scheme") << QStringLiteral("https://127.0.0.1:OWN/list/");
}

void TestCalDavHostile::redirectsStayOnTheAccountsOrigin()
{
    QFETCH(QString, location);
    ScriptedServer other;
    QVERIFY(other.listen(QHostAddress::Any));
    other.scripts.insert("/list/", answer("207 Multi-Status", kEmptyMultistatus));
    // The placeholders become real ports, which are known only once both servers listen.
    m_server->scripts.insert("/list/",
        answer("301 Moved Permanently", {},
            "Location: "
                + QString(location)
                      .replace(QStringLiteral("OTHER"), QString::number(other.serverPort()))
                      .replace(QStringLiteral("OWN"), QString::number(m_server->serverPort()))
                      .toUtf8()
                + "\r\n"));

    HttpCalDavClient client(m_server->url(QStringLiteral("/")), QStringLiteral("ada"),
        QStringLiteral("secret"), smallBounds());
    const Result result = listAll(client, QStringLiteral("/list/"));
    // The 301 is reported with its status, and the other server sees no connection, so the
    // credentials never reach it.
    QCOMPARE(result.error, Error::RedirectRefused);
    QCOMPARE(result.httpStatus, 301);
    QCOMPARE(other.connections, 0);
    QCOMPARE(m_server->connections, 1);
    // One request in all: the client did not retry on its own server either.
    QCOMPARE(m_server->requests.size(), 1);
}

// A 308 to a path on the same origin is followed, and the Authorization header is sent again.
void TestCalDavHostile::aSameOriginRedirectIsFollowedWithTheCredentials()
{
    m_server->scripts.insert("/old/", answer("308 Permanent Redirect", {}, "Location: /new/\r\n"));
    m_server->scripts.insert("/new/", answer("207 Multi-Status", kEmptyMultistatus));
    m_server->scripts.insert("/loop/", answer("302 Found", {}, "Location: /loop/\r\n"));
    HttpCalDavClient client(m_server->url(QStringLiteral("/")), QStringLiteral("ada"),
        QStringLiteral("secret"), smallBounds());

    const Result moved = listAll(client, QStringLiteral("/old/"));
    QVERIFY2(moved.ok(), qPrintable(moved.detail));
    QCOMPARE(m_server->requests.size(), 2);
    // The follow-up keeps the REPORT method.
    QVERIFY(m_server->requests.at(1).startsWith("REPORT /new/ "));
    // Basic credentials are the base64 of user:password.
    const QByteArray basic = "Basic " + QByteArray("ada:secret").toBase64();
    QVERIFY(m_server->requests.at(1).contains("\r\nAuthorization: " + basic));

    // A loop ends after five.
    m_server->requests.clear();
    // /loop/ redirects to itself: the first request plus five followed redirects make six, then
    // the client gives up with RedirectRefused.
    const Result looped = listAll(client, QStringLiteral("/loop/"));
    QCOMPARE(looped.error, Error::RedirectRefused);
    QCOMPARE(m_server->requests.size(), 6);
}

// The well-known address redirects to another host; discovery must ignore it and go on from the
// configured /dav/ URL to the principal, then the home, then the lists.
void TestCalDavHostile::discoveryIgnoresAWellKnownAddressElsewhere()
{
    ScriptedServer other;
    QVERIFY(other.listen(QHostAddress::Any));
    m_server->scripts.insert("/.well-known/caldav",
        answer("301 Moved Permanently", {},
            "Location: http://127.0.0.2:" + QByteArray::number(other.serverPort()) + "/\r\n"));
    m_server->scripts.insert("/dav/",
        answer("207 Multi-Status",
            "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/dav/</D:href><D:propstat>"
            "<D:prop><D:current-user-principal><D:href>/principals/ada/</D:href>"
            "</D:current-user-principal></D:prop><D:status>HTTP/1.1 200 OK</D:status>"
            "</D:propstat></D:response></D:multistatus>"));
    m_server->scripts.insert("/principals/ada/",
        answer("207 Multi-Status",
            "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<D:response><D:href>/principals/ada/</D:href><D:propstat><D:prop>"
            "<C:calendar-home-set><D:href>/calendars/ada/</D:href></C:calendar-home-set>"
            "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
            "</D:multistatus>"));
    const QByteArray calendar = "<D:resourcetype><D:collection/><C:calendar/></D:resourcetype>";
    // The home listing holds the home itself, a task list, an events-only list and a list on
    // another origin; only the task list on the account's origin should be offered.
    m_server->scripts.insert("/calendars/ada/",
        answer("207 Multi-Status",
            "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<D:response><D:href>/calendars/ada/</D:href><D:propstat><D:prop>"
            "<D:resourcetype><D:collection/></D:resourcetype></D:prop>"
            "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
            "<D:response><D:href>/calendars/ada/todo/</D:href><D:propstat><D:prop>"
                + calendar
                + "<D:displayname>Errands</D:displayname><C:supported-calendar-component-set>"
                  "<C:comp name=\"VTODO\"/></C:supported-calendar-component-set></D:prop>"
                  "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
                  "<D:response><D:href>/calendars/ada/events/</D:href><D:propstat><D:prop>"
                + calendar
                + "<D:displayname>Meetings</D:displayname><C:supported-calendar-component-set>"
                  "<C:comp name=\"VEVENT\"/></C:supported-calendar-component-set></D:prop>"
                  "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
                  "<D:response><D:href>http://127.0.0.2:1/calendars/ada/away/</D:href><D:propstat>"
                  "<D:prop>"
                + calendar
                + "<D:displayname>Elsewhere</D:displayname></D:prop>"
                  "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
                  "</D:multistatus>"));

    HttpCalDavClient client(m_server->url(QStringLiteral("/dav/")), QStringLiteral("ada"),
        QStringLiteral("secret"), smallBounds());
    Answer<Result, QList<TaskList>> found;
    client.discover(found.sink());
    WAIT_FOR(found);
    QVERIFY2(found.get<0>().ok(), qPrintable(found.get<0>().detail));
    const QList<TaskList> expected { TaskList {
        m_server->url(QStringLiteral("/calendars/ada/todo/")), QStringLiteral("Errands") } };
    // Exactly the one task list, with its URL resolved against the account's origin.
    QCOMPARE(found.get<1>(), expected);
    QCOMPARE(other.connections, 0);
    // Four requests: the well-known probe, /dav/, the principal and the home.
    QCOMPARE(m_server->requests.size(), 4);
    QVERIFY(m_server->requests.first().startsWith("PROPFIND /.well-known/caldav "));
}

void TestCalDavHostile::refusedSyncReportsNeedAFullListing_data()
{
    // Error bodies naming the sync-token precondition and the unsupported-report precondition of
    // WebDAV sync.
    const QByteArray validToken
        = "<?xml version=\"1.0\"?><D:error xmlns:D=\"DAV:\"><D:valid-sync-token/></D:error>";
    const QByteArray supportedReport
        = "<?xml version=\"1.0\"?><error xmlns=\"DAV:\"><supported-report/></error>";
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("token");
    QTest::addColumn<Error>("expected");
    // Any non-empty token will do: the scripted server never reads it.
    const QString token = QStringLiteral("http://example.com/token/1");
    QTest::newRow("403 forgotten token")
        << answer("403 Forbidden", validToken) << token << Error::NeedsFullListing;
    QTest::newRow("409 forgotten token")
        << answer("409 Conflict", validToken) << token << Error::NeedsFullListing;
    QTest::newRow("403 report unsupported")
        << answer("403 Forbidden", supportedReport) << token << Error::NeedsFullListing;
    QTest::newRow("501 not implemented")
        << answer("501 Not Implemented", {}) << token << Error::NeedsFullListing;
    // A token refused in another way than the standard one: listed anew once; where the listing
    // anew (without a token) meets the same answer, that answer is the error.
    QTest::newRow("403 without a reason, with a token")
        << answer("403 Forbidden", {}) << token << Error::NeedsFullListing;
    QTest::newRow("409 without a reason, with a token")
        << answer("409 Conflict", {}) << token << Error::NeedsFullListing;
    QTest::newRow("412 with a token")
        << answer("412 Precondition Failed", {}) << token << Error::NeedsFullListing;
    QTest::newRow("500 with a token")
        << answer("500 Internal Server Error", {}) << token << Error::NeedsFullListing;
    // Without a token, a bare 403 is taken as a refusal of the account.
    QTest::newRow("403 without a reason, no token")
        << answer("403 Forbidden", {}) << QString() << Error::WrongCredentials;
    QTest::newRow("409 without a reason, no token")
        << answer("409 Conflict", {}) << QString() << Error::Refused;
    QTest::newRow("500 without a token")
        << answer("500 Internal Server Error", {}) << QString() << Error::Refused;
    // 405 means the server lacks the report, so a full listing is still the way on.
    QTest::newRow("405 without a token: no such report")
        << answer("405 Method Not Allowed", {}) << QString() << Error::NeedsFullListing;
    // A success with no sync-token in it is Malformed: the caller would have nothing to continue
    // from.
    QTest::newRow("no token in the answer")
        << answer("207 Multi-Status", kEmptyMultistatus) << token << Error::Malformed;
}

void TestCalDavHostile::refusedSyncReportsNeedAFullListing()
{
    QFETCH(Script, script);
    QFETCH(QString, token);
    QFETCH(Error, expected);
    m_server->scripts.insert("/list/", script);
    HttpCalDavClient client(m_server->url(QStringLiteral("/")), QStringLiteral("ada"),
        QStringLiteral("pw"), smallBounds());
    Answer<Result, QList<Change>, QString> sync;
    client.syncCollection(m_server->url(QStringLiteral("/list/")), token, sync.sink());
    WAIT_FOR(sync);
    QCOMPARE(sync.get<0>().error, expected);
    // No row yields a token to store.
    QVERIFY(sync.get<2>().isEmpty());
    // The first request is always the REPORT on the list, whatever follows.
    QVERIFY(m_server->requests.value(0).startsWith("REPORT /list/ "));
}

void TestCalDavHostile::plainHttpOnlyToLoopback_data()
{
    QTest::addColumn<bool>("allowPlainHttp");
    QTest::addColumn<bool>("refused");
    QTest::newRow("unconfirmed") << false << true;
    QTest::newRow("confirmed by the user") << true << false;
}

void TestCalDavHostile::plainHttpOnlyToLoopback()
{
    QFETCH(bool, allowPlainHttp);
    QFETCH(bool, refused);
    // This machine's own address that is not a loopback one: the server is there, and only the
    // client's rule keeps the request from it.
    QHostAddress outside;
    // The first IPv4 address that is not loopback; the server listens only there, and its URL uses
    // the address literally.
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            outside = address;
            break;
        }
    }
    if (outside.isNull())
        QSKIP("this machine has no address besides loopback");
    ScriptedServer server;
    QVERIFY(server.listen(outside));
    server.scripts.insert("/list/", answer("207 Multi-Status", kEmptyMultistatus));

    CalDavClient::Options options = smallBounds();
    // allowPlainHttp stands for the user's confirmation of plain HTTP to that host.
    options.allowPlainHttp = allowPlainHttp;
    const QUrl address = server.url(QStringLiteral("/"), outside.toString());
    HttpCalDavClient client(address, QStringLiteral("ada"), QStringLiteral("secret"), options);
    Answer<Result, QList<Change>> listed;
    client.listAll(server.url(QStringLiteral("/list/"), outside.toString()), listed.sink());
    WAIT_FOR(listed);
    if (refused) {
        // Refused before any request is made and before any connection.
        QCOMPARE(listed.get<0>().error, Error::InsecureRefused);
        QCOMPARE(client.requestCount(), 0);
        QCOMPARE(server.connections, 0);
    } else {
        QVERIFY2(listed.get<0>().ok(), qPrintable(listed.get<0>().detail));
        QCOMPARE(server.connections, 1);
    }

    // A name that is not loopback is refused before it is even looked up.
    HttpCalDavClient named(QUrl(QStringLiteral("http://caldav.invalid/")), QStringLiteral("ada"),
        QStringLiteral("secret"), smallBounds());
    Answer<Result, QList<TaskList>> found;
    named.discover(found.sink());
    WAIT_FOR(found);
    // Names under .invalid never resolve, so a lookup would fail in another way; InsecureRefused
    // with no requests shows the check comes first.
    QCOMPARE(found.get<0>().error, Error::InsecureRefused);
    QCOMPARE(named.requestCount(), 0);
}

void TestCalDavHostile::anUntrustedCertificateIsRefused()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS in this Qt");
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        QSKIP("openssl is not installed");
    QTemporaryDir dir;
    QProcess make;
    // -nodes leaves the key unencrypted so QSslKey can read it without a passphrase; the
    // subjectAltName matches the address the client uses, so only trust, not the name, is wrong.
    make.start(openssl,
        { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
            QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
            QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
            QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
            QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem")) });
    QVERIFY(make.waitForFinished(kWaitMs));
    QCOMPARE(make.exitCode(), 0);
    QFile cert(dir.filePath(QStringLiteral("cert.pem")));
    QFile key(dir.filePath(QStringLiteral("key.pem")));
    QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    m_server->certificate = QSslCertificate(cert.readAll());
    m_server->key = QSslKey(key.readAll(), QSsl::Rsa);
    QVERIFY(!m_server->certificate.isNull() && !m_server->key.isNull());
    m_server->scripts.insert("/list/", answer("207 Multi-Status", kEmptyMultistatus));

    HttpCalDavClient client(m_server->url(QStringLiteral("/")), QStringLiteral("ada"),
        QStringLiteral("secret"), smallBounds());
    const Result result = listAll(client, QStringLiteral("/list/"));
    QCOMPARE(result.error, Error::CertificateUntrusted);
    // The handshake failed before any request went out.
    QVERIFY(m_server->requests.isEmpty());
}

void TestCalDavHostile::discoverySaysWhyItFailed_data()
{
    // Each path not given answers 404. A null script: no server listens at all.
    QTest::addColumn<Scripts>("scripts");
    QTest::addColumn<Error>("error");
    QTest::addColumn<SyncStatus::Kind>("kind");
    QTest::addColumn<SyncStatus::Cause>("cause");
    using K = SyncStatus::Kind;
    using C = SyncStatus::Cause;
    // The "refuse" key is a marker only: the test closes the server after noting its URL, so
    // nothing listens on the port.
    QTest::newRow("connection refused") << Scripts { { "refuse", {} } } << Error::ConnectionRefused
                                        << K::Unreachable << C::ConnectionRefused;
    QTest::newRow("no answer in time")
        << Scripts { { "/.well-known/caldav", Script { Script::Mode::Silent, {}, {} } } }
        << Error::Timeout << K::Unreachable << C::NoAnswer;
    // Every path, the well-known one included, answers 404.
    QTest::newRow("nothing at the addresses")
        << Scripts {} << Error::NotCalDav << K::Failed << C::NotCalDav;
    QTest::newRow("a web page") << Scripts { { "/",
        answer("200 OK", "<html><body>Welcome</body></html>") } }
                                << Error::NotCalDav << K::Failed << C::NotCalDav;
    // 405 on both the well-known path and the root.
    QTest::newRow("no WebDAV methods")
        << Scripts { { "/.well-known/caldav", answer("405 Not Allowed", {}) },
               { "/", answer("405 Not Allowed", {}) } }
        << Error::NotCalDav << K::Failed << C::NotCalDav;
    // An answer about the account itself stays what it is.
    QTest::newRow("wrong password")
        << Scripts { { "/.well-known/caldav", answer("401 Unauthorized", {}) } }
        << Error::WrongCredentials << K::WrongCredentials << C::Unknown;
}

void TestCalDavHostile::discoverySaysWhyItFailed()
{
    QFETCH(Scripts, scripts);
    QFETCH(Error, error);
    QFETCH(SyncStatus::Kind, kind);
    QFETCH(SyncStatus::Cause, cause);
    m_server->scripts = scripts;
    const QUrl address = m_server->url(QStringLiteral("/"));
    // The URL is taken before close frees the port, so connections to it are then refused.
    if (scripts.contains("refuse"))
        m_server->close();

    // The client's answer...
    HttpCalDavClient client(address, QStringLiteral("ada"), QStringLiteral("pw"), smallBounds());
    Answer<Result, QList<TaskList>> found;
    client.discover(found.sink());
    WAIT_FOR(found);
    QCOMPARE(found.get<0>().error, error);
    QVERIFY(!found.get<0>().detail.isEmpty());

    // ...and what the service tells the settings window of it.
    ServiceFixture fixture(smallBounds());
    QSignalSpy failed(&fixture.service, &SyncService::discoveryFailed);
    fixture.service.discover(address, QStringLiteral("ada"), QStringLiteral("pw"), false);
    QVERIFY(failed.wait(kWaitMs));
    const auto why = failed.constFirst().constFirst().value<SyncStatus>();
    QCOMPARE(why.kind, kind);
    QCOMPARE(why.cause, cause);
}

// Discovery against a silent well-known address, ended only by cancelDiscovery; afterwards neither
// result signal fires and nothing about the account is kept.
void TestCalDavHostile::discoveryCanBeCancelled()
{
    m_server->scripts.insert("/.well-known/caldav", Script { Script::Mode::Silent, {}, {} });
    CalDavClient::Options options = smallBounds();
    // Only the cancel may end the request here.
    options.timeout = std::chrono::minutes(10);
    options.deadline = std::chrono::minutes(10);
    ServiceFixture fixture(options);
    QSignalSpy found(&fixture.service, &SyncService::listsFound);
    QSignalSpy failed(&fixture.service, &SyncService::discoveryFailed);
    fixture.service.discover(
        m_server->url(QStringLiteral("/")), QStringLiteral("ada"), QStringLiteral("pw"), false);
    // Waits until the request reaches the server, so the cancel meets a request in flight.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 1, kWaitMs);

    fixture.service.cancelDiscovery();
    // The client hangs up...
    QTRY_COMPARE_WITH_TIMEOUT(m_server->closedByClient, 1, kWaitMs);
    // ...and a list made now has no account to go to.
    fixture.service.createList(QStringLiteral("Tollo"));
    // One pass of the event loop gives queued signals and requests a chance to show before the
    // counts are checked.
    QCoreApplication::processEvents();
    QCOMPARE(found.size(), 0);
    QCOMPARE(failed.size(), 0);
    // Still one request: createList sent nothing.
    QCOMPARE(m_server->requests.size(), 1);
    // Nothing is kept.
    QVERIFY(!fixture.service.account());
    QCOMPARE(fixture.keeper.writes, 0);
    // No state file was written.
    QVERIFY(!QFile::exists(fixture.statePath));
}

// Runs without a GUI application object; the moc include supplies the meta-object of the class
// declared in this file.
QTEST_GUILESS_MAIN(TestCalDavHostile)
#include "tst_caldavhostile.moc"
