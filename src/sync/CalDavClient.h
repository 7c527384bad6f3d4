#pragma once

#include "sync/SyncService.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>

/// The HTTP conversation with one CalDAV account (RFC 4791, RFC 6578, RFC 6764). Every call is
/// asynchronous and answers once on the calling thread. `SyncNetwork::makeClient` gives the one
/// that speaks HTTP; tests give their own.
class CalDavClient
{
    Q_GADGET

public:
    struct Options
    {
        bool allowPlainHttp = false;
        qint64 maxBodyBytes = 32 * 1024 * 1024;
        /// The longest silence within one request (connecting, waiting, receiving).
        std::chrono::milliseconds timeout { 30000 };
        /// The longest one request may take in all, however steadily its answer trickles in.
        std::chrono::milliseconds deadline { 120000 };
    };

    enum class Error {
        None,
        /// 401, or 403 on a read (PROPFIND, REPORT, GET); a 403 on a write is `Refused`, since
        /// servers use it for refused content (RFC 4791 preconditions) too.
        WrongCredentials,
        /// No connection for another reason: a reset, no route, a network that is down.
        Unreachable,
        /// Nothing listens at the address's port: the host refused the connection.
        ConnectionRefused,
        /// The host name could not be resolved.
        HostNotFound,
        /// TLS: the certificate is not trusted (never ignored).
        CertificateUntrusted,
        /// 412: the resource's ETag is no longer the one given.
        PreconditionFailed,
        /// 404 or 410.
        NotFound,
        /// The sync token is no longer valid (RFC 6578 `valid-sync-token`), or the server does not
        /// support the sync-collection report: the caller falls back to a full listing.
        NeedsFullListing,
        /// Plain HTTP to a host that is not a loopback address, unconfirmed.
        InsecureRefused,
        /// A redirect to another origin (or more than 5 in a row), or a member URL on another
        /// origin: credentials go only to the account's origin.
        RedirectRefused,
        /// The answer exceeded `maxBodyBytes`.
        TooLarge,
        /// No answer within `timeout`, or the whole exchange took longer than `deadline`.
        Timeout,
        /// Malformed XML or iCalendar, a refused DTD or entity, an unexpected answer.
        Malformed,
        /// Any other HTTP status.
        Refused,
        /// This installation cannot talk to servers: its network module is missing or broken.
        Unavailable,
        /// Discovery only: the server answers, but not as a CalDAV server does (nothing at the
        /// address, no WebDAV methods, no multistatus).
        NotCalDav,
    };
    Q_ENUM(Error)

    struct Result
    {
        Error error = Error::None;
        int httpStatus = 0;
        /// What went wrong, for the log and the settings window (English, technical).
        QString detail;
        bool ok() const { return error == Error::None; }
    };

    /// One member of a task list: its href (absolute URL) and current ETag, or that it is gone.
    struct Change
    {
        QUrl url;
        QByteArray etag;
        bool removed = false;
    };

    struct Resource
    {
        QUrl url;
        QByteArray etag;
        QByteArray ics;
    };

    CalDavClient() = default;
    CalDavClient(const CalDavClient &) = delete;
    CalDavClient &operator=(const CalDavClient &) = delete;
    virtual ~CalDavClient() = default;

    /// Finds the account's task lists: `/.well-known/caldav` (then the server URL itself),
    /// `current-user-principal`, `calendar-home-set`, then the home's collections whose supported
    /// components include VTODO. A server that answers HTTP but no step of that is
    /// `Error::NotCalDav`.
    virtual void discover(std::function<void(Result, QList<SyncService::TaskList>)> done) = 0;
    /// Makes a task list (MKCALENDAR with VTODO as its one component) named `name` in the home
    /// found by `discover`.
    virtual void makeList(
        const QString &name, std::function<void(Result, SyncService::TaskList)> done)
        = 0;

    /// REPORT sync-collection from `token` (empty for the initial sync): the changed and removed
    /// members and the new token. `Error::NeedsFullListing` where the token is forgotten or the
    /// report unsupported.
    virtual void syncCollection(const QUrl &list, const QString &token,
        std::function<void(Result, QList<Change>, QString newToken)> done)
        = 0;
    /// REPORT calendar-query for every VTODO: each member's URL and ETag.
    virtual void listAll(const QUrl &list, std::function<void(Result, QList<Change>)> done) = 0;
    /// REPORT calendar-multiget of these members (at most a few hundred per call; the caller
    /// splits). Members the server no longer has are left out.
    virtual void fetch(const QUrl &list, const QList<QUrl> &members,
        std::function<void(Result, QList<Resource>)> done)
        = 0;
    /// GET one member.
    virtual void get(const QUrl &member, std::function<void(Result, Resource)> done) = 0;
    /// PUT: creates with `If-None-Match: *` where `ifMatch` is empty, else updates with
    /// `If-Match: <ifMatch>`. Answers the new ETag where the server gives one (else empty).
    virtual void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray etag)> done)
        = 0;
    /// DELETE with `If-Match: <ifMatch>` (unconditional where empty).
    virtual void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
        = 0;

    /// How many HTTP requests this client has sent (for the benchmark and the tests).
    virtual int requestCount() const = 0;
};
