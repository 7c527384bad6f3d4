#pragma once

#include "sync/CalDavClient.h"

#include <QObject>
#include <functional>
#include <memory>

class Clock;
class RemoteTaskList;
class SyncState;
class SyncTarget;

/// One two-way sync of a store with one task list: pulls what changed on the server
/// (sync-collection from the stored token, or a full listing where the server forgot it), fetches
/// and maps the changed tasks, merges them with the local changes against the last agreed copy,
/// applies the result to the store, and pushes the local creates, updates and deletes with
/// If-None-Match / If-Match (a 412 fetches the server's copy and merges again). The state is
/// written before and after each step, so a sync that is killed at any moment loses and doubles
/// nothing: the next one finds the same differences and settles them.
///
/// Merge, per reminder, against the last agreed copy: a side that did not change takes the
/// other's; changed on both, each field (text, time, repeat) is taken from the side that changed
/// it, and where both changed the same field, from the later modification (the server's
/// LAST-MODIFIED against the time this machine saw its change; the server on a tie); an edit
/// against a delete keeps the edit. Parsing is spread over event-loop turns, so that a first sync
/// of thousands of tasks never holds the thread for long.
class SyncEngine : public QObject
{
    Q_OBJECT

public:
    using Result = CalDavClient::Result;

    /// All must outlive the engine; `state` holds the account and is saved by the engine.
    SyncEngine(RemoteTaskList &remote, SyncState &state, SyncTarget &target,
        std::shared_ptr<const Clock> clock, QObject *parent = nullptr);
    ~SyncEngine() override;

    /// Starts one sync; `done` runs once, on this thread, with the first failure or success.
    /// Refused (done at once with `Error::Refused`) while another runs.
    void run(std::function<void(Result)> done);
    bool isRunning() const;

    /// How many tasks a first sync brings in per fetch request.
    static constexpr int kFetchBatch = 200;

Q_SIGNALS:
    /// Progress of the fetch of changed tasks: `done` of `total` read (emitted only where there
    /// is something to fetch).
    void progress(int done, int total);
    /// Removals from the server that were not believed (see `ServerRemovals`) were undone:
    /// `count` reminders were sent to it again; `listWasEmpty` where none of the synced ones was
    /// left there. Emitted just before a successful sync ends.
    void sentAgain(int count, bool listWasEmpty);

private:
    class Run;
    RemoteTaskList &m_remote;
    SyncState &m_state;
    SyncTarget &m_target;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<Run> m_run;
};
