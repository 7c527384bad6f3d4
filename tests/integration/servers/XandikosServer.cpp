/*
 * Starts Xandikos on a loopback port, with its data in a temporary folder and its log beside it,
 * and supplies the fixed user, password and calendar home that sessions connect with. The port is
 * chosen only at a first start, so a start after stop serves the same URL to sessions that already
 * hold it.
 */
#include "integration/servers/XandikosServer.h"

#include <QFileInfo>
#include <QProcess>

namespace {

const QString kProgram = QStringLiteral("/usr/bin/xandikos");

} // namespace

XandikosServer::XandikosServer()
    : m_process(m_dir.filePath(QStringLiteral("xandikos.log")))
{ }

std::optional<QString> XandikosServer::unavailableReason()
{
    if (!QFileInfo(kProgram).isExecutable())
        return QStringLiteral("Xandikos is not installed (Debian package xandikos)");
    return std::nullopt;
}

std::optional<QString> XandikosServer::start()
{
    if (isRunning())
        return std::nullopt;
    // A first start picks the port and gets five tries. A later start keeps the port it had, so
    // URLs already handed out still work, and tries once.
    const bool first = m_port == 0;
    std::optional<QString> error;
    // Another process may take the probed port before the server binds it: try a few.
    for (int attempt = 0; attempt < (first ? 5 : 1); ++attempt) {
        if (first)
            m_port = ServerProcess::freePort();
        error = m_process.start(kProgram,
            { QStringLiteral("--directory"), m_dir.filePath(QStringLiteral("data")),
                QStringLiteral("--defaults"), QStringLiteral("--listen-address"),
                QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(m_port) },
            m_port);
        if (!error)
            return std::nullopt;
    }
    // A first start that failed forgets its port, so the next call chooses a new one and gets five
    // tries again.
    if (first)
        m_port = 0;
    return error;
}

QUrl XandikosServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString XandikosServer::user() const
{
    return QStringLiteral("user");
}

QString XandikosServer::password() const
{
    return QStringLiteral("any password");
}

QUrl XandikosServer::homeUrl() const
{
    return url().resolved(QUrl(QStringLiteral("/user/calendars/")));
}
