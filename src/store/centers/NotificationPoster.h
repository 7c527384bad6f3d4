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
    /// The application id carried in the `desktop-entry` hint.
    static inline const QString kDesktopEntry = QStringLiteral("app.tollo.Tollo");

    explicit NotificationPoster(QDBusConnection connection);

    /// The Notify call for a notification titled `title`: app name "Tollo", empty body, the
    /// desktop entry, the default message sound, normal urgency and the server's default expiry.
    /// `actions` alternates action keys and their labels.
    static QDBusMessage notifyMessage(const QString &title, const QStringList &actions = {});
    /// The GetCapabilities call.
    static QDBusMessage capabilitiesMessage();

    /// Posts and waits for the server's answer. Returns nothing on success, else the reason.
    std::optional<QString> postAndWait(const QString &title, int timeoutMs = 25000) const;

    /// Posts without blocking. `done` (optional) gets the same result as `postAndWait`, on the
    /// thread of `context`, unless `context` is gone by then.
    void post(const QString &title, QObject *context,
              std::function<void(std::optional<QString>)> done = {}) const;

    /// Asks the server what it can do (`sound`, `actions`, ...). `done` runs on the thread of
    /// `context` with the list, or an empty one when the server does not answer.
    void capabilities(QObject *context, std::function<void(QStringList)> done) const;

private:
    QDBusConnection m_connection;
};
