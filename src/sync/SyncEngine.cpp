#include "sync/SyncEngine.h"

#include "sync/RemoteTaskList.h"
#include "sync/SyncLogging.h"
#include "sync/SyncMerge.h"
#include "sync/SyncState.h"
#include "sync/SyncTarget.h"
#include "sync/TaskMapping.h"
#include "time/Clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A parse slice stays well under a frame (16 ms) so the window keeps drawing.
constexpr qint64 kSliceMs = 8;
// Requests in flight at once while pushing.
constexpr int kParallelPushes = 4;
// A 412 answered by a merge that changes the server's copy again is tried this often.
constexpr int kPushAttempts = 3;
// The state is written after pushes at most this often (and always at the end): a kill in
// between only repeats requests whose answers the next sync recognises.
constexpr qint64 kSaveEveryMs = 500;

CalDavClient::Result failure(CalDavClient::Error error, QString detail)
{
    return { error, 0, std::move(detail) };
}

} // namespace

class SyncEngine::Run : public std::enable_shared_from_this<Run>
{
public:
    Run(SyncEngine &engine, std::function<void(Result)> done)
        : m_engine(engine)
        , m_remote(engine.m_remote)
        , m_state(engine.m_state)
        , m_target(engine.m_target)
        , m_now(engine.m_clock->now())
        , m_done(std::move(done))
    { }

    void start();

private:
    using Change = CalDavClient::Change;
    using Resource = CalDavClient::Resource;

    struct Fetched
    {
        QUrl url;
        QByteArray etag;
        QByteArray ics;
        RemoteTask task;
    };
    struct Push
    {
        QUuid id;
        /// None: delete the resource.
        std::optional<Reminder> merged;
        int attempts = 0;
    };

    template <typename F> auto guarded(F f)
    {
        return [weak = weak_from_this(), f = std::move(f)](auto &&...args) mutable {
            if (const auto self = weak.lock())
                f(*self, std::forward<decltype(args)>(args)...);
        };
    }

    QHash<QUuid, Reminder> localNow();
    static QHash<QUuid, Reminder> byId(const ReminderList &reminders);
    bool eligible(const Reminder &reminder) const
    {
        return reminder.repeats() || reminder.date() > m_now;
    }
    void noteLocalChanges();
    void pull(const QString &token);
    void takeChanges(const QList<Change> &changes);
    void fetchNext();
    void parseSlice();
    /// The next slice in a later turn of the event loop.
    void parseLater()
    {
        QTimer::singleShot(0, &m_engine, [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->parseSlice();
        });
    }
    void mergeAll();
    void mergeSlice();
    void mergeOne(const QUuid &id);
    void commitMerge();
    void pushNext();
    void pushOne(Push push);
    void put(Push push, const QByteArray &previous);
    void mergeWithServer(Push push, const std::optional<Resource> &resource);
    void pushed(const QUuid &id, const Reminder &merged, const QByteArray &etag);
    void pushFailed(const Result &result);
    void settled();
    void finish(const Result &result);
    QUrl memberUrl(const QString &uid) const;

public:
    /// A run that follows one which made tasks on the server (see `finish`).
    bool followUp = false;

private:
    SyncEngine &m_engine;
    RemoteTaskList &m_remote;
    SyncState &m_state;
    SyncTarget &m_target;
    TimePoint m_now;
    std::function<void(Result)> m_done;

    QHash<QUrl, QUuid> m_byUrl;
    QString m_newToken;
    /// This run made a task on the server, after the sync token it keeps.
    bool m_created = false;
    bool m_fullListing = false;
    QList<QUrl> m_toFetch;
    qsizetype m_fetchPos = 0;
    bool m_fetching = false;
    QList<Resource> m_toParse;
    qsizetype m_parsePos = 0;
    bool m_parsing = false;
    QHash<QUuid, Fetched> m_fetched;
    QSet<QUuid> m_gone;

    /// What the merge decided for one reminder, applied together once all are merged.
    struct Decision
    {
        QUuid id;
        std::optional<Reminder> upsert;
        bool remove = false;
        std::optional<SyncState::Item> next;
        bool erase = false;
        std::optional<Push> push;
    };
    /// The store's reminders as the merge read them.
    ReminderList m_localList;
    QHash<QUuid, Reminder> m_local;
    QList<QUuid> m_mergeIds;
    qsizetype m_mergePos = 0;
    QList<Decision> m_decisions;

