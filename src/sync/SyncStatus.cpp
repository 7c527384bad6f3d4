/*
 * Only credential, certificate and password problems make the main window ask the user to act;
 * every other kind returns false.
 */
#include "sync/SyncStatus.h"

bool SyncStatus::needsUser() const
{
    switch (kind) {
    case Kind::WrongCredentials:
    case Kind::CertificateUntrusted:
    case Kind::NeedsPassword:
        return true;
    case Kind::Off:
    case Kind::Syncing:
    case Kind::Synced:
    case Kind::Unreachable:
    case Kind::Failed:
        return false;
    }
    // Reached only by a value outside the listed kinds, which also counts as not needing the user.
    return false;
}
