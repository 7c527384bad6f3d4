#pragma once

#include "sync/RemoteTaskList.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <functional>

/// A task list held in memory, answering as a CalDAV server does (ETags, preconditions, a
/// sync-collection change log with tokens), each answer through the event loop. The test acts as
/// the other device through `phonePut` and `phoneRemove`.
class FakeTaskList final : public QObject, public RemoteTaskList
{
    Q_OBJECT

public:
    struct Member
    {
        QByteArray etag;
        QByteArray ics;
    };

    explicit FakeTaskList(QUrl url = QUrl(QStringLiteral("http://127.0.0.1/dav/ana/tasks/")));

    QUrl url() const override { return m_url; }
    void syncCollection(const QString &token,
        std::function<void(Result, QList<Change>, QString newToken)> done) override;
    void listAll(std::function<void(Result, QList<Change>)> done) override;
    void fetch(
        const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done) override;
    void get(const QUrl &member, std::function<void(Result, Resource)> done) override;
    void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray etag)> done) override;
    void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done) override;

    /// The other device writes a member (no precondition); returns its URL.
    QUrl phonePut(const QString &name, const QByteArray &ics);
    void phoneRemove(const QUrl &member);

    /// What the server holds, to bring back later with `restore` (a backup).
    struct Snapshot
    {
        QMap<QUrl, Member> members;
        qsizetype logSize = 0;
    };
    Snapshot backup() const { return { m_members, m_log.size() }; }
    /// The server comes back from `snapshot` with the ETags it had then: it knows the tokens it
    /// had given until then (the backup holds them), and none given since.
    void restore(const Snapshot &snapshot);
    /// The list is deleted and made again, empty, at the same address: every token is forgotten.
    void makeAgain();

    const QMap<QUrl, Member> &members() const { return m_members; }
    /// Every request so far, by kind ("sync", "list", "fetch", "get", "put", "delete").
    const QStringList &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    /// The client came back after it "died": requests are answered again.
    void revive()
    {
        m_dead = false;
        dieAtRequest = 0;
    }
    bool dead() const { return m_dead; }

    /// Every member asked for by `fetch`, in order.
    QList<QUrl> fetched;
    /// Every request fails as if the server were down.
    bool offline = false;
    /// Tokens older than this are forgotten (`NeedsFullListing`).
    int forgetTokensBefore = 0;
    /// Every delete with `If-Match` meets a 412, whatever the ETag.
    bool refuseConditionalDeletes = false;
    /// The server knows no sync-collection report.
    bool noSyncReport = false;
    /// The report gives the difference between the token's snapshot and now, as Xandikos does: a
    /// member made after the token and removed since is not reported.
    bool snapshotDiff = false;
    /// The request with this number (counting from 1) is carried out but never answered, and
    /// later ones are neither carried out nor answered: the client was killed. 0: never.
    int dieAtRequest = 0;
    /// Runs before a request is carried out (the other device acting at that moment).
    std::function<void(const QString &kind, const QUrl &member)> beforeRequest;

private:
    /// Whether to carry out the request; `answer` runs later unless the client "died".
    bool begin(const QString &kind, const QUrl &member);
    void answer(std::function<void()> reply);
    QByteArray nextEtag();
    void logChange(const QUrl &member);

    QUrl m_url;
    QMap<QUrl, Member> m_members;
    /// One entry per change, in order: the token of the change log is its length.
    QList<QUrl> m_log;
    /// Tokens carry the history they belong to ("<history>:<log length>"): a restored server
    /// knows none of those given after its backup.
    int m_history = 0;
    /// Earlier histories a restored backup still knows: their tokens up to this log length.
    QHash<int, qsizetype> m_knownUpTo;
    QStringList m_requests;
    int m_etags = 0;
    bool m_dead = false;
};
