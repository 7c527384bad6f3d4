/*
 * Carries out each remote task list request against an in-memory map of members, records its kind,
 * and posts the reply through a zero-delay timer, so a callback never runs inside the call that
 * asked for it. Each write or delete appends the member's URL to a change log. A sync token names
 * a history number and a log length, and syncCollection replays the log from that length. restore
 * and makeAgain start a new history, and m_knownUpTo keeps which older tokens a restored backup
 * still accepts. The public switches such as offline and dieAtRequest are checked at the start of
 * each request.
 */
#include "FakeTaskList.h"

#include <QSet>
#include <QTimer>

using namespace Qt::StringLiterals;
using Error = CalDavClient::Error;

namespace {

// Status 0 marks a failure with no HTTP answer at all, as for Unreachable; other failures carry
// the HTTP code a server would send.
CalDavClient::Result fail(Error error, int status)
{
    return { error, status, u"fake server"_s };
}

} // namespace

FakeTaskList::FakeTaskList(QUrl url)
    : m_url(std::move(url))
{ }

bool FakeTaskList::begin(const QString &kind, const QUrl &member)
{
    // Once dead, a request is neither recorded nor carried out nor answered.
    if (m_dead)
        return false;
    m_requests.append(kind);
    // The dying request is still recorded and carried out, and only its reply is dropped by
    // answer: with dieAtRequest 3, the third request changes members but never calls back, and the
    // fourth stops at m_dead above.
    if (dieAtRequest > 0 && m_requests.size() >= dieAtRequest)
        m_dead = true;
    // Runs after counting and before the request's own work, so members changed here are what the
    // request then sees.
    if (beforeRequest)
        beforeRequest(kind, member);
    return true;
}

void FakeTaskList::answer(std::function<void()> reply)
{
    if (m_dead)
        return;
    // With this as context, the reply is dropped if the fake is destroyed before the event loop
    // runs it.
    QTimer::singleShot(0, this, std::move(reply));
}

QByteArray FakeTaskList::nextEtag()
{
    // The counter is never reset, not even by makeAgain, so ETags read "\"e1\"", "\"e2\"" and so
    // on, and a write after restore never reuses an ETag the backup brought back.
    return "\"e"_ba + QByteArray::number(++m_etags) + "\""_ba;
}

void FakeTaskList::logChange(const QUrl &member)
{
    m_log.append(member);
}

void FakeTaskList::syncCollection(
    const QString &token, std::function<void(Result, QList<Change>, QString newToken)> done)
{
    if (!begin(u"sync"_s, {}))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0), {}, {}); });
    bool known = false;
    int since = 0;
    // A token reads "<history>:<log length>"; anything else leaves numbers false and the token
    // unknown.
    if (!token.isEmpty()) {
        const QStringList parts = token.split(u':');
        bool numbers = parts.size() == 2;
        const int history = numbers ? parts.at(0).toInt(&numbers) : -1;
        since = numbers ? parts.at(1).toInt(&numbers) : 0;
        // Example: after a backup at log length 3, later writes to length 5, and a restore, "0:3"
        // is still known, "0:5" is not, and new tokens start at "1:3".
        known = numbers
            && ((history == m_history && since <= m_log.size())
                || (m_knownUpTo.contains(history) && since <= m_knownUpTo.value(history)));
    }
    if (noSyncReport || (!token.isEmpty() && (!known || since < forgetTokensBefore)))
        return answer([done] { done(fail(Error::NeedsFullListing, 403), {}, {}); });
    QList<Change> changes;
    QSet<QUrl> seen;
    // Newest first, one entry per member, as a server reports them.
    for (qsizetype i = m_log.size() - 1; i >= since; --i) {
        const QUrl &member = m_log.at(i);
        if (seen.contains(member))
            continue;
        seen.insert(member);
        const auto it = m_members.constFind(member);
        if (it != m_members.cend())
            changes.append({ member, it->etag, false });
        else if (!token.isEmpty() && (!snapshotDiff || m_log.first(since).contains(member)))
            changes.append({ member, {}, true });
    }
    // Always the current history and the full log length, even on an initial sync.
    const QString newToken = QString::number(m_history) + u':' + QString::number(m_log.size());
    answer([done, changes, newToken] { done({}, changes, newToken); });
}

