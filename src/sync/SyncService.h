#pragma once

#include "sync/SyncStatus.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

/// Sync of the reminders with one task list on a CalDAV server, as the windows see it. The
/// settings window connects and disconnects through it; the main window shows `status()` where
/// it needs the user. Confined to the main thread.
class SyncService : public QObject
{
    Q_OBJECT

public:
    struct TaskList
    {
        /// The collection's URL.
        QUrl url;
        QString name;
        friend bool operator==(const TaskList &, const TaskList &) = default;
    };

    struct Account
    {
        QUrl server;
        QString user;
        TaskList list;
    };

    using QObject::QObject;

    /// The connected account, if any.
    virtual std::optional<Account> account() const = 0;
    virtual SyncStatus status() const = 0;

    /// Discovers the account at `server` (RFC 6764's /.well-known/caldav, the current user
    /// principal, its calendar home) and lists its task lists: `listsFound`, or `discoveryFailed`
    /// with a status saying why. Plain HTTP only to a loopback address or with `allowPlainHttp`
    /// (which the user confirmed).
    virtual void discover(const QUrl &server, const QString &user, const QString &password,
        bool allowPlainHttp) = 0;
    /// Stops a `discover` or `createList` still running: its requests are aborted, neither
    /// signal follows, nothing is kept, and the password given is forgotten.
    virtual void cancelDiscovery() = 0;
    /// Connects the discovered account to `list`, keeps the password in the Secret Service and
    /// starts the first sync.
    virtual void choose(const TaskList &list) = 0;
    /// Makes a task list named `name` on the discovered account, then `choose`s it.
    virtual void createList(const QString &name) = 0;
    /// Stops syncing; the reminders stay on both sides. Forgets the password and removes the
    /// background timer.
    virtual void disconnectAccount() = 0;
    /// Syncs now (a no-op without an account or while a sync runs).
    virtual void syncNow() = 0;
    /// Gives the password for this run where no Secret Service keeps it.
    virtual void providePassword(const QString &password) = 0;

Q_SIGNALS:
    void listsFound(const QList<SyncService::TaskList> &lists);
    void discoveryFailed(const SyncStatus &why);
    void accountChanged();
    void statusChanged();
};
