#pragma once

#include <QString>
#include <QtGlobal>


/// Helpers shared by the integration tests.
namespace IntegrationSupport {

/// The `tollo` executable of this build.
QString tolloPath();

/// A whole Unix second at least `leadMs` from now.
qint64 secondAfter(qint64 leadMs);

/// Spins the event loop until the wall clock reaches `unixMs`.
void waitUntil(qint64 unixMs);

} // namespace IntegrationSupport
