#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDBusConnection;

/// Helpers shared by the integration tests.
namespace IntegrationSupport {

/// The `tollo` executable of this build.
QString tolloPath();

/// A whole Unix second at least `leadMs` from now.
qint64 secondAfter(qint64 leadMs);

/// Spins the event loop until the wall clock reaches `unixMs`.
void waitUntil(qint64 unixMs);

/// The names of the user manager's units in `states` (all when empty) that match `patterns`,
/// sorted; on a D-Bus error a one-element list "error: <message>", so a comparison fails
/// with the reason.
QStringList listUnits(const QDBusConnection &bus, const QStringList &states,
                      const QStringList &patterns);

} // namespace IntegrationSupport
