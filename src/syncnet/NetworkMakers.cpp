/*
 * Gives SyncNetwork two factories: one makes the HTTP CalDAV client and one the keychain password
 * keeper, each created with new and without a parent.
 */
#include "syncnet/NetworkMakers.h"

#include "syncnet/HttpCalDavClient.h"
#include "syncnet/KeychainPasswordKeeper.h"

namespace {

CalDavClient *makeClient(const QUrl &server, const QString &user, const QString &password,
    const CalDavClient::Options &options)
{
    return new HttpCalDavClient(server, user, password, options);
}

PasswordKeeper *makeKeeper()
{
    return new KeychainPasswordKeeper;
}

} // namespace

const SyncNetwork::Makers &networkMakers()
{
    // A function-local static, so the returned address stays valid for the program's lifetime.
    static constexpr SyncNetwork::Makers makers { &makeClient, &makeKeeper };
    return makers;
}
