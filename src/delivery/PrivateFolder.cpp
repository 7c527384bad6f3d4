/*
 * Creates each missing level of a path, parents first by recursion, using mkdir with mode 0700.
 */
#include "delivery/PrivateFolder.h"

#include "delivery/CentersLogging.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

bool ensurePrivateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    // The recursion stops at the root, whose absolute path is itself.
    if (parent != folder && !ensurePrivateFolder(parent))
        return false;
    // EEXIST counts as success: another process may have created the level meanwhile.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        qCDebug(lcCenters) << "cannot create" << folder << qt_error_string(errno);
        return false;
    }
    return true;
}
