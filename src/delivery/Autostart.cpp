#include "delivery/Autostart.h"

#include "delivery/CentersLogging.h"
#include "store/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// rw-r--r--: desktops read autostart entries as the user, nobody else needs to write them.
constexpr QFileDevice::Permissions kEntryPermissions = QFileDevice::ReadOwner
    | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Key lines of the [Desktop Entry] group, values as written (not unescaped).
QStringList entryLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inEntry = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
        else if (inEntry)
            lines.append(line.trimmed());
    }
    return lines;
}

QString valueOf(const QStringList &lines, const QString &key)
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return {};
}

} // namespace

QString Autostart::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/app.tollo.Tollo-resync.desktop");
}

QString Autostart::execLine(const QString &executablePath)
{
    for (const QChar c : executablePath) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    // Inside a quoted argument ", `, $ and \ take a backslash; '%' starts a field code and is
    // doubled. The whole value is then a string value, whose own escape doubles each backslash.
    QString quoted;
    for (const QChar c : executablePath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        else if (c == u'%')
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QStringLiteral("\" --resync");
}

Autostart::Result Autostart::ensureResyncEntry(const QString &executablePath)
{
    const QString exec = execLine(executablePath);
    if (exec.isEmpty() || executablePath.isEmpty()) {
        qCDebug(lcCenters) << "no autostart entry for the path" << executablePath;
        return Result::Failed;
    }
    const QString path = entryPath();
    const QStringList existing = entryLines(path);
    // An entry the user switched off in the desktop's settings stays off.
    if (valueOf(existing, QStringLiteral("Hidden")) == QLatin1String("true"))
        return Result::Kept;
    if (valueOf(existing, QStringLiteral("Exec")) == exec) {
        // An entry written under a permissive umask by an earlier version: nobody else may
        // change what runs at the user's login.
        const QFileInfo info(path);
        if (info.ownerId() == ::geteuid()
            && info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
            QFile::setPermissions(path, kEntryPermissions);
        return Result::Kept;
    }

    const QString content
        = QStringLiteral("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Tollo Reminders\n"
                         "Comment=Schedules the upcoming Tollo reminders again after login\n"
                         "Exec=%1\n"
                         "Icon=app.tollo.Tollo\n"
                         "NoDisplay=true\n"
                         "Terminal=false\n")
              .arg(exec);
    if (!PrivateFile::ensureFolder(QFileInfo(path).absolutePath())) {
        qCDebug(lcCenters) << "cannot create the autostart folder for" << path;
        return Result::Failed;
    }
    // Explicit modes: the umask may allow anyone to write, and Exec= runs at every login.
    if (!PrivateFile::write(path, content.toUtf8(), kEntryPermissions)) {
        qCDebug(lcCenters) << "cannot write" << path;
        return Result::Failed;
    }
    return Result::Written;
}
