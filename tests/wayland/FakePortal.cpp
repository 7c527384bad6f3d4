/*
 * Serves `scheme` to Read calls for the appearance color-scheme and emits SettingChanged on every
 * change call, so watchers see later switches.
 */
#include "FakePortal.h"

void FakePortal::change(uint newScheme)
{
    scheme = newScheme;
    Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"),
        QStringLiteral("color-scheme"), QDBusVariant(scheme));
}

QDBusVariant FakePortal::Read(const QString &group, const QString &key)
{
    // Other keys get an empty string, wrapped the same way.
    if (group != QLatin1String("org.freedesktop.appearance")
        || key != QLatin1String("color-scheme"))
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    // The portal answers a variant wrapped in a variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
}
