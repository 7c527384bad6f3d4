/*
 * Runs one sync of the reminders without a window. runSyncMode starts an event loop and first asks
 * a running Tollo over the session bus to sync. Only when none runs, or it left before the call,
 * does FileSync do the work: it reads the stored account, fetches its password without prompting,
 * loads the store file through a FileSyncTarget and runs a SyncEngine against the account's CalDAV
 * list. finished turns the engine's result, a refused store change or a Tollo that appeared
 * meanwhile into a SyncExit code. It passes that code on only once the notification centre has
 * taken the timer changes.
 */
#include "deliver/HeadlessSync.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "deliver/TolloOnBus.h"
#include "deliver/FileSyncTarget.h"
#include "delivery/CentersLogging.h"
#include "delivery/SessionCenter.h"
#include "store/ReminderFile.h"
#include "sync/CalDavClient.h"
#include "sync/CalDavTaskList.h"
#include "sync/DeferredPasswordKeeper.h"
#include "sync/SyncNetwork.h"
#include "sync/SyncEngine.h"
#include "sync/SyncState.h"
#include "time/Clock.h"
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTextStream>
#include <QTimer>
#include <QVariantMap>
#include <memory>

namespace {

// Long enough for a busy Tollo to answer; it syncs after it has answered.
constexpr int kAskTimeoutMs = 30000;

void complain(const QString &text)
{
    QTextStream(stderr) << "tollo: " << text << '\n';
}

enum class Asked { Taken, NotRunning, Failed };

// Asks the running Tollo to sync now. Never starts one: the bus would start a Tollo for the
// call, which is what this process is here to avoid.
void askTolloToSync(const QDBusConnection &bus, QObject *context, std::function<void(Asked)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(DBusNames::kAppId, DBusNames::kAppPath,
        DBusNames::kApplicationInterface, QStringLiteral("ActivateAction"));
    call << QStringLiteral("sync") << QVariantList() << QVariantMap();
    call.setAutoStartService(false);
    DBusCall::async(
        bus, call, context,
        [done](const QDBusMessage &reply) {
            // Any reply counts as taken, so this process leaves the sync to the running Tollo.
            if (reply.type() == QDBusMessage::ReplyMessage)
                return done(Asked::Taken);
            // It quit between the look and the call.
            if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
                || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
                return done(Asked::NotRunning);
            complain(
                QStringLiteral("the running Tollo did not take the sync: ") + reply.errorMessage());
            // A timeout after kAskTimeoutMs or any other error lands here, and the callers then
            // end with kFailed rather than writing the file.
            done(Asked::Failed);
        },
        kAskTimeoutMs);
}

// Turns a failed result into one English sentence for stderr. Unreachable and Timeout share a
// text, and any error not listed gets the generic one. A non-empty detail is appended in
// parentheses, so detail "X" gives "the server is not reachable (X)".
QString describe(const CalDavClient::Result &result)
{
    using Error = CalDavClient::Error;
    QString what;
    switch (result.error) {
    case Error::WrongCredentials:
        what = QStringLiteral("the server refused the user name or password");
        break;
    case Error::Unreachable:
    case Error::Timeout:
        what = QStringLiteral("the server is not reachable");
        break;
    case Error::ConnectionRefused:
        what = QStringLiteral("the server refused the connection");
        break;
    case Error::HostNotFound:
        what = QStringLiteral("the server's name is not found");
        break;
    case Error::CertificateUntrusted:
        what = QStringLiteral("the server's certificate is not trusted");
        break;
    default:
        what = QStringLiteral("the sync failed");
        break;
    }
    return result.detail.isEmpty() ? what : what + QStringLiteral(" (") + result.detail + u')';
}

// One sync of the store file, as the one writer of the store while no Tollo runs.
class FileSync : public QObject
{
public:
    explicit FileSync(QDBusConnection bus)
        : m_bus(std::move(bus))
        , m_clock(std::make_shared<SystemClock>())
        , m_state(SyncState::defaultPath())
    { }

    void start(std::function<void(int)> done)
    {
        m_done = std::move(done);
        // A state that cannot be read does not stop the run; the sync goes on from whatever the
        // state holds.
        if (!m_state.load())
            qCDebug(lcCenters) << "the sync state could not be read; comparing everything anew";
        if (!m_state.account) {
            complain(QStringLiteral("no sync account is connected; nothing to sync"));
            return m_done(SyncExit::kDone);
        }
        const SyncService::Account account = *m_state.account;
        // The lookup answers asynchronously and the callback captures this, so FileSync has to
        // outlive the read; runSyncMode keeps it on its stack until the loop ends.
        m_keeper.read(SyncState::keychainAccount(account.server, account.user),
            [this, account](PasswordKeeper::Outcome outcome, std::optional<QString> password) {
                if (outcome == PasswordKeeper::Outcome::NoSecretService)
                    return noPassword(QStringLiteral("no Secret Service answers on this session"));
                // Any outcome but Done, or Done without a password, ends with kNoPassword; nothing
                // is prompted for.
                if (outcome != PasswordKeeper::Outcome::Done || !password)
                    return noPassword(
                        QStringLiteral("the Secret Service keeps no password for %1 at %2")
                            .arg(account.user, account.server.toDisplayString()));
                sync(account, *password);
            });
    }

private:
    void noPassword(const QString &why)
    {
        complain(why + QStringLiteral("; nothing synced. Open Tollo to enter the password."));
        m_done(SyncExit::kNoPassword);
    }

