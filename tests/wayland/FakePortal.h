#pragma once

#include <QDBusVariant>
#include <QObject>

// The desktop portal's settings interface, as far as the appearance needs it: `scheme` is what
// Read answers for org.freedesktop.appearance color-scheme (1 dark, 0 and 2 light).
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;

    /// Sets `scheme` and tells the watchers.
    void change(uint newScheme);

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key);

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};
