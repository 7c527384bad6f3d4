#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

/// A private CalDAV server for one test, listening on 127.0.0.1 at a free port, with its own
/// storage in a temporary folder and one user. The storage outlives `stop()`, so `start()` again
/// brings the same server back on the same port ("the server was down"). Each kind of server
/// has a class of its own; `make` gives one by name.
class CalDavTestServer
{
public:
    CalDavTestServer() = default;
    CalDavTestServer(const CalDavTestServer &) = delete;
    CalDavTestServer &operator=(const CalDavTestServer &) = delete;
    virtual ~CalDavTestServer() = default;

    /// The servers the tests know, by name: "radicale", "xandikos", "cyrus".
    static QStringList names();
    /// The server called `name`, not started; nothing for an unknown name.
    static std::unique_ptr<CalDavTestServer> make(const QString &name);
    /// Why this machine cannot run the server called `name`, if it cannot.
    static std::optional<QString> unavailableReason(const QString &name);

    /// Starts the server and waits until it answers; the error says what failed, with the
    /// server's output.
    virtual std::optional<QString> start() = 0;
    /// Stops the server (the storage stays).
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    /// The address a user types into the settings: `http://127.0.0.1:<port>/`.
    virtual QUrl url() const = 0;
    virtual QString user() const = 0;
    virtual QString password() const = 0;
    /// The user's calendar home, where other clients make their lists.
    virtual QUrl homeUrl() const = 0;
    /// Where the server writes what it says (its requests where it logs them).
    virtual QString logPath() const = 0;
};
