#pragma once

#include <QProcess>
#include <QString>
#include <optional>

class PrivateSession;

/// A real Secret Service (`org.freedesktop.secrets`) for one private session: gnome-keyring's
/// daemon with only its secrets component, its login keyring created and unlocked with a test
/// password in the session's data folder, its control socket in the session's runtime folder.
/// Stops what it started.
class PrivateKeyring
{
public:
    PrivateKeyring() = default;
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring &) = delete;
    PrivateKeyring &operator=(const PrivateKeyring &) = delete;

    /// Why this machine cannot host one, if it cannot.
    static std::optional<QString> unavailableReason();

    /// Starts the daemon on `session`'s bus and waits until it owns `org.freedesktop.secrets`.
    /// The error says what failed.
    std::optional<QString> start(const PrivateSession &session);
    /// Ends the daemon and waits until its name has left the bus.
    void stop();

private:
    QProcess m_daemon;
    QString m_connectionName;
};
