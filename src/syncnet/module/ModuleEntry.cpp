// The one symbol the network module exports, which `SyncNetwork` in the programs looks up.
#include "syncnet/NetworkMakers.h"

extern "C" Q_DECL_EXPORT const SyncNetwork::Makers *tollo_syncnet_makers(int abi)
{
    return abi == SyncNetwork::kModuleAbi ? &networkMakers() : nullptr;
}
