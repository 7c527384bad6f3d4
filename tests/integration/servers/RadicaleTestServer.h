#pragma once

#include "integration/RadicaleServer.h"
#include "integration/servers/CalDavTestServer.h"

/// Radicale, as the other sync tests run it (`RadicaleServer`): password file, rights that let
/// each user own `/<user>/`.
class RadicaleTestServer final : public CalDavTestServer
{
public:
    static std::optional<QString> unavailableReason();

    std::optional<QString> start() override { return m_server.start(); }
    void stop() override { m_server.stop(); }
    bool isRunning() const override { return m_server.isRunning(); }
    QUrl url() const override { return m_server.url(); }
    QString user() const override { return m_server.user(); }
    QString password() const override { return m_server.password(); }
    QUrl homeUrl() const override;
    QString logPath() const override { return m_server.logPath(); }

private:
    RadicaleServer m_server;
};
