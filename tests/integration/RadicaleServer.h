#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

/// A private CalDAV server for one test: Debian's Radicale on 127.0.0.1 at a free port, with its
/// own storage folder, a password file and rights that let each user own `/<user>/` and the
/// collections in it. Stops exactly what it started. The storage outlives `stop()`, so
/// `start()` again brings the same server back on the same port ("the server was down").
class RadicaleServer
{
public:
    struct Options
    {
        /// Seconds Radicale waits before it answers a wrong password (its default is 1).
        double authDelay = 0;
    };

    RadicaleServer();
    explicit RadicaleServer(Options options);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer &) = delete;
    RadicaleServer &operator=(const RadicaleServer &) = delete;

    /// Why this machine cannot run the server, if it cannot (Radicale not installed).
    static std::optional<QString> unavailableReason();

    /// Adds a user to the password file (also while the server runs).
    void addUser(const QString &name, const QString &password);

    /// Starts the server and waits until it answers. The first start picks a free port; later
    /// starts reuse it. The error says what failed, with the server's output.
    std::optional<QString> start();
    /// Stops the server (the storage stays).
    void stop();
    bool isRunning() const;

    /// `http://127.0.0.1:<port>/`.
    QUrl url() const;
    int port() const { return m_port; }
    /// The first user, made by the constructor, and their password.
    QString user() const;
    QString password() const;
    /// The URL of a collection `name` in `user`'s home (`<url>/<user>/<name>/`).
    QUrl collectionUrl(const QString &user, const QString &name) const;
    /// The folder Radicale stores the collections in.
    QString storageDir() const;
    /// Where the server writes its log (level info: each request, never a password).
    QString logPath() const;

private:
    std::optional<QString> startOnce();

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    int m_port = 0;
};