    QList<Push> m_pushes;
    qsizetype m_pushPos = 0;
    int m_inFlight = 0;
    std::optional<Result> m_pushError;
    QElapsedTimer m_sinceSave;

    int m_progressDone = 0;
    int m_progressTotal = 0;
    bool m_finished = false;
};

QUrl SyncEngine::Run::memberUrl(const QString &uid) const
{
    // The UID of a reminder made here is its id's text: letters, digits and hyphens.
    return m_remote.url().resolved(QUrl(uid + u".ics"_s));
}

QHash<QUuid, Reminder> SyncEngine::Run::localNow()
{
    return byId(m_target.reminders());
}

QHash<QUuid, Reminder> SyncEngine::Run::byId(const ReminderList &reminders)
{
    QHash<QUuid, Reminder> local;
    local.reserve(reminders.size());
    for (const Reminder &reminder : reminders) {
        if (!local.contains(reminder.id()))
            local.insert(reminder.id(), reminder);
    }
    return local;
}

void SyncEngine::Run::start()
{
    for (const SyncState::Item &item : std::as_const(m_state.items))
        m_byUrl.insert(item.url, item.id);
    noteLocalChanges();
    pull(m_state.token);
}

void SyncEngine::Run::noteLocalChanges()
{
    // What differs from the last agreed copies is this machine's queue: recorded with the time it
    // was first seen before anything goes to the network, so a failed sync keeps it.
    const QHash<QUuid, Reminder> local = localNow();
    bool changed = false;
    for (auto it = m_state.items.begin(); it != m_state.items.end();) {
        SyncState::Item &item = *it;
        const auto mine = local.constFind(item.id);
        if (item.pendingCreate() && mine == local.cend()) {
            // Made and removed here before it ever reached the server.
            m_byUrl.remove(item.url);
            it = m_state.items.erase(it);
            changed = true;
            continue;
        }
        if (item.base) {
            const bool differs = mine == local.cend() || !SyncMerge::sameFields(*item.base, *mine);
            if (differs != item.localModified.has_value()) {
                item.localModified = differs ? std::optional<TimePoint>(m_now) : std::nullopt;
                changed = true;
            }
        }
        ++it;
    }
    for (const Reminder &reminder : local) {
        // Copies of a series' past occurrences, and reminders sent before the account was
        // connected, stay on this machine.
        if (m_state.items.contains(reminder.id()) || !eligible(reminder))
            continue;
        SyncState::Item item;
        item.id = reminder.id();
        item.uid = reminder.idText();
        item.url = memberUrl(item.uid);
        item.localModified = m_now;
        m_state.items.insert(item.id, item);
        m_byUrl.insert(item.url, item.id);
        changed = true;
    }
    if (changed)
        m_state.saveSoon();
}

void SyncEngine::Run::pull(const QString &token)
{
    m_remote.syncCollection(
        token, guarded([token](Run &self, Result result, QList<Change> changes, QString newToken) {
            if (result.error == CalDavClient::Error::NeedsFullListing) {
                if (!token.isEmpty()) {
                    qCDebug(lcSync) << "the server forgot the sync token: listing anew";
                    return self.pull(QString());
                }
                qCDebug(lcSync) << "no sync-collection report: a full listing";
                self.m_remote.listAll(self.guarded([](Run &self, Result result, QList<Change> all) {
                    if (!result.ok())
                        return self.finish(result);
                    self.m_fullListing = true;
                    self.m_newToken.clear();
                    self.takeChanges(all);
                }));
                return;
            }
            if (!result.ok())
                return self.finish(result);
            // An initial sync-collection lists every member: what it leaves out is gone.
            self.m_fullListing = token.isEmpty();
            self.m_newToken = newToken;
            self.takeChanges(changes);
        }));
}

void SyncEngine::Run::takeChanges(const QList<Change> &changes)
{
    QSet<QUrl> listed;
    for (const Change &change : changes) {
        const QUuid id = m_byUrl.value(change.url);
        if (change.removed) {
            if (!id.isNull())
                m_gone.insert(id);
            continue;
        }
        listed.insert(change.url);
        if (!id.isNull()) {
            const SyncState::Item &item = m_state.items[id];
            if (!change.etag.isEmpty() && item.etag == change.etag)
                continue;
        }
        m_toFetch.append(change.url);
    }
    if (m_fullListing) {
        for (const SyncState::Item &item : std::as_const(m_state.items)) {
            if (!item.etag.isEmpty() && !listed.contains(item.url))
                m_gone.insert(item.id);
        }
    }
    qCDebug(lcSync) << m_toFetch.size() << "tasks to fetch," << m_gone.size() << "gone";
    m_progressTotal = int(m_toFetch.size());
    m_fetching = true;
    fetchNext();
}

