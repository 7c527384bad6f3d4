/*
 * Talks CalDAV over Qt Network for one account: every request goes through Private::send, which
 * refuses addresses off the account's origin or on an unconfirmed scheme, adds preemptive Basic
 * credentials, bounds the answer's size and time, and follows redirects by hand. The answer always
 * reaches its callback on a later turn of the event loop. multistatus wraps send for XML answers,
 * and discovery chains findPrincipal, findHome and listHome, which records the calendar home that
 * makeList needs. syncRound repeats itself while the server marks its answer truncated and gathers
 * the changes of every round. The destructor aborts the replies listed in `active` without
 * answering them.
 */
#include "syncnet/HttpCalDavClient.h"

#include "sync/LoopbackHost.h"
#include "syncnet/Multistatus.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QSslError>
#include <QTimer>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <utility>

// Off by default: the verb, URL and status of each request. Never a header or a body, so no
// credential can reach it.
Q_LOGGING_CATEGORY(lcCalDav, "tollo.sync.http", QtWarningMsg)

namespace {

using Error = CalDavClient::Error;
using Result = CalDavClient::Result;
using Change = CalDavClient::Change;
using Resource = CalDavClient::Resource;
using TaskList = SyncService::TaskList;

// send starts each request with this many hops left and subtracts one per redirect it follows; a
// redirect that arrives with none left fails, so five are followed and a sixth is refused.
constexpr int kMaxRedirects = 5;
// A sync-collection answer may come in pieces (RFC 6578 section 3.6); more than this many rounds
// means a server that never finishes.
constexpr int kMaxSyncRounds = 1000;
// What Qt Network may hold unread for us; the reply stops reading the socket beyond it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// Compared against namespaceUri() when reading error bodies, and declared with the prefix D in
// every request body.
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

using Header = std::pair<QByteArray, QByteArray>;

// A request as it goes out; finished copies it whole to resend it to a redirect target.
struct Exchange
{
    QByteArray verb;
    QUrl url;
    QByteArray body;
    QList<Header> headers;
};

// What send hands its callback. `url` is the address that finally answered after any redirects,
// and multistatus passes it on as the base for resolving hrefs.
struct Answer
{
    Result result;
    QUrl url;
    QByteArray body;
    QByteArray etag;
};

// What one reply has gathered while it runs.
struct InFlight
{
    // Filled by `take` as data arrives; it never grows past the client's maxBodyBytes, because the
    // read that would pass it aborts instead.
    QByteArray body;
    // The first reason to abort wins. finished reports it ahead of SSL errors, network errors or
    // any HTTP status.
    Error abortReason = Error::None;
    QString abortDetail;
    // Gathered from the sslErrors signal; none are ignored, so a non-empty list makes finished
    // report CertificateUntrusted.
    QStringList sslErrors;
};

// A status of 0 stands for a failure with no HTTP status behind it.
Result failure(Error error, QString detail, int status = 0)
{
    return Result { error, status, std::move(detail) };
}

// The form used in logs and error details: user info, query and fragment are dropped, so neither
// credentials nor query values appear there.
QString shown(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effectivePort(a) == effectivePort(b);
}

// Other 3xx codes, such as 300 or 304, are not followed; errorForStatus turns them into Refused.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Any status outside 2xx that is not listed here becomes Refused. For example, a 500 gives Refused
// and a 409 gives Refused.
Error errorForStatus(int status, const QByteArray &verb)
{
    if (status >= 200 && status < 300)
        return Error::None;
    switch (status) {
    case 401:
        return Error::WrongCredentials;
    case 403: {
        // A 403 on a read is taken for missing rights of the account, and a 403 on a write for a
        // refusal of that change.
        const bool read = verb == "PROPFIND" || verb == "REPORT" || verb == "GET";
        return read ? Error::WrongCredentials : Error::Refused;
    }
    case 404:
    case 410:
        return Error::NotFound;
    case 412:
        return Error::PreconditionFailed;
    default:
        return Error::Refused;
    }
}

// Used only when the reply has no HTTP status at all.
Error errorForNetwork(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::OperationCanceledError: // what the transfer timeout ends a reply with
    case QNetworkReply::TimeoutError:
        return Error::Timeout;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return Error::Malformed;
    case QNetworkReply::ConnectionRefusedError:
        return Error::ConnectionRefused;
    case QNetworkReply::HostNotFoundError:
        return Error::HostNotFound;
    default:
        return Error::Unreachable;
    }
}

