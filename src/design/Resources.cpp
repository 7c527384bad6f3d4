#include "design/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Resources {

QString directory()
{
    const QString installed = QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tollo"));
    if (QFileInfo(installed).isDir())
        return installed;
    // Runs from the build tree read the source tree's resources directly.
    const QString source = QString::fromUtf8(TOLLO_SOURCE_RESOURCES);
    if (QFileInfo(source).isDir())
        return source;
    return {};
}

} // namespace Resources
