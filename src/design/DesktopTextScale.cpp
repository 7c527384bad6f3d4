#include "design/DesktopTextScale.h"

#include "base/DBusNames.h"
#include "design/TextScale.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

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
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->logicalDotsPerInchY();
}

qreal read(const QDBusConnection &bus)
{
    const std::optional<double> gnome = gnomeFactor(bus);
    const std::optional<qreal> dpi = fontDpi();
    const qreal factor = TextScale::fromDesktop(gnome, dpi);
    qCDebug(lcTextScale) << "text factor" << factor << "from GNOME" << gnome.value_or(0) << "dpi"
                         << dpi.value_or(0);
    return factor;
}

} // namespace DesktopTextScale
