/*
 * Marshals the four structures of the systemd manager's transient-unit calls to and from QtDBus
 * arguments. Each one is written as a single D-Bus structure whose fields go in declaration order,
 * so each writer and its reader must list the same fields in the same order to keep the signatures
 * noted in the header. registerTypes makes QtDBus aware of every structure and of its list form
 * before any of them is sent.
 */
#include "delivery/SystemdWire.h"

#include <QDBusMetaType>

namespace SystemdWire {

QDBusArgument &operator<<(QDBusArgument &arg, const CalendarEntry &entry)
{
    arg.beginStructure();
    arg << entry.base << entry.calendar;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, CalendarEntry &entry)
{
    arg.beginStructure();
    arg >> entry.base >> entry.calendar;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const ExecCommand &command)
{
    arg.beginStructure();
    // The flag goes last, giving the trailing `b` of (sasb).
    arg << command.path << command.argv << command.ignoreFailure;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, ExecCommand &command)
{
    arg.beginStructure();
    arg >> command.path >> command.argv >> command.ignoreFailure;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const Property &property)
{
    arg.beginStructure();
    arg << property.name << property.value;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, Property &property)
{
    arg.beginStructure();
    arg >> property.name >> property.value;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const AuxUnit &unit)
{
    arg.beginStructure();
    // Streaming the property list opens an array typed by Property's registered metatype, so
    // registerTypes must have run before an AuxUnit is written.
    arg << unit.name << unit.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, AuxUnit &unit)
{
    arg.beginStructure();
    arg >> unit.name >> unit.properties;
    arg.endStructure();
    return arg;
}

void registerTypes()
{
    // A function-local static is initialised once, even when several threads call at the same
    // time, so the registrations run a single time per process.
    static const bool registered = [] {
        qDBusRegisterMetaType<CalendarEntry>();
        qDBusRegisterMetaType<QList<CalendarEntry>>();
        qDBusRegisterMetaType<ExecCommand>();
        qDBusRegisterMetaType<QList<ExecCommand>>();
        qDBusRegisterMetaType<Property>();
        qDBusRegisterMetaType<QList<Property>>();
        qDBusRegisterMetaType<AuxUnit>();
        qDBusRegisterMetaType<QList<AuxUnit>>();
        return true;
    }();
    // The flag only exists to carry the one-time initialiser; this silences the unused-variable
    // warning.
    Q_UNUSED(registered);
}

} // namespace SystemdWire
