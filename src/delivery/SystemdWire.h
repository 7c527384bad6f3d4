/*
 * Declares plain structs that mirror the D-Bus signatures noted beside them, the stream operators
 * that marshal them, and makeProperty, which wraps any value as a named variant for a property
 * list. The metatype declarations at the end let QVariant and QtDBus carry the structs.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

/// The D-Bus structures of the systemd manager's StartTransientUnit.
namespace SystemdWire {

struct CalendarEntry // (ss)
{
    QString base;
    QString calendar;
};

struct ExecCommand // (sasb)
{
    QString path;
    QStringList argv;
    // Defaults to false so a command built without setting it keeps that value.
    bool ignoreFailure = false;
};

struct Property // (sv)
{
    QString name;
    // Held as a QDBusVariant so the value goes on the wire as `v`, whatever its own type.
    QDBusVariant value;
};

struct AuxUnit // (sa(sv))
{
    QString name;
    QList<Property> properties;
};

QDBusArgument &operator<<(QDBusArgument &arg, const CalendarEntry &entry);
const QDBusArgument &operator>>(const QDBusArgument &arg, CalendarEntry &entry);
QDBusArgument &operator<<(QDBusArgument &arg, const ExecCommand &command);
const QDBusArgument &operator>>(const QDBusArgument &arg, ExecCommand &command);
QDBusArgument &operator<<(QDBusArgument &arg, const Property &property);
const QDBusArgument &operator>>(const QDBusArgument &arg, Property &property);
QDBusArgument &operator<<(QDBusArgument &arg, const AuxUnit &unit);
const QDBusArgument &operator>>(const QDBusArgument &arg, AuxUnit &unit);

/// Registers the structures with QtDBus; once per process is enough, more is harmless.
void registerTypes();

template <typename T> Property makeProperty(const QString &name, const T &value)
{
    // QVariant::fromValue needs T known to the metatype system; for these structs that is the
    // declarations below.
    return { name, QDBusVariant(QVariant::fromValue(value)) };
}

} // namespace SystemdWire

// These must stay outside the namespace and after the struct definitions.
Q_DECLARE_METATYPE(SystemdWire::CalendarEntry)
Q_DECLARE_METATYPE(SystemdWire::ExecCommand)
Q_DECLARE_METATYPE(SystemdWire::Property)
Q_DECLARE_METATYPE(SystemdWire::AuxUnit)
