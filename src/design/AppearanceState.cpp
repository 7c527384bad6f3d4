/*
 * Tracks the application-wide light, dark and contrast state from the stored mode and the
 * desktop's colour-scheme and contrast settings. The system appearance starts as a guess from the
 * platform palette. watchPortal then subscribes to the portal's SettingChanged and sends
 * asynchronous Reads for three keys, and both paths end in applyPortalValue, which unwraps and
 * checks the value and updates the system appearance or the contrast. Every setter takes the old
 * appearance before changing state, so that notifyIfChanged repaints all widgets and emits
 * changed() only when the main or system appearance differs.
 */
#include "design/AppearanceState.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>
#include <QWidget>

// With QtInfoMsg as the default level, the qCDebug messages here stay silent unless the category
// is enabled.
Q_LOGGING_CATEGORY(lcAppearance, "tollo.design.appearance", QtInfoMsg)

namespace {

constexpr auto portalService = DBusNames::kPortal;
constexpr auto portalPath = DBusNames::kPortalPath;
constexpr auto portalInterface = DBusNames::kPortalSettings;
const auto appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const auto colorSchemeKey = QStringLiteral("color-scheme");
const auto contrastKey = QStringLiteral("contrast");
const auto gnomeA11yNamespace = QStringLiteral("org.gnome.desktop.a11y.interface");
const auto highContrastKey = QStringLiteral("high-contrast");
// A dynamic property on top-level windows: setFollowsSystem sets it and appearanceFor reads it.
const char followsSystemProperty[] = "tolloFollowsSystemAppearance";

Appearance paletteAppearance()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Only Light or Dark, never a high-contrast variant: a window colour of #202020 has lightness
    // 32 and gives Dark.
    return window.lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

} // namespace

AppearanceState &AppearanceState::instance()
{
    // Parented to the application object, so it is destroyed along with it; qApp must exist on the
    // first call.
    static AppearanceState *state = new AppearanceState(qApp);
    return *state;
}

AppearanceState::AppearanceState(QObject *parent)
    : QObject(parent)
    , m_system(paletteAppearance())
{
    // m_system already holds the palette guess, which stands until a Read answers.
    watchPortal();
}

void AppearanceState::watchPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcAppearance) << "no session bus; following the platform palette";
        return;
    }
    // The slot's parameter types are looked up by name when the signal is hooked up.
    qRegisterMetaType<QDBusVariant>();
    const bool watching
        = bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"),
            this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // A failed subscription is only logged; the Reads below still set the starting values.
    if (!watching)
        qCDebug(lcAppearance) << "cannot watch the portal colour scheme:"
                              << bus.lastError().message();

    // Three independent Reads whose answers may arrive in any order; each one updates only its own
    // part of the state.
    read(appearanceNamespace, colorSchemeKey);
    read(appearanceNamespace, contrastKey);
    read(gnomeA11yNamespace, highContrastKey);
}

void AppearanceState::read(const QString &group, const QString &key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage read = QDBusMessage::createMethodCall(
        portalService, portalPath, portalInterface, QStringLiteral("Read"));
    read << group << key;
    // group and key are captured by value because the answer arrives after this call has returned.
    DBusCall::async(bus, read, this, [this, group, key](const QDBusMessage &message) {
        const QDBusReply<QVariant> reply = message;
        // An error reply, such as a key the portal does not know, leaves the state as it was.
        if (!reply.isValid()) {
            qCDebug(lcAppearance) << "portal setting" << group << key
                                  << "unavailable:" << reply.error().message();
            return;
        }
        applyPortalValue(group, key, reply.value());
    });
}

void AppearanceState::onSettingChanged(
    const QString &group, const QString &key, const QDBusVariant &value)
{
    applyPortalValue(group, key, value.variant());
}

