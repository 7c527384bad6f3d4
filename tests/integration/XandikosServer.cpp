/*
 * Runs xandikos as a child process that serves a `data` folder inside a temporary directory and
 * appends its output to one log. The first start probes free ports and tries up to five; later
 * starts reuse the kept port. Readiness means a TCP connection to the port succeeds. The user and
 * password are fixed strings, and `homeDir` points into the served folder under the principal
 * passed at start.
 */
#include "integration/XandikosServer.h"

#include "support/ProcessEnd.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

const QString kProgram = QStringLiteral("/usr/bin/xandikos");

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Only the last 4000 bytes are read, and because runs append, they may include output from earlier
// runs.
QString readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll().right(4000));
}

} // namespace

XandikosServer::XandikosServer()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps each restart's output after the previous run's output.
    m_process.setStandardOutputFile(logPath(), QIODevice::Append);
}

XandikosServer::~XandikosServer()
{
    stop();
}

std::optional<QString> XandikosServer::unavailableReason()
{
    // Only checks that the file is executable; the program is not run.
    if (!QFileInfo(kProgram).isExecutable())
        return QStringLiteral("Xandikos is not installed (Debian package xandikos)");
    return std::nullopt;
}

std::optional<QString> XandikosServer::start()
{
    if (isRunning())
        return std::nullopt;
    // A kept port is reused without retries so that `url()` stays the same after a restart.
    if (m_port != 0)
        return startOnce();
    // Another process may take the probed port first: try a few.
    std::optional<QString> error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        error = startOnce();
        if (!error)
            return std::nullopt;
    }
    m_port = 0;
    return error;
}

std::optional<QString> XandikosServer::startOnce()
{
    // The principal `/tollo/` matches `user()`, and `homeDir()` is `data/tollo/calendars` under
    // the folder given here.
    m_process.start(kProgram,
        { QStringLiteral("--directory"), m_dir->filePath(QStringLiteral("data")),
            QStringLiteral("--listen-address"), QStringLiteral("127.0.0.1"),
            QStringLiteral("--port"), QString::number(m_port),
            QStringLiteral("--current-user-principal"), QStringLiteral("/tollo/"),
            QStringLiteral("--defaults") });
    if (!m_process.waitForStarted(30000))
        return QStringLiteral("Xandikos did not start: %1").arg(m_process.errorString());
    // Ready once its socket accepts a connection; tried again at once after each refusal, with
    // the process's end as the other way out.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // `waitForFinished(50)` is the pause between tries and also ends the wait early when the
        // server exits.
        if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(50))
            break;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        // A refused connection fails quickly and the loop tries again; a try that hangs waits up
        // to 1 s.
        if (socket.waitForConnected(1000))
            return std::nullopt;
    }
    // Reached on a passed deadline or an early exit; the process is ended before the error is
    // built.
    endProcess(m_process);
    return QStringLiteral("Xandikos did not get ready on port %1:\n%2")
        .arg(m_port)
        .arg(readLog(logPath()));
}

void XandikosServer::stop()
{
    endProcess(m_process);
}

bool XandikosServer::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

QUrl XandikosServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString XandikosServer::user() const
{
    return QStringLiteral("tollo");
}

QString XandikosServer::password() const
{
    return QStringLiteral("unused by Xandikos");
}

QString XandikosServer::phoneUser() const
{
    // Lists the phone makes at `/tollo/calendars/<id>/` fall inside `homeDir()`.
    return QStringLiteral("tollo/calendars");
}

QString XandikosServer::homeDir() const
{
    return m_dir->filePath(QStringLiteral("data/tollo/calendars"));
}

QString XandikosServer::logPath() const
{
    return m_dir->filePath(QStringLiteral("xandikos.log"));
}