void FakeTaskList::listAll(std::function<void(Result, QList<Change>)> done)
{
    if (!begin(u"list"_s, {}))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0), {}); });
    QList<Change> all;
    // Reports members in QMap order, never as deleted, and leaves the change log untouched.
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it)
        all.append({ it.key(), it->etag, false });
    answer([done, all] { done({}, all); });
}

void FakeTaskList::fetch(
    const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done)
{
    if (!begin(u"fetch"_s, {}))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0), {}); });
    // Recorded before the lookup, so members that are not held still appear in fetched; they are
    // only left out of the reply.
    fetched.append(members);
    QList<Resource> found;
    for (const QUrl &member : members) {
        const auto it = m_members.constFind(member);
        if (it != m_members.cend())
            found.append({ member, it->etag, it->ics });
    }
    answer([done, found] { done({}, found); });
}

void FakeTaskList::get(const QUrl &member, std::function<void(Result, Resource)> done)
{
    if (!begin(u"get"_s, member))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0), {}); });
    const auto it = m_members.constFind(member);
    if (it == m_members.cend())
        return answer([done] { done(fail(Error::NotFound, 404), {}); });
    const Resource resource { member, it->etag, it->ics };
    answer([done, resource] { done({}, resource); });
}

void FakeTaskList::put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
    std::function<void(Result, QByteArray etag)> done)
{
    if (!begin(u"put"_s, member))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0), {}); });
    const auto it = m_members.constFind(member);
    const bool exists = it != m_members.cend();
    // An empty ifMatch only creates: it fails when the member exists. A non-empty one needs the
    // member with that exact ETag. With the member at "\"e2\"", "\"e1\"" gets 412 and "\"e2\""
    // stores a new ETag.
    if (ifMatch.isEmpty() ? exists : (!exists || it->etag != ifMatch))
        return answer([done] { done(fail(Error::PreconditionFailed, 412), {}); });
    const QByteArray etag = nextEtag();
    m_members.insert(member, { etag, ics });
    logChange(member);
    answer([done, etag] { done({}, etag); });
}

void FakeTaskList::remove(
    const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
{
    if (!begin(u"delete"_s, member))
        return;
    if (offline)
        return answer([done] { done(fail(Error::Unreachable, 0)); });
    const auto it = m_members.constFind(member);
    // A missing member gives 404 before any precondition is checked.
    if (it == m_members.cend())
        return answer([done] { done(fail(Error::NotFound, 404)); });
    // refuseConditionalDeletes affects only deletes that carry an ETag; an unconditional delete
    // still goes through.
    if (!ifMatch.isEmpty() && (it->etag != ifMatch || refuseConditionalDeletes))
        return answer([done] { done(fail(Error::PreconditionFailed, 412)); });
    m_members.remove(member);
    logChange(member);
    answer([done] { done({}); });
}

// Acts directly on the members and the log: no request is recorded, and neither offline nor a dead
// client stops it.
QUrl FakeTaskList::phonePut(const QString &name, const QByteArray &ics)
{
    // Resolved against the list URL, so with its trailing slash "t1.ics" lands inside the list.
    const QUrl member = m_url.resolved(QUrl(name));
    m_members.insert(member, { nextEtag(), ics });
    logChange(member);
    return member;
}

void FakeTaskList::phoneRemove(const QUrl &member)
{
    m_members.remove(member);
    // Logged even when the member was absent, so a later sync with a token reports it as deleted.
    logChange(member);
}

void FakeTaskList::restore(const Snapshot &snapshot)
{
    m_members = snapshot.members;
    m_log.resize(snapshot.logSize);
    // Records the current history's bound before the increment, so tokens given up to the backup's
    // log length stay valid.
    m_knownUpTo.insert(m_history, snapshot.logSize);
    ++m_history;
}

void FakeTaskList::makeAgain()
{
    m_members.clear();
    m_log.clear();
    // Cleared along with the history bump, so no token given before is accepted.
    m_knownUpTo.clear();
    ++m_history;
}