void SyncEngine::Run::fetchNext()
{
    if (m_fetchPos >= m_toFetch.size()) {
        m_fetching = false;
        if (!m_parsing)
            mergeAll();
        return;
    }
    const QList<QUrl> batch = m_toFetch.mid(m_fetchPos, kFetchBatch);
    m_fetchPos += batch.size();
    m_remote.fetch(batch, guarded([batch](Run &self, Result result, QList<Resource> resources) {
        if (!result.ok())
            return self.finish(result);
        QSet<QUrl> answered;
        for (const Resource &resource : std::as_const(resources))
            answered.insert(resource.url);
        // Members the server no longer has are left out of its answer.
        for (const QUrl &url : batch) {
            if (!answered.contains(url)) {
                const QUuid id = self.m_byUrl.value(url);
                if (!id.isNull())
                    self.m_gone.insert(id);
                ++self.m_progressDone;
            }
        }
        self.m_toParse.append(resources);
        if (!self.m_parsing) {
            self.m_parsing = true;
            self.parseLater();
        }
        self.fetchNext();
    }));
}

void SyncEngine::Run::parseSlice()
{
    QElapsedTimer slice;
    slice.start();
    while (m_parsePos < m_toParse.size() && slice.elapsed() < kSliceMs) {
        Resource resource = std::exchange(m_toParse[m_parsePos], {});
        ++m_parsePos;
        ++m_progressDone;
        std::optional<RemoteTask> task = TaskMapping::read(resource.ics);
        if (!task) {
            qCWarning(lcSync) << "left alone: a task that cannot be read at" << resource.url;
            continue;
        }
        const QUuid id = TaskMapping::reminderIdFor(task->uid);
        // One reminder per UID: a second resource with a UID already held elsewhere is left
        // alone.
        const auto known = m_state.items.constFind(id);
        if ((known != m_state.items.cend() && known->url != resource.url && !known->etag.isEmpty()
                && !m_gone.contains(id))
            || (m_fetched.contains(id) && m_fetched[id].url != resource.url)) {
            qCWarning(lcSync) << "left alone: a second task with the UID" << task->uid << "at"
                              << resource.url;
            continue;
        }
        // The member held another UID before: that task is gone.
        const QUuid before = m_byUrl.value(resource.url);
        if (!before.isNull() && before != id)
            m_gone.insert(before);
        m_gone.remove(id);
        m_fetched.insert(
            id, Fetched { resource.url, resource.etag, std::move(resource.ics), std::move(*task) });
    }
    Q_EMIT m_engine.progress(m_progressDone, m_progressTotal);
    if (m_parsePos < m_toParse.size()) {
        parseLater();
        return;
    }
    m_toParse.clear();
    m_parsePos = 0;
    m_parsing = false;
    if (!m_fetching)
        mergeAll();
}

void SyncEngine::Run::mergeAll()
{
    m_localList = m_target.reminders();
    m_local = byId(m_localList);
    QSet<QUuid> ids(m_gone);
    for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it)
        ids.insert(it.key());
    for (const SyncState::Item &item : std::as_const(m_state.items)) {
        if (item.pendingCreate()) {
            ids.insert(item.id);
        } else if (item.base) {
            const auto mine = m_local.constFind(item.id);
            if (mine == m_local.cend() || item.localModified
                || !SyncMerge::sameFields(*item.base, *mine))
                ids.insert(item.id);
        }
    }
    m_mergeIds = QList<QUuid>(ids.cbegin(), ids.cend());
    m_mergePos = 0;
    mergeSlice();
}

void SyncEngine::Run::mergeSlice()
{
    QElapsedTimer slice;
    slice.start();
    while (m_mergePos < m_mergeIds.size() && slice.elapsed() < kSliceMs)
        mergeOne(m_mergeIds.at(m_mergePos++));
    if (m_mergePos < m_mergeIds.size()) {
        QTimer::singleShot(0, &m_engine, [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                self->mergeSlice();
        });
        return;
    }
    commitMerge();
}

