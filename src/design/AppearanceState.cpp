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

Q_LOGGING_CATEGORY(lcAppearance, "tollo.design.appearance", QtInfoMsg)

namespace {

constexpr auto portalService = DBusNames::kPortal;
constexpr auto portalPath = DBusNames::kPortalPath;
constexpr auto portalInterface = DBusNames::kPortalSettings;
const auto appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const auto colorSchemeKey = QStringLiteral("color-scheme");
const char followsSystemProperty[] = "tolloFollowsSystemAppearance";

Appearance paletteAppearance()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

} // namespace

AppearanceState &AppearanceState::instance()
{
    static AppearanceState *state = new AppearanceState(qApp);
    return *state;
}

AppearanceState::AppearanceState(QObject *parent)
    : QObject(parent)
    , m_system(paletteAppearance())
{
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
    if (!watching)
        qCDebug(lcAppearance) << "cannot watch the portal colour scheme:"
                              << bus.lastError().message();

    QDBusMessage read = QDBusMessage::createMethodCall(
        portalService, portalPath, portalInterface, QStringLiteral("Read"));
    read << appearanceNamespace << colorSchemeKey;
    DBusCall::async(bus, read, this, [this](const QDBusMessage &message) {
        const QDBusReply<QVariant> reply = message;
        if (!reply.isValid()) {
            qCDebug(lcAppearance) << "portal colour scheme unavailable:" << reply.error().message();
            return;
        }
        applyPortalValue(reply.value());
    });
}

void AppearanceState::onSettingChanged(
    const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == appearanceNamespace && key == colorSchemeKey)
        applyPortalValue(value.variant());
}

void AppearanceState::applyPortalValue(const QVariant &value)
{
    // Read answers a variant inside a variant; the signal carries it once.
    QVariant inner = value;
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok) {
        qCDebug(lcAppearance) << "unexpected colour scheme value" << inner;
        return;
    }
    // 1 prefers dark; 0 (no preference) and 2 (prefers light) are light.
    setSystemAppearance(scheme == 1 ? Appearance::Dark : Appearance::Light);
}

void AppearanceState::setMode(const QString &storedValue)
{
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
    const Appearance oldSystem = m_system;
    m_system = appearance;
    notifyIfChanged(oldMain, oldSystem);
}

Appearance AppearanceState::appearance() const
{
    // Exact, case-sensitive values: a stored "Dark" follows the desktop.
    if (m_mode == QLatin1String("light"))
        return Appearance::Light;
    if (m_mode == QLatin1String("dark"))
        return Appearance::Dark;
    return m_system;
}

Appearance AppearanceState::appearanceFor(const QWidget *widget) const
{
    if (widget && widget->window()->property(followsSystemProperty).toBool())
        return m_system;
    return appearance();
}

void AppearanceState::setFollowsSystem(QWidget *window, bool follows)
{
    window->setProperty(followsSystemProperty, follows);
    window->update();
}

void AppearanceState::notifyIfChanged(Appearance oldMain, Appearance oldSystem)
{
    if (oldMain == appearance() && oldSystem == m_system)
        return;
    repaintAll();
    Q_EMIT changed();
}

void AppearanceState::repaintAll()
{
    // Tokens are resolved in paintEvent, so a repaint is all a switch needs.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        widget->update();
}
