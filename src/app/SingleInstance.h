#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

/// One Tollo per login session: the first process owns `app.tollo.Tollo` on the session bus;
/// a later one hands its request to it and ends, passing on the launcher's xdg-activation token
/// (`XDG_ACTIVATION_TOKEN`) as the `activation-token` platform data, as GApplication does.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Request {
        ShowWindow,
        OpenSettings,
        /// The window, with the text field of a new reminder focused.
        NewReminder,
        /// Started by the bus for a call: a running owner takes the call itself.
        Serve,
    };

    enum class Outcome {
        /// This process owns the name; requests of later launches arrive as signals.
        Primary,
        /// Another process owns the name and took the request: this one should exit.
        HandedOver,
        /// Another process owns the name but did not answer.
        OwnerNotAnswering,
        /// No usable bus: run without the guarantee.
        NoBus,
    };

    explicit SingleInstance(QDBusConnection bus, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString serviceName();
    static QString objectPath();
    /// The desktop file's action that opens the settings window.
    static QString settingsAction();
    /// The desktop file's action that opens the window ready for a new reminder.
    static QString newReminderAction();
    /// The notification's action that snoozes a reminder; its parameter is the reminder's id.
    static QString snoozeAction();
    /// The action a delivery calls once a repeating reminder's occurrence has come: the series
    /// moves on in this process, the one that writes the store file. No parameter.
    static QString advanceAction();
    /// The action a delivery calls once the user closed a reminder's notification or opened
    /// Tollo from it: the reminder is acknowledged. Its parameter is the reminder's id.
    static QString acknowledgeAction();
    /// The action the background sync calls where Tollo runs: Tollo syncs its own store, the
    /// one it writes, instead. No parameter.
    static QString syncAction();
    /// The platform-data key of the launcher's xdg-activation token.
    static QString activationTokenKey();

    /// Claims the name, or, when it is taken, sends `request` to its owner.
    Outcome claim(Request request);

    // Called by the exported interface, with the caller's platform data.
    void handleActivate(const QVariantMap &platformData);
    void handleAction(
        const QString &action, const QVariantList &parameter, const QVariantMap &platformData);

Q_SIGNALS:
    // While these are delivered (connect directly), the launcher's token, if it sent one, is in
    // XDG_ACTIVATION_TOKEN: Qt's Wayland plugin hands it to the compositor when a window asks to
    // be activated, so the desktop lets the raised window take the focus. It is taken out of the
    // environment afterwards, so no process Tollo starts inherits it.
    void showWindowRequested();
    void settingsRequested();
    void newReminderRequested();
    void snoozeRequested(const QString &identifier);
    void advanceRequested();
    void acknowledgeRequested(const QString &identifier);
    void syncRequested();

private:
    bool sendTo(Request request);
    void emitWithToken(void (SingleInstance::*signal)(), const QVariantMap &platformData);

    QDBusConnection m_bus;
    bool m_exported = false;
};