// Whether a failed discovery heard from an HTTP server that is no CalDAV server: nothing at the
// addresses tried, an answer that is no multistatus, or a refusal of the WebDAV methods.
bool answeredButNotCalDav(const Result &result)
{
    // NotFound and Malformed always count, while Refused counts only for 400, 405 or 501.
    switch (result.error) {
    case Error::NotFound:
    case Error::Malformed:
        return true;
    case Error::Refused:
        return result.httpStatus == 400 || result.httpStatus == 405 || result.httpStatus == 501;
    default:
        return false;
    }
}

// The names of the elements in a WebDAV error body (RFC 4918 section 16), such as
// `valid-sync-token` or `supported-report`. The same refusal of DTDs and entities as the
// multistatus reader: anything of that kind gives no names.
QStringList davErrorConditions(const QByteArray &body)
{
    // Depth counts open elements. The root at depth 1 must be DAV:error, and only its direct
    // children at depth 2 are named, whatever their namespace. For example,
    // `<D:error><D:valid-sync-token/></D:error>` gives ["valid-sync-token"].
    QStringList names;
    QXmlStreamReader xml(body);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return {};
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1 && (xml.namespaceUri() != kDav || xml.name() != QLatin1String("error")))
                return {};
            if (depth == 2)
                names << xml.name().toString();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // A body that is cut off or not well-formed gives no names, even if some were read before the
    // error.
    if (xml.hasError())
        return {};
    return names;
}

