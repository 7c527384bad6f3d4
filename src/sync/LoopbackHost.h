#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

/// Whether `host` (as `QUrl::host()` gives it: IPv4 in dotted decimal, IPv6 compressed and
/// without brackets) names this machine's loopback: "localhost", 127.0.0.0/8, ::1, or 127/8
/// mapped into IPv6. Only there may credentials go over plain HTTP without the user's word.
/// Header-only: the network module uses it as well as the settings window.
inline bool isLoopbackHost(const QString &host)
{
    const QString lower = host.toLower();
    if (lower == QLatin1String("localhost") || lower == QLatin1String("localhost."))
        return true;
    if (lower == QLatin1String("::1"))
        return true;
    QString ip4 = lower;
    if (ip4.startsWith(QLatin1String("::ffff:")))
        ip4 = ip4.mid(7);
    const QStringList parts = ip4.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 10);
        if (!ok || part.isEmpty() || part.size() > 3 || value > 255)
            return false;
    }
    return parts.constFirst().toUInt() == 127;
}
