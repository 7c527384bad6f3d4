/*
 * Tells whether the application's bus name has an owner, treating a missing bus interface or an
 * invalid reply as running.
 */
#include "deliver/TolloOnBus.h"

#include "base/DBusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

bool tolloRuns(const QDBusConnection &bus)
{
    QDBusConnectionInterface *interface = bus.interface();
    if (!interface)
        return true;
    const auto reply = interface->isServiceRegistered(DBusNames::kAppId);
    return !reply.isValid() || reply.value();
}
