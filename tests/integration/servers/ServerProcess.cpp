#include "integration/servers/ServerProcess.h"

#include "support/ProcessEnd.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

ServerProcess::ServerProcess(QString logPath)
    : m_logPath(std::move(logPath))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_logPath, QIODevice::Append);
    // A session of its own: a server that signals its process group when it stops (Cyrus's
    // master does) reaches its own children only, never the test. It ends with the test where
    // the test dies without stopping it (a server that changes its user, as Cyrus does, loses
    // that signal).
    m_process.setChildProcessModifier([] {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

ServerProcess::~ServerProcess()
{
    stop();
}

int ServerProcess::freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

std::optional<QString> ServerProcess::start(
    const QString &program, const QStringList &arguments, int port)
{
    const qint64 logStart = QFileInfo(m_logPath).size();
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(30000))
        return QStringLiteral("%1 did not start: %2").arg(program, m_process.errorString());
    // Ready once the port takes a connection; tried every 50 ms, or at once when the server
    // ends early (a port taken meanwhile, a broken configuration).
    QDeadlineTimer deadline(60000);
    for (;;) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(1000))
            return std::nullopt;
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()
            || m_process.waitForFinished(50)) {
            endProcess(m_process);
            return QStringLiteral("%1 did not get ready on port %2:\n%3")
                .arg(program)
                .arg(port)
                .arg(QString::fromUtf8(logFrom(logStart).right(4000)));
        }
    }
}

void ServerProcess::stop()
{
    endProcess(m_process);
}

bool ServerProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

QByteArray ServerProcess::logFrom(qint64 offset) const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.readAll();
}
