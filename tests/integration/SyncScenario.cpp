/*
 * Builds the shared sync fixture step by step: the private session, then this process's
 * environment and its own bus connection pointed at that session, an optional keyring, a Radicale
 * server, and a phone client that makes the task list. Each step returns its error and stops
 * there. `connectAccount`, `phoneTask` and `storedReminders` rely on `start` having succeeded,
 * since they use `server`, `phone`, `list` and the session's paths.
 */
#include "integration/SyncScenario.h"

#include "store/ReminderFile.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"
#include "syncnet/KeychainPasswordKeeper.h"

#include <QDBusConnection>
#include <QTest>
#include <QUuid>
#include <variant>

using namespace Qt::StringLiterals;

SyncScenario::SyncScenario() = default;

SyncScenario::~SyncScenario()
{
    // The bus connection is dropped first, then the phone, the server and the keyring are released
    // in that order, all before the `session` member is destroyed.
    if (!busName.isEmpty())
        QDBusConnection::disconnectFromBus(busName);
    phone.reset();
    server.reset();
    keyring.reset();
}

std::optional<QString> SyncScenario::unavailableReason()
{
    // Radicale is checked first; the keyring is checked only when Radicale is present.
    if (auto why = RadicaleServer::unavailableReason())
        return why;
    return PrivateKeyring::unavailableReason();
}

std::optional<QString> SyncScenario::start(bool systemd, bool withKeyring)
{
    if (auto error = session.start(PrivateSession::Options { systemd }))
        return error;
    // This process reads and writes the state, the password and the store the programs use.
    const QProcessEnvironment env = session.environment();
    // Copying these variables into this process makes code here that reads them use the session's
    // runtime, data, state and config folders and its bus.
    for (const QString &name : { u"DBUS_SESSION_BUS_ADDRESS"_s, u"XDG_RUNTIME_DIR"_s,
             u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"HOME"_s })
        qputenv(name.toUtf8().constData(), env.value(name).toUtf8());
    busName = u"sync-scenario-"_s + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDBusConnection::connectToBus(session.busAddress(), busName).isConnected())
        return u"cannot connect to the session's bus"_s;
    if (withKeyring) {
        keyring = std::make_unique<PrivateKeyring>();
        // The keyring is started inside the session, so the session has to be running first.
        if (auto error = keyring->start(session))
            return error;
    }
    server = std::make_unique<RadicaleServer>();
    if (auto error = server->start())
        return error;
    phone = std::make_unique<PhoneClient>(server->url(), server->user(), server->password());
    list = phone->makeList(u"Tollo"_s);
    // An empty URL is how `makeList` reports that it failed.
    if (list.isEmpty())
        return u"the phone could not make the task list"_s;
    return std::nullopt;
}

std::optional<QString> SyncScenario::connectAccount(bool password)
{
    // The default path depends on the environment that `start` set, so this writes into the
    // session's folders.
    SyncState state(SyncState::defaultPath());
    state.account = SyncService::Account { server->url(), server->user(), { list, u"Tollo"_s } };
    if (!state.save())
        return u"cannot write the sync state"_s;
    if (!password)
        return std::nullopt;
    KeychainPasswordKeeper keeper;
    std::optional<PasswordKeeper::Outcome> written;
    keeper.write(SyncState::keychainAccount(server->url(), server->user()), server->password(),
        [&written](PasswordKeeper::Outcome outcome) { written = outcome; });
    // `qWaitFor` runs the event loop for up to 30 s until the callback has stored an outcome.
    if (!QTest::qWaitFor([&written] { return written.has_value(); }, 30000))
        return u"the Secret Service did not answer"_s;
    if (*written != PasswordKeeper::Outcome::Done)
        return u"the Secret Service did not keep the password"_s;
    return std::nullopt;
}

QString SyncScenario::phoneTask(const QString &text, qint64 dueSecond)
{
    // A fixed prefix plus a random id makes each UID unique. The reminder id is derived from the
    // UID alone, so it is returned even when the upload failed, in which case only a warning is
    // logged.
    const QString uid
        = u"20261217T101500Z-%1@phone"_s.arg(QUuid::createUuid().toString(QUuid::Id128));
    const PhoneClient::Reply made
        = phone->put(list, uid, text, { u"--due"_s, QString::number(dueSecond) });
    if (!made.ok())
        qWarning("the phone could not make the task: %s", qPrintable(made.error));
    return uuidText(TaskMapping::reminderIdFor(uid));
}

ReminderList SyncScenario::storedReminders() const
{
    auto loaded = ReminderFile::load(session.storePath());
    // Any load result other than a reminder list counts as an empty list.
    return std::holds_alternative<ReminderList>(loaded) ? std::get<ReminderList>(loaded)
                                                        : ReminderList();
}
