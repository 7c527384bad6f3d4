/*
 * Maps the server names to their concrete classes. All three functions use the same three names,
 * so every name from `names()` gets both a server and an availability check. An unknown name gives
 * a null server from `make` and a "no server called" reason from `unavailableReason`.
 */
#include "integration/servers/CalDavTestServer.h"

#include "integration/servers/CyrusServer.h"
#include "integration/servers/RadicaleTestServer.h"
#include "integration/servers/XandikosServer.h"

QStringList CalDavTestServer::names()
{
    return { QStringLiteral("radicale"), QStringLiteral("xandikos"), QStringLiteral("cyrus") };
}

std::unique_ptr<CalDavTestServer> CalDavTestServer::make(const QString &name)
{
    if (name == QLatin1String("radicale"))
        return std::make_unique<RadicaleTestServer>();
    if (name == QLatin1String("xandikos"))
        return std::make_unique<XandikosServer>();
    if (name == QLatin1String("cyrus"))
        return std::make_unique<CyrusServer>();
    // Callers must check for null here.
    return nullptr;
}

std::optional<QString> CalDavTestServer::unavailableReason(const QString &name)
{
    if (name == QLatin1String("radicale"))
        return RadicaleTestServer::unavailableReason();
    if (name == QLatin1String("xandikos"))
        return XandikosServer::unavailableReason();
    if (name == QLatin1String("cyrus"))
        return CyrusServer::unavailableReason();
    // An unknown name counts as unavailable, so a test that skips on this reason never gets a null
    // from `make`.
    return QStringLiteral("no server called %1").arg(name);
}
