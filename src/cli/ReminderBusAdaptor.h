#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class ReminderStore;

/// Serves `app.tollo.Tollo1` (see `ReminderInterface`) on the object it is made for, over the
/// process's store: the running Tollo is then the one writer of every change the command line
/// or another program asks for, and its window shows the change at once. Calls from another
/// user are refused (the session bus is the user's own; a bus shared with others is not).
class ReminderBusAdaptor : public QDBusAbstractAdaptor, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.tollo.Tollo1")

public:
    /// `object` is the exported object that carries it. `store` gives the store at each call, on
    /// the main thread: the adaptor is there before the name is claimed, the store is loaded
    /// only after it (so that a call that comes meanwhile finds the interface).
    ReminderBusAdaptor(QObject *object, std::function<ReminderStore &()> store);

public Q_SLOTS:
    /// Keeps a reminder at `at` (Unix seconds); `repeat` an RFC 5545 rule value or empty, `zone`
    /// the IANA zone it repeats in (empty: this process's). Returns its id, and in `kept` its
    /// time as kept (a series' first occurrence), in Unix seconds.
    QString Add(const QString &text, qlonglong at, const QString &repeat, const QString &zone,
        qlonglong &kept);
    /// Every reminder, upcoming (soonest first), then sent (latest first).
    QList<QVariantMap> List();
    /// Removes the reminder whose id begins with `id`; returns its whole id.
    QString Cancel(const QString &id);
    /// Adds the reminders whose ids the store does not hold; returns how many, and in
    /// `present` how many it held already.
    uint Import(const QList<QVariantMap> &reminders, uint &present);

private:
    /// False (with an error sent) for a caller of another user.
    bool callerAllowed();

    std::function<ReminderStore &()> m_store;
};
