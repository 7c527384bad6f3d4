/*
 * Tracks whether the desktop asks for no animation, through the settings portal on the session
 * bus. On creation it subscribes to SettingChanged and makes asynchronous Read calls for the GNOME
 * and KDE keys. Both the answers and later signals go through apply, which unwraps the value and
 * stores it. apply emits changed only when isActive flips. Until an answer arrives both settings
 * are unset and isActive is false.
 */
#include "design/ReducedMotion.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMotion, "tollo.design.motion", QtInfoMsg)

namespace {

const auto portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const auto portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const auto portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const auto gnomeNamespace = QStringLiteral("org.gnome.desktop.interface");
const auto animationsKey = QStringLiteral("enable-animations");
const auto kdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
const auto durationKey = QStringLiteral("AnimationDurationFactor");

} // namespace

ReducedMotion &ReducedMotion::instance()
{
    // Created on the heap with qApp as parent, so it lives as long as the application object,
    // which must exist first.
    static ReducedMotion *motion = new ReducedMotion(qApp);
    return *motion;
}

ReducedMotion::ReducedMotion(QObject *parent)
    : QObject(parent)
{
    watchPortal();
}

// A duration factor of 0 or below counts as no animation, while 0.5 does not; an unset setting is
// no request from that desktop.
bool ReducedMotion::isActive() const
{
    // Qt's own UI-effects flag is off wherever no desktop theme sets it, so it cannot tell.
    return (m_desktopAnimations && !*m_desktopAnimations)
        || (m_durationFactor && *m_durationFactor <= 0);
}

void ReducedMotion::setDesktopAnimations(std::optional<bool> enabled)
{
    // changed is emitted only when the combined result flips, so turning GNOME animations off
    // while KDE already asks for none is silent.
    const bool before = isActive();
    m_desktopAnimations = enabled;
    if (isActive() != before)
        Q_EMIT changed();
}

void ReducedMotion::watchPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is read, and both settings stay unset.
    if (!bus.isConnected())
        return;
    // Registered so the string-based SLOT connection can deliver SettingChanged's variant
    // argument.
    qRegisterMetaType<QDBusVariant>();
    if (!bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"),
            this, SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qCDebug(lcMotion) << "cannot watch the portal:" << bus.lastError().message();
    read(gnomeNamespace, animationsKey);
    read(kdeNamespace, durationKey);
}

void ReducedMotion::read(const QString &group, const QString &key)
{
    QDBusMessage read = QDBusMessage::createMethodCall(
        portalService, portalPath, portalInterface, QStringLiteral("Read"));
    read << group << key;
    auto *watcher
        = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, group, key](QDBusPendingCallWatcher *call) {
            // Each watcher is freed once its reply is handled, error or not.
            call->deleteLater();
            const QDBusPendingReply<QVariant> reply = *call;
            // A failed read leaves that setting as it was.
            if (reply.isError()) {
                qCDebug(lcMotion) << "portal setting" << group << key
                                  << "unavailable:" << reply.error().message();
                return;
            }
            apply(group, key, reply.value());
        });
}

void ReducedMotion::onSettingChanged(
    const QString &group, const QString &key, const QDBusVariant &value)
{
    apply(group, key, value.variant());
}

void ReducedMotion::apply(const QString &group, const QString &key, const QVariant &value)
{
    // Read answers a variant inside a variant; the signal carries it once.
    QVariant inner = value;
    // Unwraps as many QDBusVariant layers as there are, not a fixed count.
    while (inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    const bool before = isActive();
    // A GNOME value that is not a boolean falls through to the final else and is ignored.
    if (group == gnomeNamespace && key == animationsKey && inner.userType() == QMetaType::Bool) {
        m_desktopAnimations = inner.toBool();
    } else if (group == kdeNamespace && key == durationKey) {
        // kdeglobals values arrive as the file's text.
        bool ok = false;
        const double factor = inner.toString().toDouble(&ok);
        // Text that does not parse as a number leaves the previous factor in place.
        if (!ok)
            return;
        m_durationFactor = factor;
    } else {
        // Other keys return before the comparison, so unrelated portal changes never emit changed.
        return;
    }
    if (isActive() != before)
        Q_EMIT changed();
}
