#include "app/ApplicationAdaptor.h"

#include "app/SingleInstance.h"

ApplicationAdaptor::ApplicationAdaptor(SingleInstance *instance)
    : QDBusAbstractAdaptor(instance)
    , m_instance(instance)
{ }

void ApplicationAdaptor::Activate(const QVariantMap &)
{
    m_instance->handleActivate();
}

void ApplicationAdaptor::ActivateAction(
    const QString &actionName, const QVariantList &parameter, const QVariantMap &)
{
    m_instance->handleAction(actionName, parameter);
}

void ApplicationAdaptor::Open(const QStringList &, const QVariantMap &)
{
    // Tollo opens no files; treat it as a plain launch.
    m_instance->handleActivate();
}
