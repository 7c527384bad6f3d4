#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>

/// One Tollo per login session: the first process owns `app.tollo.Tollo` on the session bus;
/// a later one hands its request to it and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Request {
        ShowWindow,
        OpenSettings,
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
    /// The notification's action that snoozes a reminder; its parameter is the reminder's id.
    static QString snoozeAction();

    /// Claims the name, or, when it is taken, sends `request` to its owner.
    Outcome claim(Request request);

    // Called by the exported interface.
    void handleActivate();
    void handleAction(const QString &action, const QVariantList &parameter);

Q_SIGNALS:
    void showWindowRequested();
    void settingsRequested();
    void snoozeRequested(const QString &identifier);

private:
    bool sendTo(Request request);

    QDBusConnection m_bus;
    bool m_exported = false;
};
