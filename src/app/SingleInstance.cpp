/*
 * Keeps one Tollo per session bus and relays later launches' requests as signals. claim() exports
 * this object with its adaptor, then tries to own the name; when the name is taken, sendTo()
 * forwards the request to the owner as a blocking Activate or ActivateAction call. In the owning
 * process, the exported adaptor calls handleActivate and handleAction, which map action names to
 * signals. emitWithToken puts a usable launcher token into the environment only while the signal
 * runs.
 */
#include "app/SingleInstance.h"

#include "app/AppLog.h"
#include "app/ApplicationAdaptor.h"
#include "base/DBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantList>
#include <QVariantMap>

namespace {
// A later launch waits at most five seconds for the owner's reply before counting it as not
// answering.
constexpr int handOverTimeoutMs = 5000;
// Tokens are short opaque strings; anything longer is not one.
constexpr qsizetype maxTokenLength = 4096;
constexpr char tokenVariable[] = "XDG_ACTIVATION_TOKEN";

// What this launch tells the running instance about the desktop's launch.
QVariantMap launchPlatformData()
{
    QVariantMap data;
    const QString token = qEnvironmentVariable(tokenVariable);
    // An unset or empty variable adds no key, so the owner gets empty platform data.
    if (!token.isEmpty())
        data.insert(SingleInstance::activationTokenKey(), token);
    return data;
}
} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    new ApplicationAdaptor(this);
}

SingleInstance::~SingleInstance()
{
    // The object and name are withdrawn only after an export has succeeded.
    if (m_exported) {
        m_bus.unregisterObject(objectPath());
        m_bus.unregisterService(serviceName());
    }
}

QString SingleInstance::serviceName()
{
    return DBusNames::kAppId;
}

QString SingleInstance::objectPath()
{
    return DBusNames::kAppPath;
}

QString SingleInstance::settingsAction()
{
    return QStringLiteral("settings");
}

QString SingleInstance::newReminderAction()
{
    return QStringLiteral("new-reminder");
}

QString SingleInstance::snoozeAction()
{
    return QStringLiteral("snooze");
}

QString SingleInstance::advanceAction()
{
    return QStringLiteral("advance");
}

QString SingleInstance::acknowledgeAction()
{
    return QStringLiteral("acknowledge");
}

QString SingleInstance::syncAction()
{
    return QStringLiteral("sync");
}

QString SingleInstance::activationTokenKey()
{
    return QStringLiteral("activation-token");
}

SingleInstance::Outcome SingleInstance::claim(Request request)
{
    // A missing bus or bus interface ends at NoBus before anything is exported.
    if (!m_bus.isConnected() || !m_bus.interface()) {
        qCDebug(lcApp) << "no session bus, running without single-instance guard:"
                       << m_bus.lastError().message();
        return Outcome::NoBus;
    }

    // Export before taking the name, so a launch racing right behind us finds the object.
    if (!m_exported) {
        m_exported = m_bus.registerObject(objectPath(), this, QDBusConnection::ExportAdaptors);
        if (!m_exported) {
            qCDebug(lcApp) << "cannot export" << objectPath() << m_bus.lastError().message();
            return Outcome::NoBus;
        }
    }

    // Two attempts: the owner may quit between our failed claim and the hand-over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // DontQueueService makes a refused claim return at once instead of waiting in line for the
        // name.
        const auto reply = m_bus.interface()->registerService(serviceName(),
            QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return Outcome::Primary;
        if (!reply.isValid())
            qCDebug(lcApp) << "RequestName failed:" << reply.error().message();
        // A refused name and a failed request both lead to the hand-over; only when the hand-over
        // fails too does the loop try once more.
        if (sendTo(request))
            return Outcome::HandedOver;
    }
    m_bus.unregisterObject(objectPath());
    m_exported = false;
    return Outcome::OwnerNotAnswering;
}

bool SingleInstance::sendTo(Request request)
{
    // A Serve launch has nothing to forward, so finding the name owned counts as handed over.
    if (request == Request::Serve)
        return true;
    const QString interface = DBusNames::kApplicationInterface;
    QDBusMessage call;
    // Settings and new reminder go as ActivateAction with the action name, an empty parameter list
    // and the platform data; ShowWindow goes as plain Activate.
    if (request == Request::OpenSettings || request == Request::NewReminder) {
        call = QDBusMessage::createMethodCall(
            serviceName(), objectPath(), interface, QStringLiteral("ActivateAction"));
        call << (request == Request::OpenSettings ? settingsAction() : newReminderAction())
             << QVariantList() << launchPlatformData();
    } else {
        call = QDBusMessage::createMethodCall(
            serviceName(), objectPath(), interface, QStringLiteral("Activate"));
        call << launchPlatformData();
    }
    // Blocks until a reply, an error or the timeout; only a method reply counts as taken.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOverTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCDebug(lcApp) << "hand-over to the running instance failed:" << reply.errorMessage();
    return false;
}

void SingleInstance::handleActivate(const QVariantMap &platformData)
{
    emitWithToken(&SingleInstance::showWindowRequested, platformData);
}

void SingleInstance::handleAction(
    const QString &action, const QVariantList &parameter, const QVariantMap &platformData)
{
    // Snooze and acknowledge need exactly one string parameter, advance and sync none; any
    // mismatch falls through to the unknown-action log. Only the three window-raising actions pass
    // the token on.
    if (action == settingsAction())
        emitWithToken(&SingleInstance::settingsRequested, platformData);
    else if (action == newReminderAction())
        emitWithToken(&SingleInstance::newReminderRequested, platformData);
    else if (action == QLatin1String("activate"))
        emitWithToken(&SingleInstance::showWindowRequested, platformData);
    else if (action == snoozeAction() && parameter.size() == 1
        && parameter.constFirst().typeId() == QMetaType::QString)
        Q_EMIT snoozeRequested(parameter.constFirst().toString());
    else if (action == acknowledgeAction() && parameter.size() == 1
        && parameter.constFirst().typeId() == QMetaType::QString)
        Q_EMIT acknowledgeRequested(parameter.constFirst().toString());
    else if (action == advanceAction() && parameter.isEmpty())
        Q_EMIT advanceRequested();
    else if (action == syncAction() && parameter.isEmpty())
        Q_EMIT syncRequested();
    else
        qCDebug(lcApp) << "unknown action" << action;
}

void SingleInstance::emitWithToken(
    void (SingleInstance::*signal)(), const QVariantMap &platformData)
{
    // A token that is not a QString, is empty, is longer than maxTokenLength or holds a NUL is not
    // used; an integer value, for example, gives an empty token, and the signal is emitted without
    // touching the environment.
    const QVariant value = platformData.value(activationTokenKey());
    const QString token
        = value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
    const bool usable
        = !token.isEmpty() && token.size() <= maxTokenLength && !token.contains(QChar::Null);
    if (usable) {
        qCDebug(lcApp) << "raising with the launcher's activation token" << token;
        // Set only around the signal call, so directly connected receivers see it; it is removed
        // right after.
        qputenv(tokenVariable, token.toUtf8());
    }
    (this->*signal)();
    if (usable)
        qunsetenv(tokenVariable);
}