void SyncEngine::Run::mergeOne(const QUuid &id)
{
    const auto known = m_state.items.constFind(id);
    const SyncState::Item *item = known == m_state.items.cend() ? nullptr : &*known;
    const auto mine = m_local.constFind(id);
    std::optional<Reminder> localCopy;
    if (mine != m_local.cend())
        localCopy = *mine;
    const auto fetched = m_fetched.constFind(id);
    const bool gone = fetched == m_fetched.cend() && m_gone.contains(id);

    Decision decision;
    decision.id = id;
    SyncState::Item updated;
    if (item) {
        updated = *item;
    } else {
        updated.id = id;
        updated.uid = uuidText(id);
        updated.url = memberUrl(updated.uid);
    }
    SyncMerge::Side theirs;
    if (fetched != m_fetched.cend()) {
        updated.uid = fetched->task.uid;
        updated.url = fetched->url;
        updated.etag = fetched->etag;
        theirs.reminder = TaskMapping::reminderFor(fetched->task);
        theirs.modified = fetched->task.lastModified;
        if (!theirs.reminder) {
            // Done, cancelled or timeless on the other device: no reminder here any more,
            // whatever changed here; the task itself is left as it is.
            decision.remove = localCopy.has_value();
            updated.base.reset();
            updated.localModified.reset();
            decision.next = updated;
            m_decisions.append(decision);
            return;
        }
    } else if (gone) {
        if (item && item->base == std::nullopt && !item->pendingCreate()) {
            decision.erase = true;
            m_decisions.append(decision);
            return;
        }
        updated.etag.clear();
    } else if (item && item->ignored()) {
        return;
    } else {
        theirs.reminder = item ? item->base : std::nullopt;
    }
    const std::optional<Reminder> base = item ? item->base : std::nullopt;
    SyncMerge::Side mineSide { localCopy, item ? item->localModified : std::nullopt };
    if (!mineSide.modified && !(base && localCopy && SyncMerge::sameFields(*base, *localCopy)))
        mineSide.modified = m_now;
    const SyncMerge::Outcome outcome = SyncMerge::merge(base, mineSide, theirs);
    if (outcome.changesLocal) {
        if (outcome.merged)
            decision.upsert = outcome.merged;
        else
            decision.remove = true;
    }
    if (!outcome.merged && !theirs.reminder) {
        decision.erase = true;
    } else if (outcome.changesRemote) {
        // Until the push is answered, the base is what the server holds.
        updated.base = theirs.reminder;
        if (!updated.localModified)
            updated.localModified = mineSide.modified;
        decision.push = Push { id, outcome.merged, 0 };
        decision.next = updated;
    } else {
        updated.base = outcome.merged;
        updated.localModified.reset();
        decision.next = updated;
    }
    m_decisions.append(decision);
}

void SyncEngine::Run::commitMerge()
{
    // A reminder changed here while the merge was spread over several turns keeps that change:
    // its decision is dropped, and the next sync merges it again (a write against the server's
    // newer copy meets a 412 and merges then).
    const ReminderList current = m_target.reminders();
    // The store's list still shares its data with the one merged: nothing changed.
    const bool unchanged = current.isSharedWith(m_localList);
    const QHash<QUuid, Reminder> local = unchanged ? QHash<QUuid, Reminder>() : byId(current);
    const auto changedMeanwhile = [&](const QUuid &id) {
        if (unchanged)
            return false;
        const auto before = m_local.constFind(id);
        const auto now = local.constFind(id);
        if ((before == m_local.cend()) != (now == local.cend()))
            return true;
        return before != m_local.cend() && !(*before == *now);
    };
    ReminderList upserts;
    QList<QUuid> removals;
    QList<Decision> decisions;
    decisions.reserve(m_decisions.size());
    for (Decision &decision : m_decisions) {
        if (changedMeanwhile(decision.id))
            continue;
        if (decision.upsert)
            upserts.append(*decision.upsert);
        if (decision.remove)
            removals.append(decision.id);
        decisions.append(std::move(decision));
    }
    m_decisions.clear();
    m_local.clear();
    m_localList.clear();

    if ((!upserts.isEmpty() || !removals.isEmpty()) && !m_target.apply(upserts, removals))
        return finish(failure(CalDavClient::Error::Refused, u"the reminders could not be saved"_s));
    // Written after the store: a state ahead of the store would take the store's older copies
    // for changes made here.
    for (const Decision &decision : std::as_const(decisions)) {
        if (decision.erase)
            m_state.items.remove(decision.id);
        else if (decision.next)
            m_state.items.insert(decision.id, *decision.next);
        if (decision.push)
            m_pushes.append(*decision.push);
    }
    m_state.token = m_newToken;
    m_state.saveSoon();
    m_sinceSave.start();
    qCDebug(lcSync) << upserts.size() << "changed and" << removals.size() << "removed here;"
                    << m_pushes.size() << "to send";
    m_fetched.clear();
    m_progressTotal = m_progressDone + int(m_pushes.size());
    if (m_pushes.isEmpty())
        return finish({});
    Q_EMIT m_engine.progress(m_progressDone, m_progressTotal);
    pushNext();
}

