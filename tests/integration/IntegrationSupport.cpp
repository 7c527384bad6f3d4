#include "integration/IntegrationSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

namespace IntegrationSupport {

QString tolloPath()
{
    return qEnvironmentVariable("TOLLO_BINARY_DIR") + QStringLiteral("/src/app/tollo");
}

qint64 secondAfter(qint64 leadMs)
{
    const qint64 earliest = QDateTime::currentMSecsSinceEpoch() + leadMs;
    return (earliest + 999) / 1000;
}

void waitUntil(qint64 unixMs)
{
    while (QDateTime::currentMSecsSinceEpoch() < unixMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace IntegrationSupport
