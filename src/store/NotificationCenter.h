#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

/// One one-shot notification request.
struct NotificationRequest
{
    /// The reminder's id text (36 upper-case characters).
    QString identifier;
    /// The notification's title: the reminder's text.
    QString title;
    /// Play the desktop's default notification sound.
    bool defaultSound = true;
    /// Fire at the start of this second, given as Unix seconds (an absolute instant, not a
    /// floating local time).
    qint64 triggerUnixSecond = 0;
    /// An alert ahead of a reminder, not the reminder itself: nothing to snooze.
    bool alert = false;
    /// Keep ringing until the user responds.
    bool ringsUntilResponse = false;

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};

enum class AuthorizationStatus {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3,
};

/// The service that keeps and delivers notification requests. Answers arrive on the thread
/// that owns the centre (the main thread); callers must not assume they arrive synchronously.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NotificationCenter() override = default;

    /// Asks for permission to post alerts with sound. Exactly one answer; nothing in it is read.
    virtual void requestAuthorization(std::function<void()> done) = 0;
    /// The current authorization status.
    virtual void authorizationStatus(std::function<void(AuthorizationStatus)> done) = 0;
    /// The identifiers of every request not yet delivered.
    virtual void pendingIdentifiers(std::function<void(QStringList)> done) = 0;
    /// Adds a request; one with a pending identifier replaces it. Errors are not reported.
    virtual void add(const NotificationRequest &request) = 0;
    /// Withdraws the pending request with this identifier, if any. Delivered ones stay.
    virtual void removePending(const QString &identifier) = 0;

    /// Where the requests handed to this centre live.
    enum class Keeping {
        /// The centre is not chosen yet; ask again later.
        NotYetKnown,
        /// Only in this process: they fire while it runs.
        WhileRunning,
        /// Beyond this process (a systemd user manager): they fire after it has ended.
        BeyondProcess,
    };
    virtual Keeping keeping() const { return Keeping::WhileRunning; }
    /// Runs `done` once whatever keeps the requests has taken every change handed over so far;
    /// at once where nothing outside this process takes them.
    virtual void whenIdle(std::function<void()> done) { done(); }

Q_SIGNALS:
    /// Whatever keeps the requests refused this one in the end: it fires at most while this
    /// process runs (where the centre keeps it itself meanwhile), and only a later `add`
    /// registers it for good.
    void requestRefused(const QString &identifier);
};