void SyncEngine::Run::pushNext()
{
    while (!m_pushError && m_inFlight < kParallelPushes && m_pushPos < m_pushes.size()) {
        ++m_inFlight;
        pushOne(m_pushes.at(m_pushPos++));
    }
    if (m_inFlight == 0 && (m_pushError || m_pushPos >= m_pushes.size()))
        finish(m_pushError.value_or(Result {}));
}

void SyncEngine::Run::pushOne(Push push)
{
    const SyncState::Item item = m_state.items.value(push.id);
    if (!push.merged) {
        m_remote.remove(item.url, item.etag, guarded([push](Run &self, Result result) {
            if (result.ok() || result.error == CalDavClient::Error::NotFound) {
                self.m_state.items.remove(push.id);
                return self.settled();
            }
            if (result.error == CalDavClient::Error::PreconditionFailed)
                return self.mergeWithServer(push, std::nullopt);
            self.pushFailed(result);
        }));
        return;
    }
    if (item.etag.isEmpty())
        return put(push, {});
    // The server's copy first: its properties that Tollo does not own are kept, and a change
    // made there since shows in its ETag.
    m_remote.get(item.url, guarded([push](Run &self, Result result, Resource resource) {
        SyncState::Item &item = self.m_state.items[push.id];
        if (result.error == CalDavClient::Error::NotFound) {
            // Deleted there meanwhile: the edit made here brings it back.
            item.etag.clear();
            item.base.reset();
            return self.put(push, {});
        }
        if (!result.ok())
            return self.pushFailed(result);
        if (resource.etag != item.etag)
            return self.mergeWithServer(push, resource);
        self.put(push, resource.ics);
    }));
}

void SyncEngine::Run::put(Push push, const QByteArray &previous)
{
    const SyncState::Item item = m_state.items.value(push.id);
    const QByteArray ics
        = TaskMapping::write(*push.merged, item.uid, item.localModified.value_or(m_now), previous);
    const bool creates = item.etag.isEmpty();
    m_remote.put(item.url, ics, item.etag,
        guarded([push, creates](Run &self, Result result, QByteArray etag) {
            if (result.ok()) {
                self.m_created = self.m_created || creates;
                return self.pushed(push.id, *push.merged, etag);
            }
            if (result.error == CalDavClient::Error::PreconditionFailed)
                return self.mergeWithServer(push, std::nullopt);
            self.pushFailed(result);
        }));
}

