#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

/// A private Xandikos (Debian's `xandikos`) for one test, on 127.0.0.1 at a free port, serving a
/// folder of its own with one principal, `/tollo/`, whose calendar home is `/tollo/calendars/`.
/// Xandikos has no accounts: any user name and password are let in. Stops exactly what it
/// started; the folder outlives `stop()`.
class XandikosServer
{
public:
    XandikosServer();
    ~XandikosServer();
    XandikosServer(const XandikosServer &) = delete;
    XandikosServer &operator=(const XandikosServer &) = delete;

    /// Why this machine cannot run the server, if it cannot (Xandikos not installed).
    static std::optional<QString> unavailableReason();

    /// Starts the server and waits until it accepts connections; the error says what failed,
    /// with the server's output.
    std::optional<QString> start();
    void stop();
    bool isRunning() const;

    /// `http://127.0.0.1:<port>/`.
    QUrl url() const;
    QString user() const;
    QString password() const;
    /// The name under which the phone's script makes lists in the calendar home (it makes
    /// them at `/<name>/<id>/`).
    QString phoneUser() const;
    /// The folder that holds the collections of the calendar home (each a Git repository).
    QString homeDir() const;
    /// Where the server writes its output.
    QString logPath() const;

private:
    std::optional<QString> startOnce();

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    int m_port = 0;
};
