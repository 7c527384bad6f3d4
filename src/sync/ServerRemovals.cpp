/*
 * Nothing gone is always believed; after a relisting never; otherwise few, or at most half.
 */
#include "sync/ServerRemovals.h"

bool ServerRemovals::believed(Source source, int gone, int synced)
{
    if (gone <= 0)
        return true;
    if (source == Source::Relisted)
        return false;
    if (gone <= kFew)
        return true;
    // For example, 5 of 10 is believed, 6 of 10 is not.
    return 2 * gone <= synced;
}
