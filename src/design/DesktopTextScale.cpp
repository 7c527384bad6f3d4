#include "design/DesktopTextScale.h"

#include "base/DBusNames.h"
#include "design/TextScale.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTextScale, "tollo.design.textscale", QtInfoMsg)

namespace DesktopTextScale {
namespace {

// Read blocks the first view; a portal slower than this is not waited for.
constexpr int readTimeoutMs = 500;

} // namespace

std::optional<double> gnomeFactor(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage read = QDBusMessage::createMethodCall(DBusNames::kPortal, DBusNames::kPortalPath,
        DBusNames::kPortalSettings, QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("text-scaling-factor");
    const QDBusReply<QVariant> reply = bus.call(read, QDBus::Block, readTimeoutMs);
    if (!reply.isValid()) {
        qCDebug(lcTextScale) << "portal text scaling unavailable:" << reply.error().message();
        return std::nullopt;
    }
    // Read answers a variant inside a variant.
    QVariant inner = reply.value();
    while (inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (inner.userType() != QMetaType::Double) {
        qCDebug(lcTextScale) << "unexpected text-scaling-factor" << inner;
        return std::nullopt;
    }
    return inner.toDouble();
}

std::optional<qreal> fontDpi()
{
    if (!QGuiApplication::primaryScreen())
        return std::nullopt;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The resolution the toolkit turns points into pixels with: Xft.dpi, which is not what
        // QScreen reports once the toolkit scales for it. At 72 points, the pixel size.
        QFont probe;
        probe.setPointSizeF(72);
        return qreal(QFontInfo(probe).pixelSize());
    }
    // On Wayland the desktop's font DPI comes as this variable (Plasma sets it from its
    // "Force font DPI"); the screen's own resolution is no setting of the user's.
    bool ok = false;
    const int forced = qEnvironmentVariableIntValue("QT_WAYLAND_FORCE_DPI", &ok);
    if (ok && forced > 0)
        return qreal(forced);
    return std::nullopt;
}

qreal read(const QDBusConnection &bus)
{
    // On X11 the toolkit already scales whole windows by Xft.dpi, which GNOME's X11 session
    // derives from text-scaling-factor and KDE from its font DPI: applying GNOME's factor on top
    // would enlarge the text twice.
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const std::optional<double> gnome = onX11 ? std::nullopt : gnomeFactor(bus);
    const std::optional<qreal> dpi = fontDpi();
    const qreal factor = TextScale::fromDesktop(gnome, dpi);
    qCDebug(lcTextScale) << "text factor" << factor << "from GNOME" << gnome.value_or(0) << "dpi"
                         << dpi.value_or(0);
    return factor;
}

} // namespace DesktopTextScale
