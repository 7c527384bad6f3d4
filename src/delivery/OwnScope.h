#pragma once

#include <QDBusConnection>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QObject;

/// A program started from a systemd service belongs to that service, and the user manager ends
/// it together with the service's main process. A window the delivery program starts must live
/// on, so it is moved into a scope unit of its own, as desktop launchers do with what they
/// start.
namespace OwnScope {

/// Whether this process runs as part of a systemd unit (the manager sets INVOCATION_ID).
bool insideUnit();

/// The scope a process `pid` of the program `applicationId` is moved into.
QString unitName(const QString &applicationId, qint64 pid);

/// Asks the user manager on `bus` to move `pid` into a scope of its own and waits until the
/// process is in it (or gone). `done` runs once on the thread of `context` with nothing, or the
/// manager's refusal, or a move that did not happen within a minute.
void adopt(const QDBusConnection &bus, qint64 pid, const QString &applicationId, QObject *context,
    std::function<void(std::optional<QString> failure)> done);

} // namespace OwnScope