    void sync(const SyncService::Account &account, const QString &password)
    {
        CalDavClient::Options options;
        options.allowPlainHttp = m_state.allowPlainHttp;
        // The client, task list and target are members because the task list holds a reference to
        // the client, and the engine holds references to the list and the target for its whole
        // asynchronous run.
        m_client = SyncNetwork::makeClient(account.server, account.user, password, options);
        m_list = std::make_unique<CalDavTaskList>(*m_client, account.list.url);
        // The target calls this lambda to tell whether a Tollo owns the name now; the lambda holds
        // its own copy of the bus connection.
        m_target = std::make_unique<FileSyncTarget>(ReminderFile::defaultPath(), m_clock,
            sessionNotificationCenter(), [bus = m_bus] { return tolloRuns(bus); });
        // A load error ends the run before any engine exists, so nothing from the server is
        // compared against a list that is missing or undecodable.
        if (const auto error = m_target->load()) {
            complain(*error + QStringLiteral("; nothing synced. Open Tollo to repair it."));
            return m_done(SyncExit::kFailed);
        }
        m_engine = std::make_unique<SyncEngine>(*m_list, m_state, *m_target, m_clock);
        m_engine->run([this](const CalDavClient::Result &result) { finished(result); });
    }

    void finished(const CalDavClient::Result &result)
    {
        // This check comes before the result, so even a failed run hands over to the new Tollo.
        // The exit code then depends only on the answer: Failed gives kFailed, while Taken and
        // NotRunning give kDone.
        if (m_target->windowAppeared()) {
            // A Tollo started meanwhile: what this run did not write, it syncs itself.
            return askTolloToSync(m_bus, this, [this](Asked asked) {
                m_target->whenIdle([this, asked] {
                    m_done(asked == Asked::Failed ? SyncExit::kFailed : SyncExit::kDone);
                });
            });
        }
        int code = SyncExit::kDone;
        // A server failure takes precedence over a refusal; when both happen, only the server
        // error is reported.
        if (!result.ok()) {
            complain(describe(result));
            code = SyncExit::kFailed;
        } else if (const auto &refusal = m_target->refusal()) {
            complain(QStringLiteral("the store was not changed: ") + *refusal);
            code = SyncExit::kFailed;
        }
        // The timers of what changed are in the user manager before the process ends.
        m_target->whenIdle([this, code] { m_done(code); });
    }

    QDBusConnection m_bus;
    std::shared_ptr<const Clock> m_clock;
    SyncState m_state;
    DeferredPasswordKeeper m_keeper;
    std::unique_ptr<CalDavClient> m_client;
    std::unique_ptr<CalDavTaskList> m_list;
    std::unique_ptr<FileSyncTarget> m_target;
    std::unique_ptr<SyncEngine> m_engine;
    std::function<void(int)> m_done;
};

} // namespace

int runSyncMode(char *program)
{
    int argc = 1;
    char *argv[] = { program, nullptr };
    // Only the program name reaches Qt, so no later argument is read as a Qt option.
    QCoreApplication app(argc, argv);
    Translations::install(QLocale::system());
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Neither the password nor a running Tollo can be asked without one.
        complain(QStringLiteral("no session bus; nothing synced"));
        return SyncExit::kFailed;
    }
    // sync and exit live on this frame until app.exec returns, which the callbacks below need
    // because they capture them by reference.
    FileSync sync(bus);
    const auto exit = [&app](int code) { app.exit(code); };
    // Started from the event loop: an answer that comes at once must find the loop running.
    QTimer::singleShot(0, &app, [&] {
        // tolloRuns takes an unanswerable bus for a running Tollo, so a doubtful check asks first.
        // Only a NotRunning answer falls back to syncing the file here.
        if (!tolloRuns(bus))
            return sync.start(exit);
        askTolloToSync(bus, &app, [&sync, exit](Asked asked) {
            if (asked == Asked::NotRunning)
                return sync.start(exit);
            exit(asked == Asked::Taken ? SyncExit::kDone : SyncExit::kFailed);
        });
    });
    return app.exec();
}
