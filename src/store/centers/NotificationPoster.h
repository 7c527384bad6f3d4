#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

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
    static QDBusMessage notifyMessage(const QString &title);

    /// Posts and waits for the server's answer. Returns nothing on success, else the reason.
    std::optional<QString> postAndWait(const QString &title, int timeoutMs = 25000) const;

    /// Posts without blocking. `done` (optional) gets the same result as `postAndWait`, on the
    /// thread of `context`, unless `context` is gone by then.
    void post(const QString &title, QObject *context,
              std::function<void(std::optional<QString>)> done = {}) const;

private:
    QDBusConnection m_connection;
};
