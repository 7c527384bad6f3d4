#pragma once

#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/ServerProcess.h"

#include <QTemporaryDir>

/// Debian's Cyrus IMAP with its CalDAV module (cyrus-caldav), private to a test: its own
/// configuration folder, partition and sockets in a temporary folder, the master process with an
/// HTTP listener and an IMAP one on loopback. Any password is taken (`alwaystrue`): the server
/// lives for one test on 127.0.0.1. The user's mailbox, which holds the calendar home, is made
/// by a first IMAP login.
class CyrusServer final : public CalDavTestServer
{
public:
    CyrusServer();

    static std::optional<QString> unavailableReason();

    std::optional<QString> start() override;
    void stop() override { m_process.stop(); }
    bool isRunning() const override { return m_process.isRunning(); }
    QUrl url() const override;
    QString user() const override;
    QString password() const override;
    QUrl homeUrl() const override;
    QString logPath() const override { return m_process.logPath(); }

private:
    std::optional<QString> startOnce();
    std::optional<QString> writeConfiguration();
    std::optional<QString> makeMailbox();

    QTemporaryDir m_dir;
    ServerProcess m_process;
    int m_httpPort = 0;
    int m_imapPort = 0;
    bool m_mailboxMade = false;
};
