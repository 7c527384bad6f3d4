#pragma once

#include "integration/servers/CalDavTestServer.h"
#include "integration/servers/ServerProcess.h"

#include <QTemporaryDir>

/// Debian's Xandikos, serving a private folder: one principal `/user/` with its calendar home
/// `/user/calendars/` (made at the first start). Xandikos asks for no password: it takes the
/// one Tollo sends and ignores it.
class XandikosServer final : public CalDavTestServer
{
public:
    XandikosServer();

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
    QTemporaryDir m_dir;
    ServerProcess m_process;
    int m_port = 0;
};
