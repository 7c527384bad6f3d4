#include "app/SyncStatusText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

// Whole minutes left until `at`, rounded up: "in 5 min" holds until the fifth minute has passed.
int minutesUntil(TimePoint at, TimePoint now)
{
    return int(std::ceil((at - now) / kMinute));
}

} // namespace

QString SyncStatusText::line(const SyncStatus &status, TimePoint now)
{
    using Kind = SyncStatus::Kind;
    switch (status.kind) {
    case Kind::Off:
        return {};
    case Kind::Syncing:
        //: The sync status while a sync runs.
        return tr("Syncing…");
    case Kind::Synced: {
        if (status.sentAgain > 0)
            return sentAgainLine(status);
        if (!status.lastSynced)
            return tr("Synced");
        // A clock set back shows "just now" rather than a time in the future.
        const double ago = std::max(0.0, now - *status.lastSynced);
        if (ago < kMinute)
            return tr("Synced just now");
        if (ago < kHour)
            //: The sync status; %n is whole minutes since the last sync.
            return tr("Synced %n min ago", nullptr, int(ago / kMinute));
        if (ago < kDay)
            //: The sync status; %n is whole hours since the last sync.
            return tr("Synced %n h ago", nullptr, int(ago / kHour));
        //: The sync status; %n is whole days since the last sync.
        return tr("Synced %n day(s) ago", nullptr, int(ago / kDay));
    }
    case Kind::WrongCredentials:
        return tr("Wrong user name or password");
    case Kind::Unreachable: {
        if (!status.retryAt)
            return tr("Server not reachable");
        const int minutes = minutesUntil(*status.retryAt, now);
        if (minutes <= 0)
            return tr("Server not reachable — trying again now");
        //: The sync status; %n is whole minutes until the next try.
        return tr("Server not reachable — trying again in %n min", nullptr, minutes);
    }
    case Kind::CertificateUntrusted:
        return tr("Certificate not trusted");
    case Kind::NeedsPassword:
        if (status.keyringAnswers)
            //: The sync status: the keyring works but holds no password for the account yet.
            return tr("The keyring has no password for this account yet. Type it once and it is "
                      "kept.");
        return tr("This computer can't keep the password, so Tollo asks for it at each start.");
    case Kind::Failed: {
        // The server's technical answer goes to the log (lcSync), never to the user.
        if (status.cause == SyncStatus::Cause::ListGone)
            //: The sync status: the chosen task list is gone from its address on the server.
            return tr("The task list is no longer on the server — it was moved or deleted");
        if (!status.retryAt)
            return tr("Sync failed");
        const int minutes = minutesUntil(*status.retryAt, now);
        if (minutes <= 0)
            //: The sync status after the server answered a request with an error.
            return tr("Sync failed — trying again now");
        //: The sync status after the server answered a request with an error; %n is whole
        //: minutes until the next try.
        return tr("Sync failed — trying again in %n min", nullptr, minutes);
    }
    }
    return {};
}

QString SyncStatusText::sentAgainLine(const SyncStatus &status)
{
    if (status.listWasEmpty)
        //: The sync status: the server's task list came back empty (reset, restored, made
        //: again), so Tollo sent its reminders to it again; %n is how many.
        return tr("The server's list was empty; %n reminder(s) were sent to it again", nullptr,
            status.sentAgain);
    //: The sync status: the server had lost some reminders (a restored backup, a reset), so
    //: Tollo sent them to it again; %n is how many.
    return tr("The server had lost %n reminder(s); they were sent to it again", nullptr,
        status.sentAgain);
}

QString SyncStatusText::causeLine(const SyncStatus &why)
{
    using Cause = SyncStatus::Cause;
    switch (why.cause) {
    case Cause::ConnectionRefused:
        //: Connecting failed: nothing listens at the address's port.
        return tr("The server refused the connection — check the address and port");
    case Cause::HostNotFound:
        //: Connecting failed: the host name in the address is unknown.
        return tr("Server not found — check the address");
    case Cause::NoAnswer:
        //: Connecting failed: the server stayed silent.
        return tr("The server did not answer in time");
    case Cause::NotCalDav:
        //: Connecting failed: a web server answers at the address, but no CalDAV server.
        return tr("No CalDAV server at this address");
    case Cause::ListGone:
    case Cause::Unknown:
        break;
    }
    return {};
}

QString SyncStatusText::needsUserLine(const SyncStatus &status)
{
    if (!status.needsUser())
        return {};
    using Kind = SyncStatus::Kind;
    switch (status.kind) {
    case Kind::WrongCredentials:
        //: The main window's line under the top bar.
        return tr("Sync stopped: wrong user name or password.");
    case Kind::CertificateUntrusted:
        //: The main window's line under the top bar.
        return tr("Sync stopped: the server's certificate is not trusted.");
    case Kind::NeedsPassword:
        if (status.keyringAnswers)
            //: The main window's line under the top bar: the keyring lacks the password.
            return tr("Sync needs your password.");
        //: The main window's line under the top bar: no keyring keeps the password.
        return tr("Sync needs your password for this session.");
    case Kind::Unreachable:
        //: The main window's line under the top bar.
        return tr("Sync can't reach the server.");
    case Kind::Off:
    case Kind::Syncing:
    case Kind::Synced:
    case Kind::Failed:
        break;
    }
    //: The main window's line under the top bar, for any other problem.
    return tr("Sync stopped.");
}

bool SyncStatusText::isProblem(const SyncStatus &status)
{
    using Kind = SyncStatus::Kind;
    switch (status.kind) {
    case Kind::Off:
    case Kind::Syncing:
    case Kind::Synced:
        return false;
    case Kind::WrongCredentials:
    case Kind::Unreachable:
    case Kind::CertificateUntrusted:
    case Kind::NeedsPassword:
    case Kind::Failed:
        return true;
    }
    return false;
}

std::optional<TimePoint> SyncStatusText::nextChange(const SyncStatus &status, TimePoint now)
{
    using Kind = SyncStatus::Kind;
    if (status.kind == Kind::Synced && status.lastSynced && status.sentAgain == 0) {
        const double ago = std::max(0.0, now - *status.lastSynced);
        // The text moves on each whole minute, hour or day since the sync.
        const double step = ago < kHour ? kMinute : ago < kDay ? kHour : kDay;
        return *status.lastSynced + (std::floor(ago / step) + 1) * step;
    }
    if ((status.kind == Kind::Unreachable
            || (status.kind == Kind::Failed && status.cause != SyncStatus::Cause::ListGone))
        && status.retryAt && now < *status.retryAt) {
        // "in 5 min" becomes "in 4 min" when the remaining time drops to a whole 4 minutes.
        const double left = *status.retryAt - now;
        return *status.retryAt - (std::ceil(left / kMinute) - 1) * kMinute;
    }
    return std::nullopt;
}
