#pragma once

#include "integration/PhoneClient.h"
#include "integration/servers/CalDavTestServer.h"
#include "store/Reminder.h"
#include "support/StoreFixture.h"
#include "sync/CalDavSyncService.h"
#include "sync/PasswordKeeper.h"

#include <QHash>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

/// Tollo's store (on a fake clock that starts at the real time, so that another client's
/// LAST-MODIFIED and Tollo's change times compare), its sync service with a password kept in
/// memory, and a phone, against one of the private servers, on a list of the test's own.
class ServerSyncSession
{
public:
    ServerSyncSession(CalDavTestServer &server, const QString &listId);
    /// Another machine on a list that exists already.
    ServerSyncSession(CalDavTestServer &server, const QUrl &existingList);

    /// A new sync service on the same store and state (a new run of Tollo).
    void restartService();
    /// Connects as the settings window does: discovery, then the list; false where it failed.
    bool connectAccount(int timeoutMs = 60000);
    /// Waits for the next sync to end: one the service starts on its own, or (`start`) one
    /// started now, after any that runs already.
    bool nextSyncEnds(bool start = false, int timeoutMs = 60000);
    /// The reminder with this text, if the store holds one.
    std::optional<Reminder> local(const QString &text) const;
    /// How many reminders of the store have this text.
    int localCount(const QString &text) const;

    CalDavTestServer &server;
    PhoneClient phone;
    StoreFixture files;
    QString statePath;
    QUrl list;
    std::unique_ptr<PasswordKeeper> keeper;
    std::unique_ptr<CalDavSyncService> service;
    int syncsEnded = 0;

private:
    SyncStatus::Kind m_last = SyncStatus::Kind::Off;
};
