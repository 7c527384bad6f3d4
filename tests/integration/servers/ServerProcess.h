#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

/// One server program a test runs: started with its output in a log file (a file, not a pipe,
/// so a test that blocks its event loop never blocks the server), ready once its port takes a
/// connection, stopped by `endProcess`. The port is picked once and kept, so a restart comes
/// back at the same address.
class ServerProcess
{
public:
    explicit ServerProcess(QString logPath);
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    /// A port nothing on 127.0.0.1 listens on now.
    static int freePort();

    /// Starts `program` and waits until `port` takes connections; the error has the log's end.
    std::optional<QString> start(const QString &program, const QStringList &arguments, int port);
    void stop();
    bool isRunning() const;
    QString logPath() const { return m_logPath; }
    /// The log written since `offset`.
    QByteArray logFrom(qint64 offset) const;

private:
    QString m_logPath;
    QProcess m_process;
};
