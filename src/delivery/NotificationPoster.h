#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

/// Posts one desktop notification through `org.freedesktop.Notifications.Notify`.
class NotificationPoster
{
public:
    /// The action key a server invokes when the notification itself is clicked.
    static inline const QString kDefaultAction = QStringLiteral("default");
    /// The action key of the snooze button ("Snooze 10 min", or the length chosen).
    static inline const QString kSnoozeAction = QStringLiteral("snooze");

    /// What one notification shows.
    struct Notice
    {
        QString summary;
        QString body;
        /// Offer the default action (a click on the notification); the poster handles it.
        bool defaultAction = false;
        /// Also offer the snooze button (`kSnoozeAction`, `SnoozeText::action()`); whoever posts
        /// handles it.
        bool snoozeAction = false;
        /// Critical urgency (2), which servers keep on screen until the user responds.
        bool critical = false;
        /// The `resident` hint: the server keeps it after an action (where it lists
        /// `persistence`).
        bool resident = false;
    };

    /// The server's answer: the notification's id on the server, or why there is none.
    struct Outcome
    {
        std::optional<uint> id;
        QString failure;
    };

    explicit NotificationPoster(QDBusConnection connection);

    /// The Notify call for `notice`: app name "Tollo", the texts made safe to draw
    /// (`NotificationText`: the summary one line, cut and direction-isolated), the desktop entry,
    /// the default message sound, normal urgency and the server's default expiry.
    static QDBusMessage notifyMessage(const Notice &notice);
    /// The GetCapabilities call.
    static QDBusMessage capabilitiesMessage();

    /// Posts and waits for the server's answer.
    Outcome postAndWait(const Notice &notice, int timeoutMs = 25000) const;

    /// Posts without blocking. `done` (optional) gets the answer on the thread of `context`,
    /// unless `context` is gone by then.
    void post(const Notice &notice, QObject *context, std::function<void(Outcome)> done = {}) const;

    const QDBusConnection &connection() const { return m_connection; }

    /// Asks the server what it can do (`sound`, `actions`, ...). `done` runs on the thread of
    /// `context` with the list, or an empty one when the server does not answer.
    void capabilities(QObject *context, std::function<void(QStringList)> done) const;

private:
    QDBusConnection m_connection;
};
