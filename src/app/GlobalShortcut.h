#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

/// A desktop-wide key for a new reminder, where the desktop offers the GlobalShortcuts portal
/// (`org.freedesktop.portal.GlobalShortcuts`): a session with the portal, the shortcut
/// "new-reminder" bound in it (Ctrl+Alt+R preferred; the desktop may ask the user or let them
/// change it), and `activated` each time it is pressed while Tollo runs. Where no portal offers
/// the interface nothing happens: the README shows how to bind `tollo --new` by hand.
class GlobalShortcut : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle,
        /// Asking the portal.
        Binding,
        /// The portal has the shortcut: presses arrive as `activated`.
        Bound,
        /// No portal offers the interface, or it refused.
        Unavailable,
    };

    explicit GlobalShortcut(QDBusConnection bus, QObject *parent = nullptr);

    static QString shortcutId();
    /// Starts the portal session and binds the shortcut; answers come on the event loop.
    void bind();
    State state() const { return m_state; }

Q_SIGNALS:
    void activated();
    void stateChanged();

private Q_SLOTS:
    void onSessionResponse(uint response, const QVariantMap &results);
    void onBindResponse(uint response, const QVariantMap &results);
    void onActivated(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
        const QVariantMap &options);

private:
    /// Where the portal will answer a call made with `token`; the answer is awaited there
    /// before the call goes out, so that none is missed.
    QString expectResponse(const QString &token, const char *slot);
    void setState(State state);

    QDBusConnection m_bus;
    QString m_session;
    State m_state = State::Idle;
    int m_tokens = 0;
};
