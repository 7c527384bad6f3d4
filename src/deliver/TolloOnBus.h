#pragma once

class QDBusConnection;

/// Whether a Tollo owns its name on `bus`; where that cannot be told, it is taken to run, so
/// that a headless mode never writes a store a window may hold.
bool tolloRuns(const QDBusConnection &bus);
