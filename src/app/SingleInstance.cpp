#include "app/SingleInstance.h"

#include "app/AppLog.h"
#include "app/ApplicationAdaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantList>
#include <QVariantMap>

namespace {
constexpr int handOverTimeoutMs = 5000;
}

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    new ApplicationAdaptor(this);
}

SingleInstance::~SingleInstance()
{
    if (m_exported) {
        m_bus.unregisterObject(objectPath());
        m_bus.unregisterService(serviceName());
    }
}

QString SingleInstance::serviceName()
{
    return QStringLiteral("app.tollo.Tollo");
}

QString SingleInstance::objectPath()
{
    return QStringLiteral("/app/tollo/Tollo");
}

QString SingleInstance::settingsAction()
{
    return QStringLiteral("settings");
}

QString SingleInstance::snoozeAction()
{
    return QStringLiteral("snooze");
}

SingleInstance::Outcome SingleInstance::claim(Request request)
{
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
        const auto reply = m_bus.interface()->registerService(serviceName(),
            QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return Outcome::Primary;
        if (!reply.isValid())
            qCDebug(lcApp) << "RequestName failed:" << reply.error().message();
        if (sendTo(request))
            return Outcome::HandedOver;
    }
    m_bus.unregisterObject(objectPath());
    m_exported = false;
    return Outcome::OwnerNotAnswering;
}

bool SingleInstance::sendTo(Request request)
{
    if (request == Request::Serve)
        return true;
    const QString interface = QStringLiteral("org.freedesktop.Application");
    QDBusMessage call;
    if (request == Request::OpenSettings) {
        call = QDBusMessage::createMethodCall(
            serviceName(), objectPath(), interface, QStringLiteral("ActivateAction"));
        call << settingsAction() << QVariantList() << QVariantMap();
    } else {
        call = QDBusMessage::createMethodCall(
            serviceName(), objectPath(), interface, QStringLiteral("Activate"));
        call << QVariantMap();
    }
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOverTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCDebug(lcApp) << "hand-over to the running instance failed:" << reply.errorMessage();
    return false;
}

void SingleInstance::handleActivate()
{
    Q_EMIT showWindowRequested();
}

void SingleInstance::handleAction(const QString &action, const QVariantList &parameter)
{
    if (action == settingsAction())
        Q_EMIT settingsRequested();
    else if (action == QLatin1String("activate"))
        Q_EMIT showWindowRequested();
    else if (action == snoozeAction() && parameter.size() == 1
        && parameter.constFirst().typeId() == QMetaType::QString)
        Q_EMIT snoozeRequested(parameter.constFirst().toString());
    else
        qCDebug(lcApp) << "unknown action" << action;
}
