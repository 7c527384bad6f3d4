/*
 * Forwards to RadicaleServer; the calendar home is the user's own folder.
 */
#include "integration/servers/RadicaleTestServer.h"

std::optional<QString> RadicaleTestServer::unavailableReason()
{
    return RadicaleServer::unavailableReason();
}

QUrl RadicaleTestServer::homeUrl() const
{
    return m_server.url().resolved(QUrl(m_server.user() + QLatin1Char('/')));
}