// Writes a request body in the DAV: and CalDAV namespaces, with the prefixes D and C.
class Body
{
public:
    // The namespaces are written before the root element, so they are declared on it and every
    // later element uses the prefixes D and C.
    explicit Body(const QString &ns, const QString &root)
        : m_xml(&m_bytes)
    {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(kDav, QStringLiteral("D"));
        m_xml.writeNamespace(kCalDav, QStringLiteral("C"));
        m_xml.writeStartElement(ns, root);
    }
    QXmlStreamWriter &xml() { return m_xml; }
    // writeEndDocument closes every element still open, including the root. Callers close only the
    // children they opened themselves.
    QByteArray finish()
    {
        m_xml.writeEndDocument();
        return m_bytes;
    }

private:
    // Must stay declared before m_xml: members are built in declaration order, and m_xml is
    // constructed writing into m_bytes.
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// A PROPFIND asking for the given (namespace, name) properties as empty elements.
QByteArray propfindBody(const QList<std::pair<QString, QString>> &props)
{
    Body body(kDav, QStringLiteral("propfind"));
    body.xml().writeStartElement(kDav, QStringLiteral("prop"));
    for (const auto &[ns, name] : props)
        body.xml().writeEmptyElement(ns, name);
    body.xml().writeEndElement();
    return body.finish();
}

// Empty segments are skipped, so "/cal/work/" gives "work"; the path "/" gives an empty string.
QString lastSegment(const QUrl &url)
{
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

// Collections need the slash so that relative hrefs resolve inside them. "/cal/work" resolved with
// "x.ics" gives "/cal/x.ics", while "/cal/work/" gives "/cal/work/x.ics".
QUrl withTrailingSlash(QUrl url)
{
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace

// Holds the account and network state that every request and discovery step shares.
class HttpCalDavClient::Private
{
public:
    Private(HttpCalDavClient *q, QUrl server, QString user, QString password, Options options);

    void send(
        Exchange exchange, std::function<void(Answer)> done, int redirectsLeft = kMaxRedirects);
    void finished(QNetworkReply *reply, const std::shared_ptr<InFlight> &state,
        const Exchange &exchange, const std::function<void(Answer)> &done, int redirectsLeft);
    // Answers on the next turn of the event loop, and never once the client is gone.
    void answerLater(std::function<void()> answer);
    // Nothing when `url` may be sent to; otherwise the failure that send or finished reports
    // without sending.
    std::optional<Result> refusal(const QUrl &url) const;

    // Sends a multistatus request and parses its answer.
    void multistatus(Exchange exchange, std::function<void(Result, Multistatus, QUrl)> done);
    std::optional<QUrl> member(const QUrl &base, const QString &href) const;

    // Discovery, step by step.
    void findPrincipal(
        const QUrl &url, bool wellKnown, std::function<void(Result, QList<TaskList>)> done);
    void findHome(const QUrl &principal, std::function<void(Result, QList<TaskList>)> done);
    void listHome(const QUrl &home, std::function<void(Result, QList<TaskList>)> done);
    void syncRound(const QUrl &list, const QString &token, QList<Change> changes, int round,
        std::function<void(Result, QList<Change>, QString)> done);

    // The public object, used as the owner of the manager, as the context of reply-finished
    // handlers and as the liveness check in answerLater.
    HttpCalDavClient *q;
    QNetworkAccessManager *manager;
    QUrl server;
    QString user;
    // Built once from user and password; the password itself is not kept.
    QByteArray authorization;
    Options options;
    // Empty until listHome succeeds; makeList creates new lists under it.
    QUrl home;
    // Counts every request handed to Qt, each redirect hop included; requests refused before
    // sending are not counted.
    int requests = 0;
    // Replies between sending and finishing. finished removes each one, and the destructor aborts
    // those still here.
    QSet<QNetworkReply *> active;
};

// The server URL is stripped of user info and fragment and given a trailing slash, so relative
// discovery paths resolve under it.
HttpCalDavClient::Private::Private(
    HttpCalDavClient *q, QUrl server, QString user, QString password, Options options)
    : q(q)
    , manager(new QNetworkAccessManager(q))
    // Credentials in the address itself would go out with every request Qt makes: dropped.
    , server(withTrailingSlash(server.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment)))
    , user(std::move(user))
    , authorization("Basic " + (this->user + QLatin1Char(':') + password).toUtf8().toBase64())
    , options(options)
{
    // Redirects are followed by hand, within the account's origin only.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // finished frees each reply with deleteLater, after it has read the reply's status and
    // headers.
    manager->setAutoDeleteReplies(false);
}

std::optional<Result> HttpCalDavClient::Private::refusal(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return failure(
            Error::Malformed, QStringLiteral("not a server address: %1").arg(shown(url)));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http")) {
        if (!options.allowPlainHttp && !isLoopbackHost(url.host()))
            return failure(Error::InsecureRefused,
                QStringLiteral("plain HTTP to %1 is not confirmed").arg(url.host()));
    } else if (scheme != QLatin1String("https")) {
        return failure(
            Error::InsecureRefused, QStringLiteral("unsupported scheme \"%1\"").arg(scheme));
    }
    // The credentials go only where the user pointed the account.
    if (!sameOrigin(url, server))
        return failure(Error::RedirectRefused,
            QStringLiteral("%1 is not on the account's server").arg(shown(url)));
    return std::nullopt;
}

// The QPointer is the liveness check: once the client is destroyed, a queued answer is dropped.
void HttpCalDavClient::Private::answerLater(std::function<void()> answer)
{
    // Without the client as context: the answer may delete the client, which Qt does not allow
    // from within an event delivered to the client itself. Runs on this thread.
    QTimer::singleShot(0, [client = QPointer<HttpCalDavClient>(q), answer = std::move(answer)] {
        if (client)
            answer();
    });
}

void HttpCalDavClient::Private::send(
    Exchange exchange, std::function<void(Answer)> done, int redirectsLeft)
{
    // Even a request refused before sending is answered later, so a callback never runs inside the
    // call that started it.
    if (const std::optional<Result> refused = refusal(exchange.url)) {
        qCDebug(lcCalDav) << exchange.verb << shown(exchange.url) << "refused:" << refused->detail;
        answerLater([done, answer = Answer { *refused, exchange.url, {}, {} }] { done(answer); });
        return;
    }

    // The transfer timeout counts inactivity on the transfer; the overall deadline is the separate
    // timer set up below.
    QNetworkRequest request(exchange.url);
    request.setTransferTimeout(int(options.timeout.count()));
    // Both cache attributes are set so every answer comes from the server, never from a stored
    // copy, and none is stored.
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Preemptive Basic: the origin is the account's (checked above), so the first request already
    // carries it, which saves a round trip per request against a 401 challenge.
    request.setRawHeader("Authorization", authorization);
    request.setRawHeader("User-Agent", "Tollo");
    // Bodies arrive as sent, so the byte bound is the bound of what is parsed (no inflating).
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto &[name, value] : exchange.headers)
        request.setRawHeader(name, value);

    ++requests;
    QNetworkReply *reply = manager->sendCustomRequest(request, exchange.verb, exchange.body);
    // Qt stops reading the socket once this many bytes wait unread, so memory use depends on how
    // fast `take` drains the reply.
    reply->setReadBufferSize(kReadBufferBytes);
    active.insert(reply);
    // Shared by the lambdas below and by finished, and kept alive by whichever of them still holds
    // it.
    auto state = std::make_shared<InFlight>();
    const qint64 maxBytes = options.maxBodyBytes;

