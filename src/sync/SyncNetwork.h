#pragma once

#include "sync/CalDavClient.h"
#include "sync/PasswordKeeper.h"

#include <QString>
#include <QUrl>
#include <memory>

/// The parts of sync that talk to the world, HTTP on Qt Network and the Secret Service through
/// QtKeychain, live in a module of their own (`tollo-syncnet.so`, beside the delivery program),
/// loaded on first use: a Tollo with no account connected loads neither library. Programs that
/// link those parts themselves (tests, the benchmark) hand them in with `use`.
namespace SyncNetwork {

/// Bumped whenever `CalDavClient`, `PasswordKeeper` or `Makers` change, so a module from
/// another build is refused rather than called wrongly.
inline constexpr int kModuleAbi = 2;
/// The module's one entry point: `const SyncNetwork::Makers *tollo_syncnet_makers(int abi)`,
/// which answers nothing for an ABI it was not built for.
inline constexpr char kEntryPoint[] = "tollo_syncnet_makers";
inline constexpr char kModuleFile[] = "tollo-syncnet.so";

struct Makers
{
    CalDavClient *(*client)(const QUrl &server, const QString &user, const QString &password,
        const CalDavClient::Options &options)
        = nullptr;
    PasswordKeeper *(*keeper)() = nullptr;
};

/// The client for one account. Where the module cannot be loaded, one that answers each call
/// with `CalDavClient::Error::Unavailable` and the reason.
std::unique_ptr<CalDavClient> makeClient(const QUrl &server, const QString &user,
    const QString &password, const CalDavClient::Options &options);
/// The module's keeper; nothing where the module cannot be loaded (`failure` says why).
std::unique_ptr<PasswordKeeper> makeKeeper();
/// Why the module could not be loaded; empty while it could (or was not needed yet).
QString failure();
/// Whether this process has makers: the module is loaded, or `use` handed them in.
bool loaded();
/// Uses `makers` instead of the module.
void use(const Makers &makers);

} // namespace SyncNetwork
