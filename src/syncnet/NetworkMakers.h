#pragma once

#include "sync/SyncNetwork.h"

/// What this layer makes for `SyncNetwork`: the HTTP client and the keychain keeper. The module
/// hands it out; programs that link this layer pass it to `SyncNetwork::use`.
const SyncNetwork::Makers &networkMakers();
