#pragma once

class NotificationCenter;

/// The notification centre of this login session, created on first use and kept for the life
/// of the process: systemd user timers where the user's systemd manager answers on the session
/// bus, otherwise the in-process centre. Waits for the manager's answer.
NotificationCenter *sessionNotificationCenter();

/// The same centre without waiting: a stand-in that takes calls at once and hands them over
/// once the manager has answered (or not, within a second), on the main thread's event loop.
NotificationCenter *sessionNotificationCenterChosenLater();
