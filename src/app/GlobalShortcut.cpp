/*
 * Registers one desktop-wide shortcut through the GlobalShortcuts portal in two asynchronous round
 * trips. bind sends CreateSession, onSessionResponse takes the session handle and sends
 * BindShortcuts, and onBindResponse marks the shortcut Bound. Each portal answer arrives as a
 * Response signal on a request path that expectResponse subscribes to before the call goes out.
 * The state moves from Idle through Binding to Bound or Unavailable, and onActivated emits
 * activated only for this shortcut in this session while Bound.
 */
#include "app/GlobalShortcut.h"

#include "app/AppLog.h"
#include "base/DBusCall.h"
#include "base/DBusNames.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace {

constexpr QLatin1StringView kInterface { "org.freedesktop.portal.GlobalShortcuts" };
constexpr QLatin1StringView kRequest { "org.freedesktop.portal.Request" };
constexpr int kCallTimeoutMs = 30000;

// One element of the array BindShortcuts takes, marshalled as a structure of the id and its
// property map.
struct Shortcut
{
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Shortcut)

GlobalShortcut::GlobalShortcut(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Both the struct and the list must be known to the bus type system before
    // QVariant::fromValue(shortcuts) can be sent in onSessionResponse.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
}

QString GlobalShortcut::shortcutId()
{
    return QStringLiteral("new-reminder");
}

void GlobalShortcut::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

QString GlobalShortcut::expectResponse(const QString &token, const char *slot)
{
    // The portal names a request after the caller's unique name without its colon, dots as
    // underscores, and the token.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString path
        = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_bus.connect(DBusNames::kPortal, path, kRequest, QStringLiteral("Response"), this, slot);
    return path;
}

void GlobalShortcut::bind()
{
    if (!m_bus.isConnected()) {
        setState(State::Unavailable);
        return;
    }
    setState(State::Binding);
    // Each call takes a new token, so CreateSession and BindShortcuts answer on different request
    // paths.
    const QString token = QStringLiteral("tollo%1").arg(++m_tokens);
    expectResponse(token, SLOT(onSessionResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        DBusNames::kPortal, DBusNames::kPortalPath, kInterface, QStringLiteral("CreateSession"));
    // handle_token fixes the request path that expectResponse already listens on, and
    // session_handle_token names the session.
    call << QVariantMap { { QStringLiteral("handle_token"), token },
        { QStringLiteral("session_handle_token"), QStringLiteral("tollo") } };
    // The portal is not started for this alone: a desktop without one has nothing to offer.
    call.setAutoStartService(false);
    DBusCall::async(
        m_bus, call, this,
        [this](const QDBusMessage &reply) {
            // Only a failed call ends here. A successful reply only acknowledges the request, and
            // the real answer comes later as Response.
            if (reply.type() != QDBusMessage::ReplyMessage) {
                qCDebug(lcApp) << "no GlobalShortcuts portal:" << reply.errorMessage();
                setState(State::Unavailable);
            }
        },
        kCallTimeoutMs);
}

void GlobalShortcut::onSessionResponse(uint response, const QVariantMap &results)
{
    // A Response that arrives outside Binding, or after a session is already held, is ignored.
    if (m_state != State::Binding || !m_session.isEmpty())
        return;
    m_session = results.value(QStringLiteral("session_handle")).toString();
    // Either a non-zero response code (0 means success in the portal's Request protocol) or a
    // missing session_handle ends in Unavailable.
    if (response != 0 || m_session.isEmpty()) {
        qCDebug(lcApp) << "the GlobalShortcuts portal made no session:" << response;
        return setState(State::Unavailable);
    }
    // Activated is subscribed before binding so that no press is missed. onActivated then filters
    // by session and id.
    m_bus.connect(DBusNames::kPortal, DBusNames::kPortalPath, kInterface,
        QStringLiteral("Activated"), this,
        SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    const QString token = QStringLiteral("tollo%1").arg(++m_tokens);
    expectResponse(token, SLOT(onBindResponse(uint, QVariantMap)));
    const QList<Shortcut> shortcuts { { shortcutId(),
        { { QStringLiteral("description"), tr("New reminder") },
            { QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+ALT+R") } } } };
    QDBusMessage call = QDBusMessage::createMethodCall(
        DBusNames::kPortal, DBusNames::kPortalPath, kInterface, QStringLiteral("BindShortcuts"));
    // The empty string is the parent window identifier, so the portal is given no window to attach
    // a dialog to.
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap { { QStringLiteral("handle_token"), token } };
    DBusCall::async(
        m_bus, call, this,
        [this](const QDBusMessage &reply) {
            if (reply.type() != QDBusMessage::ReplyMessage) {
                qCDebug(lcApp) << "the GlobalShortcuts portal did not bind:"
                               << reply.errorMessage();
                setState(State::Unavailable);
            }
        },
        kCallTimeoutMs);
}

void GlobalShortcut::onBindResponse(uint response, const QVariantMap &results)
{
    Q_UNUSED(results);
    if (m_state != State::Binding)
        return;
    if (response != 0) {
        qCDebug(lcApp) << "the GlobalShortcuts portal refused the shortcut:" << response;
        return setState(State::Unavailable);
    }
    setState(State::Bound);
}

void GlobalShortcut::onActivated(const QDBusObjectPath &session, const QString &id,
    qulonglong timestamp, const QVariantMap &options)
{
    Q_UNUSED(timestamp);
    Q_UNUSED(options);
    // Presses from another session or of another shortcut id are dropped, as are any before Bound.
    if (m_state == State::Bound && session.path() == m_session && id == shortcutId())
        Q_EMIT activated();
}
