#pragma once

class NotificationCenter;

/// The notification centre of this login session, created on first use and kept for the life
/// of the process: systemd user timers where the user's systemd manager answers on the session
/// bus, otherwise the in-process centre.
NotificationCenter *sessionNotificationCenter();
