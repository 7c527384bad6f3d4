#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDBusConnection;
class QProcessEnvironment;

/// Helpers shared by the integration tests.
namespace IntegrationSupport {

/// The `tollo` executable of this build.
QString tolloPath();

/// How a run of `tollo` ended: its exit code (-1 when it crashed or did not end in time) and
/// what it wrote.
struct TolloRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs `tollo` with `arguments` in `environment` until it ends (ended after 30 s), turning the
/// event loop meanwhile: the recording notification server lives in the test's own process.
TolloRun runTollo(const QStringList &arguments, const QProcessEnvironment &environment);

/// A whole Unix second at least `leadMs` from now.
qint64 secondAfter(qint64 leadMs);

/// Spins the event loop until the wall clock reaches `unixMs`.
void waitUntil(qint64 unixMs);

/// The names of the user manager's units in `states` (all when empty) that match `patterns`,
/// sorted; on a D-Bus error a one-element list "error: <message>", so a comparison fails
/// with the reason.
QStringList listUnits(
    const QDBusConnection &bus, const QStringList &states, const QStringList &patterns);

} // namespace IntegrationSupport