    // The guard makes repeated triggers, such as the deadline timer after a size abort, keep the
    // first reason and detail.
    auto abortWith = [reply, state, manager = manager](Error error, QString detail) {
        if (state->abortReason != Error::None)
            return;
        state->abortReason = error;
        state->abortDetail = std::move(detail);
        reply->abort();
        // Qt's network thread goes on reading an aborted answer to the end (for ever, from a
        // hostile server): only dropping the connections hangs up. Other requests of this client
        // running now end with an error too.
        manager->clearConnectionCache();
    };
    // The size is checked before reading. With maxBytes at 1,000,000, 900,000 bytes held and
    // 200,000 available, the reply is aborted and those bytes are never read. After an abort the
    // reply is closed, and nothing more is taken.
    auto take = [reply, state, maxBytes, abortWith] {
        if (state->abortReason != Error::None || !reply->isOpen())
            return;
        if (state->body.size() + reply->bytesAvailable() > maxBytes) {
            abortWith(Error::TooLarge,
                QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes));
            return;
        }
        state->body += reply->readAll();
    };
    // Rejects an answer by its announced Content-Length before its body arrives; an answer without
    // the header is bounded only by `take`.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, abortWith] {
        bool known = false;
        const qint64 length
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > maxBytes)
            abortWith(Error::TooLarge,
                QStringLiteral("the answer announces %1 bytes, more than %2")
                    .arg(length)
                    .arg(maxBytes));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    // Never ignored: an untrusted certificate ends the request.
    QObject::connect(
        reply, &QNetworkReply::sslErrors, reply, [state](const QList<QSslError> &errors) {
            for (const QSslError &error : errors)
                state->sslErrors << error.errorString();
        });
    // The deadline bounds the whole exchange. Its timer has the reply as context, so it is dropped
    // when the reply is deleted.
    QTimer::singleShot(options.deadline, reply, [abortWith, deadline = options.deadline] {
        abortWith(Error::Timeout,
            QStringLiteral("no complete answer within %1 s").arg(deadline.count() / 1000.0));
    });
    // take() runs first to collect bytes that arrived with the end and were not yet read. The
    // handler's context is q, not the reply.
    QObject::connect(reply, &QNetworkReply::finished, q,
        [this, reply, state, exchange, done, redirectsLeft, take] {
            take();
            finished(reply, state, exchange, done, redirectsLeft);
        });
}

