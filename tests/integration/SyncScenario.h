#pragma once

#include "integration/PhoneClient.h"
#include "integration/PrivateKeyring.h"
#include "integration/PrivateSession.h"
#include "integration/RadicaleServer.h"
#include "store/Reminder.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

/// What the tests of a sync outside the settings window share: a private session (with a user
/// manager where asked), a Secret Service where asked, a CalDAV server with an empty task list
/// and a phone that writes to it, and this process pointed at the session's folders and bus.
class SyncScenario
{
public:
    SyncScenario();
    ~SyncScenario();
    SyncScenario(const SyncScenario &) = delete;
    SyncScenario &operator=(const SyncScenario &) = delete;

    /// Why this machine cannot host it (no Radicale, no gnome-keyring), if it cannot.
    static std::optional<QString> unavailableReason();

    /// Starts everything; the error says what failed.
    std::optional<QString> start(bool systemd, bool keyring);
    /// Writes the connected account's state and, where `password`, keeps its password (this
    /// process's keyring connection stays with the first session that used it: keep passwords
    /// in one test per program).
    std::optional<QString> connectAccount(bool password);
    /// A task made on the phone, due `dueSecond`; its reminder id text.
    QString phoneTask(const QString &text, qint64 dueSecond);
    /// What the store file holds now (nothing where it cannot be read).
    ReminderList storedReminders() const;

    PrivateSession session;
    std::unique_ptr<PrivateKeyring> keyring;
    std::unique_ptr<RadicaleServer> server;
    std::unique_ptr<PhoneClient> phone;
    QUrl list;
    /// This process's connection to the session's bus.
    QString busName;
};