void SyncEngine::Run::mergeWithServer(Push push, const std::optional<Resource> &resource)
{
    if (++push.attempts > kPushAttempts)
        return pushFailed(failure(
            CalDavClient::Error::PreconditionFailed, u"the task kept changing on the server"_s));
    if (!resource) {
        const QUrl url = m_state.items.value(push.id).url;
        m_remote.get(url, guarded([push](Run &self, Result result, Resource resource) {
            if (result.error == CalDavClient::Error::NotFound) {
                SyncState::Item &item = self.m_state.items[push.id];
                item.etag.clear();
                item.base.reset();
                if (!push.merged) {
                    self.m_state.items.remove(push.id);
                    return self.settled();
                }
                return self.put(push, {});
            }
            if (!result.ok())
                return self.pushFailed(result);
            self.mergeWithServer(push, resource);
        }));
        return;
    }
    // The server's copy changed since this sync read it: merge again, with this machine's copy
    // as it is now.
    SyncState::Item &item = m_state.items[push.id];
    item.etag = resource->etag;
    if (!resource->url.isEmpty())
        item.url = resource->url;
    const std::optional<RemoteTask> task = TaskMapping::read(resource->ics);
    SyncMerge::Side theirs;
    if (task) {
        theirs.reminder = TaskMapping::reminderFor(*task);
        theirs.modified = task->lastModified;
    }
    const QHash<QUuid, Reminder> local = localNow();
    const auto current = local.constFind(push.id);
    if (!theirs.reminder) {
        // No reminder there any more (done on the other device): gone here too, and the task is
        // left alone from now on.
        if (current != local.cend() && !m_target.apply({}, { push.id }))
            return pushFailed(
                failure(CalDavClient::Error::Refused, u"the reminders could not be saved"_s));
        item.base.reset();
        item.localModified.reset();
        return settled();
    }
    SyncMerge::Side mine { std::nullopt, item.localModified.value_or(m_now) };
    if (current != local.cend())
        mine.reminder = *current;
    const SyncMerge::Outcome outcome = SyncMerge::merge(item.base, mine, theirs);
    if (outcome.changesLocal) {
        const bool applied = outcome.merged ? m_target.apply({ *outcome.merged }, {})
                                            : m_target.apply({}, { push.id });
        if (!applied)
            return pushFailed(
                failure(CalDavClient::Error::Refused, u"the reminders could not be saved"_s));
    }
    if (!outcome.changesRemote) {
        item.base = outcome.merged;
        item.localModified.reset();
        return settled();
    }
    item.base = theirs.reminder;
    push.merged = outcome.merged;
    if (!push.merged)
        return pushOne(push);
    put(push, resource->ics);
}

void SyncEngine::Run::pushed(const QUuid &id, const Reminder &merged, const QByteArray &etag)
{
    SyncState::Item &item = m_state.items[id];
    item.base = merged;
    item.etag = etag;
    item.localModified.reset();
    settled();
}

void SyncEngine::Run::pushFailed(const Result &result)
{
    if (!m_pushError)
        m_pushError = result;
    settled();
}

void SyncEngine::Run::settled()
{
    --m_inFlight;
    ++m_progressDone;
    Q_EMIT m_engine.progress(m_progressDone, m_progressTotal);
    if (m_sinceSave.elapsed() >= kSaveEveryMs) {
        m_state.saveSoon();
        m_sinceSave.start();
    }
    pushNext();
}

void SyncEngine::Run::finish(const Result &result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_state.saveSoon();
    if (!result.ok())
        qCInfo(lcSync) << "sync failed:" << int(result.error) << result.httpStatus << result.detail;
    // The engine may be destroyed by `done`: nothing of it is touched afterwards.
    auto done = std::move(m_done);
    const auto self = shared_from_this();
    m_engine.m_run.reset();
    // The token kept was read before this run made its tasks. A server that reports what
    // changed between two snapshots (Xandikos) never reports a task made after the token and
    // deleted elsewhere before the next sync: one more pull moves the token past Tollo's own
    // writes (their ETags match, so nothing is fetched again).
    if (result.ok() && m_created && !m_state.token.isEmpty() && !followUp) {
        qCDebug(lcSync) << "tasks made on the server: one more pull";
        m_engine.m_run = std::make_shared<Run>(m_engine, std::move(done));
        m_engine.m_run->followUp = true;
        QTimer::singleShot(0, &m_engine, [run = std::weak_ptr<Run>(m_engine.m_run)] {
            if (const auto next = run.lock())
                next->start();
        });
        return;
    }
    done(result);
}

SyncEngine::SyncEngine(RemoteTaskList &remote, SyncState &state, SyncTarget &target,
    std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent)
    , m_remote(remote)
    , m_state(state)
    , m_target(target)
    , m_clock(std::move(clock))
{ }

SyncEngine::~SyncEngine() = default;

void SyncEngine::run(std::function<void(Result)> done)
{
    if (m_run) {
        done(failure(CalDavClient::Error::Refused, u"a sync is running"_s));
        return;
    }
    m_run = std::make_shared<Run>(*this, std::move(done));
    // Started from the event loop: the caller's state is settled before any answer comes.
    QTimer::singleShot(0, this, [run = std::weak_ptr<Run>(m_run)] {
        if (const auto self = run.lock())
            self->start();
    });
}

bool SyncEngine::isRunning() const
{
    return bool(m_run);
}
