/*
 * Exposes the running instance's application interface on the bus and hands each call to
 * SingleInstance. Activate and Open both go to handleActivate, while ActivateAction goes to
 * handleAction with its name and parameters.
 */
#include "app/ApplicationAdaptor.h"

#include "app/SingleInstance.h"

ApplicationAdaptor::ApplicationAdaptor(SingleInstance *instance)
    : QDBusAbstractAdaptor(instance)
    , m_instance(instance)
{ }

void ApplicationAdaptor::Activate(const QVariantMap &platformData)
{
    m_instance->handleActivate(platformData);
}

void ApplicationAdaptor::ActivateAction(
    const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData)
{
    m_instance->handleAction(actionName, parameter, platformData);
}

void ApplicationAdaptor::Open(const QStringList &, const QVariantMap &platformData)
{
    // Tollo opens no files; treat it as a plain launch.
    m_instance->handleActivate(platformData);
}