void AppearanceState::applyPortalValue(
    const QString &group, const QString &key, const QVariant &value)
{
    // Read answers a variant inside a variant; the signal carries it once.
    QVariant inner = value;
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (group == gnomeA11yNamespace && key == highContrastKey) {
        // Only a real bool is accepted; any other type is logged and ignored.
        if (inner.userType() != QMetaType::Bool) {
            qCDebug(lcAppearance) << "unexpected high-contrast value" << inner;
            return;
        }
        // Changed on a copy so that setContrast still sees the old preference and can compare.
        ContrastPreference contrast = m_contrast;
        contrast.setGnomeHighContrast(inner.toBool());
        setContrast(contrast);
        return;
    }
    // Settings of other groups and keys arrive through the same signal and are ignored without a
    // log.
    if (group != appearanceNamespace || (key != colorSchemeKey && key != contrastKey))
        return;
    bool ok = false;
    const uint number = inner.toUInt(&ok);
    // A value that does not convert to a number is logged and leaves the state unchanged.
    if (!ok) {
        qCDebug(lcAppearance) << "unexpected" << key << "value" << inner;
        return;
    }
    if (key == contrastKey) {
        ContrastPreference contrast = m_contrast;
        // The raw number is handed over as it is; ContrastPreference decides what counts as high.
        contrast.setPortalContrast(number);
        setContrast(contrast);
        return;
    }
    // 1 prefers dark; 0 (no preference) and 2 (prefers light) are light.
    setSystemAppearance(number == 1 ? Appearance::Dark : Appearance::Light);
}

void AppearanceState::setMode(const QString &storedValue)
{
    // The mode never changes the system appearance, so the current one serves as the old one.
    const Appearance oldMain = appearance();
    m_mode = storedValue;
    notifyIfChanged(oldMain, m_system);
}

QString AppearanceState::mode() const
{
    return m_mode;
}

Appearance AppearanceState::systemAppearance() const
{
    return m_system;
}

void AppearanceState::setSystemAppearance(Appearance appearance)
{
    const Appearance oldMain = this->appearance();
    // Recording the old system appearance matters when the mode is forced: with "dark" stored and
    // the desktop turning light, the main appearance stays Dark, but windows that follow the
    // desktop still need a repaint.
    const Appearance oldSystem = m_system;
    m_system = appearance;
    notifyIfChanged(oldMain, oldSystem);
}

bool AppearanceState::highContrast() const
{
    return m_contrast.isHigh();
}

void AppearanceState::setContrast(const ContrastPreference &contrast)
{
    const Appearance oldMain = appearance();
    m_contrast = contrast;
    notifyIfChanged(oldMain, m_system);
}

Appearance AppearanceState::appearance() const
{
    // Exact, case-sensitive values: a stored "Dark" follows the desktop.
    Appearance chosen = m_system;
    // For example, "light" gives Light whatever the desktop says, while "system" or "Dark" keeps
    // m_system.
    if (m_mode == QLatin1String("light"))
        chosen = Appearance::Light;
    else if (m_mode == QLatin1String("dark"))
        chosen = Appearance::Dark;
    // Contrast is applied on top of any mode: "light" with high contrast gives LightHighContrast.
    return withContrast(chosen, m_contrast.isHigh());
}

Appearance AppearanceState::appearanceFor(const QWidget *widget) const
{
    // A window without the property reads as false and gets appearance().
    if (widget && widget->window()->property(followsSystemProperty).toBool())
        return withContrast(m_system, m_contrast.isHigh());
    return appearance();
}

void AppearanceState::setFollowsSystem(QWidget *window, bool follows)
{
    window->setProperty(followsSystemProperty, follows);
    // Only this window is repainted; changed() is not emitted.
    window->update();
}

void AppearanceState::notifyIfChanged(Appearance oldMain, Appearance oldSystem)
{
    // Both comparisons are needed, because windows that follow the desktop can change while the
    // main appearance does not.
    if (oldMain == appearance() && oldSystem == m_system)
        return;
    repaintAll();
    Q_EMIT changed();
}

void AppearanceState::repaintAll()
{
    // Tokens are resolved in paintEvent, so a repaint is all a switch needs.
    const QWidgetList widgets = QApplication::allWidgets();
    // update() only schedules a paint event, so a burst of changes costs at most one repaint per
    // widget.
    for (QWidget *widget : widgets)
        widget->update();
}
