#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

class QObject;

/// The one way Tollo makes an asynchronous D-Bus call.
namespace DBusCall {

/// Registers QtDBus's own types and the containers Tollo sends, from the calling thread. Call on
/// the main thread before the first bus connection exists: QtDBus otherwise registers them
/// lazily from whichever thread first needs one, the bus's own thread included, and a type used
/// there while the main thread registers it is "an invalid type".
void registerTypes();

/// Sends `message` on `connection` and runs `answer` with the reply (or the error message) on
/// the thread of `context`, exactly once; never if `context` is destroyed first. `timeoutMs` -1
/// is the bus's default.
void async(const QDBusConnection &connection, const QDBusMessage &message, QObject *context,
    std::function<void(const QDBusMessage &reply)> answer, int timeoutMs = -1);

} // namespace DBusCall