// The outcome is chosen in a fixed order: our own abort, then SSL errors, then no HTTP status (a
// network error), then a redirect, then the status itself.
void HttpCalDavClient::Private::finished(QNetworkReply *reply,
    const std::shared_ptr<InFlight> &state, const Exchange &exchange,
    const std::function<void(Answer)> &done, int redirectsLeft)
{
    active.remove(reply);
    // Stops further signals of the reply from reaching `take` and the size check while the reply
    // waits for deleteLater.
    reply->disconnect();
    reply->deleteLater();

    // 0 when no HTTP status line was received.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Answer answer { Result { Error::None, status, {} }, exchange.url, {}, {} };
    const QString what
        = QString::fromLatin1(exchange.verb) + QLatin1Char(' ') + shown(exchange.url);

    if (state->abortReason != Error::None) {
        answer.result.error = state->abortReason;
        answer.result.detail = what + QStringLiteral(": ") + state->abortDetail;
    } else if (!state->sslErrors.isEmpty()) {
        answer.result.error = Error::CertificateUntrusted;
        answer.result.detail
            = what + QStringLiteral(": ") + state->sslErrors.join(QStringLiteral("; "));
    } else if (status == 0) {
        answer.result.error = errorForNetwork(reply->error());
        answer.result.detail = what + QStringLiteral(": ") + reply->errorString();
    } else if (isRedirect(status)) {
        // Location is resolved against the address just asked, so a relative target such as
        // "/new/" stays on the same host.
        const QUrl target = exchange.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        // A redirect target faces the same checks as the first request. An https-to-http redirect
        // on the same host fails, since the schemes differ.
        if (const std::optional<Result> refused = refusal(target)) {
            answer.result = failure(Error::RedirectRefused,
                what + QStringLiteral(": redirected away: ") + refused->detail, status);
        } else if (redirectsLeft == 0) {
            answer.result = failure(Error::RedirectRefused,
                what + QStringLiteral(": more than %1 redirects").arg(kMaxRedirects), status);
        } else {
            qCDebug(lcCalDav) << exchange.verb << shown(exchange.url) << status << "to"
                              << shown(target);
            Exchange next = exchange;
            next.url = target;
            // Only 303 turns the request into a bodiless GET. 301, 302, 307 and 308 resend the
            // same verb and body to the new address.
            if (status == 303) {
                next.verb = "GET";
                next.body.clear();
            }
            // The same callback goes along, so the caller hears only the final answer, whose url
            // is the last target.
            send(std::move(next), done, redirectsLeft - 1);
            return;
        }
    } else {
        // Error bodies are kept as well as successful ones; syncRound reads WebDAV error
        // conditions from them.
        answer.body = std::move(state->body);
        // The raw header, quotes included, as the server sent it; put and remove callers pass this
        // value back in If-Match.
        answer.etag = reply->rawHeader("ETag");
        answer.result.error = errorForStatus(status, exchange.verb);
        if (answer.result.error != Error::None)
            answer.result.detail = what
                + QStringLiteral(": HTTP %1 %2")
                      .arg(status)
                      .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    qCDebug(lcCalDav) << exchange.verb << shown(exchange.url) << status << answer.result.detail;
    answerLater([done, answer = std::move(answer)] { done(answer); });
}

// The callback gets the address that answered, which its hrefs are resolved against. A 2xx answer
// that parseMultistatus cannot read becomes Malformed, keeping its HTTP status.
void HttpCalDavClient::Private::multistatus(
    Exchange exchange, std::function<void(Result, Multistatus, QUrl)> done)
{
    exchange.headers.append(Header("Content-Type", "application/xml; charset=utf-8"));
    send(std::move(exchange), [done](const Answer &answer) {
        if (!answer.result.ok()) {
            done(answer.result, {}, answer.url);
            return;
        }
        QString why;
        std::optional<Multistatus> parsed = parseMultistatus(answer.body, &why);
        if (!parsed) {
            done(failure(Error::Malformed,
                     shown(answer.url) + QStringLiteral(": unreadable answer: ") + why,
                     answer.result.httpStatus),
                {}, answer.url);
            return;
        }
        done(answer.result, std::move(*parsed), answer.url);
    });
}

// Relative hrefs resolve against `base`; an empty href or one resolving to another origin gives
// nothing, and that response is skipped by the callers.
std::optional<QUrl> HttpCalDavClient::Private::member(const QUrl &base, const QString &href) const
{
    if (href.isEmpty())
        return std::nullopt;
    const QUrl url = base.resolved(QUrl(href));
    // A member elsewhere could not be fetched with the account's credentials.
    if (!url.isValid() || !sameOrigin(url, server))
        return std::nullopt;
    return url;
}

HttpCalDavClient::HttpCalDavClient(
    QUrl server, QString user, QString password, Options options, QObject *parent)
    : QObject(parent)
    , d(new Private(this, std::move(server), std::move(user), std::move(password), options))
{ }

// Each reply is disconnected before its abort, so its finished handler never runs against a
// deleted Private. Answers already queued by answerLater are dropped by their QPointer check.
HttpCalDavClient::~HttpCalDavClient()
{
    // No answer after the end: the replies still running are dropped without a word.
    for (QNetworkReply *reply : std::as_const(d->active)) {
        reply->disconnect();
        reply->abort();
    }
    delete d;
}

int HttpCalDavClient::requestCount() const
{
    return d->requests;
}

void HttpCalDavClient::discover(std::function<void(Result, QList<TaskList>)> done)
{
    const QUrl wellKnown = d->server.resolved(QUrl(QStringLiteral("/.well-known/caldav")));
    d->findPrincipal(
        wellKnown, true, [done = std::move(done)](Result result, QList<TaskList> lists) {
            if (answeredButNotCalDav(result))
                result.error = Error::NotCalDav;
            done(std::move(result), std::move(lists));
        });
}

// A calendar-home-set in the answer skips the principal step. Otherwise a named principal is asked
// next, and only then do the fallbacks apply.
void HttpCalDavClient::Private::findPrincipal(
    const QUrl &url, bool wellKnown, std::function<void(Result, QList<TaskList>)> done)
{
    Exchange exchange { "PROPFIND", url,
        propfindBody({ { kDav, QStringLiteral("current-user-principal") },
            { kCalDav, QStringLiteral("calendar-home-set") } }),
        { { "Depth", "0" } } };
    multistatus(std::move(exchange),
        [this, wellKnown, done](const Result &result, const Multistatus &answer, const QUrl &at) {
            if (!result.ok()) {
                // Only an answer about the account itself is final; anything else at the
                // well-known address (absent, elsewhere, unreadable) leaves the given URL to try.
                const bool final = result.error == Error::WrongCredentials
                    || result.error == Error::CertificateUntrusted
                    || result.error == Error::Unreachable
                    || result.error == Error::ConnectionRefused
                    || result.error == Error::HostNotFound || result.error == Error::InsecureRefused
                    || result.error == Error::Timeout;
                // The retry passes wellKnown as false, so the fallback to the account's own URL
                // happens at most once.
                if (wellKnown && !final)
                    findPrincipal(server, false, done);
                else
                    done(result, {});
                return;
            }
            for (const DavResponse &response : answer.responses) {
                if (const auto found = member(at, response.calendarHome)) {
                    listHome(withTrailingSlash(*found), done);
                    return;
                }
            }
            for (const DavResponse &response : answer.responses) {
                if (const auto found = member(at, response.principal)) {
                    findHome(*found, done);
                    return;
                }
            }
            // The well-known address answered but named neither a home nor a principal; the
            // account's URL is asked in its place.
            if (wellKnown) {
                findPrincipal(server, false, done);
                return;
            }
            // No principal named: the given URL may be the principal or the home itself.
            findHome(at, done);
        });
}

// When the principal names no calendar home, the principal's own URL is listed as the home.
void HttpCalDavClient::Private::findHome(
    const QUrl &principal, std::function<void(Result, QList<TaskList>)> done)
{
    Exchange exchange { "PROPFIND", principal,
        propfindBody({ { kCalDav, QStringLiteral("calendar-home-set") } }), { { "Depth", "0" } } };
    multistatus(std::move(exchange),
        [this, done](const Result &result, const Multistatus &answer, const QUrl &at) {
            if (!result.ok()) {
                done(result, {});
                return;
            }
            for (const DavResponse &response : answer.responses) {
                if (const auto found = member(at, response.calendarHome)) {
                    listHome(withTrailingSlash(*found), done);
                    return;
                }
            }
            listHome(withTrailingSlash(at), done);
        });
}

// Depth 1 lists the home and its direct members. The home's own entry, entries on other origins,
// non-calendars and calendars that do not take tasks are skipped.
void HttpCalDavClient::Private::listHome(
    const QUrl &homeUrl, std::function<void(Result, QList<TaskList>)> done)
{
    Exchange exchange { "PROPFIND", homeUrl,
        propfindBody(
            { { kDav, QStringLiteral("resourcetype") }, { kDav, QStringLiteral("displayname") },
                { kCalDav, QStringLiteral("supported-calendar-component-set") } }),
        { { "Depth", "1" } } };
    multistatus(std::move(exchange),
        [this, done](const Result &result, const Multistatus &answer, const QUrl &at) {
            if (!result.ok()) {
                done(result, {});
                return;
            }
            // Recorded on every successful listing at the address that answered; makeList builds
            // its URLs from it.
            home = at;
            QList<TaskList> lists;
            for (const DavResponse &response : answer.responses) {
                const auto url = member(at, response.href);
                if (!url || !response.isCalendar || !response.supportsTasks
                    || url->matches(at, QUrl::StripTrailingSlash))
                    continue;
                const QUrl list = withTrailingSlash(*url);
                const QString name
                    = response.displayName.isEmpty() ? lastSegment(list) : response.displayName;
                lists.append(TaskList { list, name });
            }
            done(result, lists);
        });
}

// Every successful discovery ends in listHome, which sets `home`, so the second makeList call goes
// straight to MKCALENDAR and does not discover again.
void HttpCalDavClient::makeList(const QString &name, std::function<void(Result, TaskList)> done)
{
    if (d->home.isEmpty()) {
        // The home comes from discovery; a client made just for this finds it first.
        discover([this, name, done](const Result &result, const QList<TaskList> &) {
            if (!result.ok())
                done(result, {});
            else
                makeList(name, done);
        });
        return;
    }
    // A fresh UUID names the new collection under the home; the trailing slash makes it a
    // collection URL.
    const QUrl url = d->home.resolved(
        QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/')));
    Body body(kCalDav, QStringLiteral("mkcalendar"));
    body.xml().writeStartElement(kDav, QStringLiteral("set"));
    body.xml().writeStartElement(kDav, QStringLiteral("prop"));
    body.xml().writeTextElement(kDav, QStringLiteral("displayname"), name);
    body.xml().writeStartElement(kCalDav, QStringLiteral("supported-calendar-component-set"));
    body.xml().writeEmptyElement(kCalDav, QStringLiteral("comp"));
    body.xml().writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
    body.xml().writeEndElement();
    body.xml().writeEndElement();
    body.xml().writeEndElement();
    Exchange exchange { "MKCALENDAR", url, body.finish(),
        { { "Content-Type", "application/xml; charset=utf-8" } } };
    // On success the list is reported at the address that finally answered, which differs from
    // `url` after a redirect.
    d->send(std::move(exchange), [done, name](const Answer &answer) {
        if (!answer.result.ok())
            done(answer.result, {});
        else
            done(answer.result, TaskList { answer.url, name });
    });
}

void HttpCalDavClient::syncCollection(const QUrl &list, const QString &token,
    std::function<void(Result, QList<Change>, QString newToken)> done)
{
    d->syncRound(withTrailingSlash(list), token, {}, 0, std::move(done));
}

// `changes` carries what earlier rounds gathered, and `round` counts them from 0. Only the last
// round's token reaches `done`, while a failure in any round discards all changes.
void HttpCalDavClient::Private::syncRound(const QUrl &list, const QString &token,
    QList<Change> changes, int round, std::function<void(Result, QList<Change>, QString)> done)
{
    Body body(kDav, QStringLiteral("sync-collection"));
    body.xml().writeTextElement(kDav, QStringLiteral("sync-token"), token);
    body.xml().writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
    body.xml().writeStartElement(kDav, QStringLiteral("prop"));
    body.xml().writeEmptyElement(kDav, QStringLiteral("getetag"));
    body.xml().writeEndElement();
    Exchange exchange { "REPORT", list, body.finish(), { { "Depth", "0" } } };
    exchange.headers.append(Header("Content-Type", "application/xml; charset=utf-8"));

    send(std::move(exchange),
        [this, list, token, changes = std::move(changes), round, done](
            const Answer &answer) mutable {
            const int status = answer.result.httpStatus;
            if (!answer.result.ok()) {
                Result result = answer.result;
                const QStringList conditions = davErrorConditions(answer.body);
                // Servers refuse a token they no longer know in more ways than RFC 6578's
                // precondition (Xandikos answers 500): a refusal of a request with a token is
                // taken for one, and the caller lists anew once, without a token. A refusal of
                // that says what is really wrong.
                const bool forgotten = conditions.contains(QLatin1String("valid-sync-token"))
                    || (!token.isEmpty()
                        && (status == 403 || status == 409 || status == 412 || status == 500));
                const bool unsupported = status == 501
                    || (status == 403 && conditions.contains(QLatin1String("supported-report")))
                    || (token.isEmpty() && (status == 400 || status == 405));
                if (forgotten || unsupported) {
                    result.error = Error::NeedsFullListing;
                    result.detail += forgotten ? QStringLiteral(" (the sync token was refused)")
                                               : QStringLiteral(" (no sync-collection report)");
                }
                done(result, {}, {});
                return;
            }
            QString why;
            const std::optional<Multistatus> parsed = parseMultistatus(answer.body, &why);
            if (!parsed) {
                done(failure(Error::Malformed,
                         shown(list) + QStringLiteral(": unreadable answer: ") + why, status),
                    {}, {});
                return;
            }
            // Set only by the list's own entry with status 507.
            bool truncated = false;
            for (const DavResponse &response : parsed->responses) {
                const auto url = member(list, response.href);
                if (!url)
                    continue;
                if (url->matches(list, QUrl::StripTrailingSlash)) {
                    // The list itself with 507: more changes follow from the new token.
                    truncated = response.status == 507;
                    continue;
                }
                // A removed member carries no ETag, and a changed one carries the ETag the server
                // reported.
                const bool removed = response.status == 404 || response.status == 410;
                changes.append(Change { *url, removed ? QByteArray() : response.etag, removed });
            }
            // An answer without a new token is unusable even when it lists changes, since the next
            // sync would have nothing to start from.
            if (parsed->syncToken.isEmpty()) {
                done(failure(Error::Malformed,
                         shown(list) + QStringLiteral(": the answer has no sync token"), status),
                    {}, {});
                return;
            }
            // A truncated answer that returns the same token would repeat forever, so it is
            // delivered as it stands.
            if (truncated && parsed->syncToken != token) {
                // Rounds count from 0, so at most 1000 REPORTs go out for one sync.
                if (round + 1 >= kMaxSyncRounds) {
                    done(failure(Error::Malformed,
                             shown(list) + QStringLiteral(": the changes never end"), status),
                        {}, {});
                    return;
                }
                syncRound(list, parsed->syncToken, std::move(changes), round + 1, done);
                return;
            }
            done(answer.result, changes, parsed->syncToken);
        });
}

// A calendar-query limited to VCALENDARs holding a VTODO, asking only for ETags. Each member comes
// back as an unremoved Change, and entries with a status other than 0 or 200 are skipped.
void HttpCalDavClient::listAll(const QUrl &list, std::function<void(Result, QList<Change>)> done)
{
    Body body(kCalDav, QStringLiteral("calendar-query"));
    body.xml().writeStartElement(kDav, QStringLiteral("prop"));
    body.xml().writeEmptyElement(kDav, QStringLiteral("getetag"));
    body.xml().writeEndElement();
    body.xml().writeStartElement(kCalDav, QStringLiteral("filter"));
    body.xml().writeStartElement(kCalDav, QStringLiteral("comp-filter"));
    body.xml().writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
    body.xml().writeEmptyElement(kCalDav, QStringLiteral("comp-filter"));
    body.xml().writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
    body.xml().writeEndElement();
    body.xml().writeEndElement();
    const QUrl collection = withTrailingSlash(list);
    d->multistatus(Exchange { "REPORT", collection, body.finish(), { { "Depth", "1" } } },
        [this, collection, done](const Result &result, const Multistatus &answer, const QUrl &) {
            if (!result.ok()) {
                done(result, {});
                return;
            }
            QList<Change> members;
            for (const DavResponse &response : answer.responses) {
                const auto url = d->member(collection, response.href);
                if (!url || url->matches(collection, QUrl::StripTrailingSlash)
                    || (response.status != 0 && response.status != 200))
                    continue;
                members.append(Change { *url, response.etag, false });
            }
            done(result, members);
        });
}

// One calendar-multiget for all members; an empty list sends nothing and answers later with a
// default-made Result and no resources.
void HttpCalDavClient::fetch(
    const QUrl &list, const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done)
{
    if (members.isEmpty()) {
        d->answerLater([done] { done({}, {}); });
        return;
    }
    Body body(kCalDav, QStringLiteral("calendar-multiget"));
    body.xml().writeStartElement(kDav, QStringLiteral("prop"));
    body.xml().writeEmptyElement(kDav, QStringLiteral("getetag"));
    body.xml().writeEmptyElement(kCalDav, QStringLiteral("calendar-data"));
    body.xml().writeEndElement();
    for (const QUrl &url : members)
        body.xml().writeTextElement(kDav, QStringLiteral("href"), url.path(QUrl::FullyEncoded));
    const QUrl collection = withTrailingSlash(list);
    d->multistatus(Exchange { "REPORT", collection, body.finish(), { { "Depth", "1" } } },
        [this, collection, done](const Result &result, const Multistatus &answer, const QUrl &) {
            if (!result.ok()) {
                done(result, {});
                return;
            }
            QList<Resource> resources;
            for (const DavResponse &response : answer.responses) {
                const auto url = d->member(collection, response.href);
                // Entries without calendar data, or with a status other than 0 or 200, are left
                // out, so fewer resources than members may come back.
                if (!url || response.calendarData.isEmpty()
                    || (response.status != 0 && response.status != 200))
                    continue;
                resources.append(Resource { *url, response.etag, response.calendarData });
            }
            done(result, resources);
        });
}

// The Resource carries the address that finally answered and the ETag header of that answer.
void HttpCalDavClient::get(const QUrl &member, std::function<void(Result, Resource)> done)
{
    d->send(Exchange { "GET", member, {}, { { "Accept", "text/calendar" } } },
        [done](const Answer &answer) {
            if (!answer.result.ok())
                done(answer.result, {});
            else
                done(answer.result, Resource { answer.url, answer.etag, answer.body });
        });
}

// An empty ifMatch makes the PUT create only (If-None-Match: *); otherwise it replaces only that
// version. A 412 reaches the caller as PreconditionFailed.
void HttpCalDavClient::put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
    std::function<void(Result, QByteArray etag)> done)
{
    Exchange exchange { "PUT", member, ics,
        { { "Content-Type", "text/calendar; charset=utf-8" } } };
    if (ifMatch.isEmpty())
        exchange.headers.append(Header("If-None-Match", "*"));
    else
        exchange.headers.append(Header("If-Match", ifMatch));
    d->send(std::move(exchange), [done](const Answer &answer) {
        // The ETag is passed on only on success, and it is empty when the server sent none.
        done(answer.result, answer.result.ok() ? answer.etag : QByteArray());
    });
}

// Without ifMatch the DELETE has no condition and removes whatever version the server holds.
void HttpCalDavClient::remove(
    const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
{
    Exchange exchange { "DELETE", member, {}, {} };
    if (!ifMatch.isEmpty())
        exchange.headers.append(Header("If-Match", ifMatch));
    d->send(std::move(exchange), [done](const Answer &answer) { done(answer.result); });
}
