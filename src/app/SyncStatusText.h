#pragma once

#include "sync/SyncStatus.h"
#include "time/TimePoint.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

/// Where sync stands, in plain words, for the settings window and the main window.
class SyncStatusText
{
    Q_DECLARE_TR_FUNCTIONS(SyncStatusText)

public:
    /// The settings window's status line at `now`: "Synced 2 min ago", "Wrong user name or
    /// password", "Server not reachable — trying again in 5 min"... Empty while sync is off.
    static QString line(const SyncStatus &status, TimePoint now);
    /// What went wrong, in plain words, where the status knows the cause ("Server not found —
    /// check the address"); empty where it does not.
    static QString causeLine(const SyncStatus &why);
    /// The main window's line where the status needs the user; empty where it does not.
    static QString needsUserLine(const SyncStatus &status);
    /// Whether the status is a problem (drawn with the alert dot, announced when it appears).
    static bool isProblem(const SyncStatus &status);
    /// What a sync that sent lost reminders to the server again says ("The server's list was
    /// empty; 37 reminders were sent to it again").
    static QString sentAgainLine(const SyncStatus &status);
    /// When `line(status, now)` next changes on its own (its relative time moves on), if ever.
    static std::optional<TimePoint> nextChange(const SyncStatus &status, TimePoint now);
};
