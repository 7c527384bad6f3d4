#include "integration/servers/CommandLineUser.h"

#include "support/ProcessEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

namespace {

const QString kVdirsyncer = QStringLiteral("/usr/bin/vdirsyncer");
const QString kTodoman = QStringLiteral("/usr/bin/todoman");

// Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
// doubled again; for example a\b"c becomes "a\\b\"c".
QString quoted(const QString &text)
{
    // TOML and Python strings: the test's own values, escaped all the same.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

CommandLineUser::CommandLineUser(const QUrl &list, const QString &user, const QString &password)
{
    const QDir root(m_dir.path());
    root.mkpath(QStringLiteral("lists/tollo"));
    for (const char *folder : { "status", "config", "cache", "data" })
        root.mkpath(QString::fromLatin1(folder));
    // If the file cannot be opened, nothing is written and no error is raised here; the failure
    // shows up as vdirsyncer's error text from `sync`.
    QFile sync(root.filePath(QStringLiteral("vdirsyncer.conf")));
    if (sync.open(QIODevice::WriteOnly)) {
        // The status and local paths end in a slash so vdirsyncer treats them as folders.
        // `collections = null` pairs the given URL itself rather than collections found under it.
        // On a conflict the server's copy (storage b) wins, and only VTODO items are synced.
        sync.write(QStringLiteral("[general]\n"
                                  "status_path = %1\n"
                                  "[pair tollo]\n"
                                  "a = \"tollo_local\"\n"
                                  "b = \"tollo_remote\"\n"
                                  "collections = null\n"
                                  "conflict_resolution = \"b wins\"\n"
                                  "[storage tollo_local]\n"
                                  "type = \"filesystem\"\n"
                                  "path = %2\n"
                                  "fileext = \".ics\"\n"
                                  "[storage tollo_remote]\n"
                                  "type = \"caldav\"\n"
                                  "url = %3\n"
                                  "username = %4\n"
                                  "password = %5\n"
                                  "item_types = [\"VTODO\"]\n")
                       .arg(quoted(root.filePath(QStringLiteral("status")) + QLatin1Char('/')),
                           quoted(root.filePath(QStringLiteral("lists/tollo")) + QLatin1Char('/')),
                           quoted(list.toString()), quoted(user), quoted(password))
                       .toUtf8());
    }
    QFile todo(root.filePath(QStringLiteral("todoman.py")));
    if (todo.open(QIODevice::WriteOnly)) {
        todo.write(QStringLiteral("path = %1\n"
                                  "date_format = \"%Y-%m-%d\"\n"
                                  "time_format = \"%H:%M\"\n"
                                  "default_list = \"tollo\"\n"
                                  "default_due = 0\n")
                       .arg(quoted(root.filePath(QStringLiteral("lists")) + QStringLiteral("/*")))
                       .toUtf8());
    }
}

std::optional<QString> CommandLineUser::unavailableReason()
{
    // Only these fixed paths are checked, not PATH.
    if (!QFileInfo(kVdirsyncer).isExecutable())
        return QStringLiteral("vdirsyncer is not installed (Debian package vdirsyncer)");
    if (!QFileInfo(kTodoman).isExecutable())
        return QStringLiteral("todoman is not installed (Debian package todoman)");
    return std::nullopt;
}

QString CommandLineUser::run(const QString &program, const QStringList &arguments, QByteArray *out)
{
    // Returns an empty string on success; otherwise it returns text naming the program and what
    // went wrong.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Its own cache and configuration folders: nothing of the machine's user is read or written.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    // todoman sets its time locale from the environment, which must exist on the machine.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // Waits at most two minutes; a process still running then is ended through `endProcess` and
    // reported without output.
    if (!process.waitForFinished(120000)) {
        endProcess(process);
        return QStringLiteral("%1 did not end").arg(program);
    }
    const QByteArray output = process.readAllStandardOutput();
    // `out` is filled even when the program failed, so a caller gets whatever it printed.
    if (out)
        *out = output;
    // A crash counts as a failure even when the exit code is 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3 %4")
            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromUtf8(output),
                // The end of a traceback says what failed.
                QString::fromUtf8(process.readAllStandardError().right(600)));
    return {};
}

QString CommandLineUser::sync()
{
    const QStringList config { QStringLiteral("-c"),
        m_dir.filePath(QStringLiteral("vdirsyncer.conf")) };
    // `discover` runs once per instance, and only a successful one sets the flag, so a failed
    // discover is tried again on the next call.
    if (!m_discovered) {
        if (QString error = run(kVdirsyncer, config + QStringList { QStringLiteral("discover") });
            !error.isEmpty())
            return error;
        m_discovered = true;
    }
    return run(kVdirsyncer, config + QStringList { QStringLiteral("sync") });
}

QString CommandLineUser::add(const QString &summary, const QString &due)
{
    // `due` is passed as given, in the configured date and time format; the summary is the last
    // positional argument.
    return run(kTodoman,
        { QStringLiteral("--config"), m_dir.filePath(QStringLiteral("todoman.py")),
            QStringLiteral("new"), QStringLiteral("--list"), QStringLiteral("tollo"),
            QStringLiteral("--due"), due, summary });
}

QString CommandLineUser::moveDue(int id, const QString &due)
{
    return run(kTodoman,
        { QStringLiteral("--config"), m_dir.filePath(QStringLiteral("todoman.py")),
            QStringLiteral("edit"), QString::number(id), QStringLiteral("--due"), due });
}

QString CommandLineUser::complete(int id)
{
    return run(kTodoman,
        { QStringLiteral("--config"), m_dir.filePath(QStringLiteral("todoman.py")),
            QStringLiteral("done"), QString::number(id) });
}

QJsonArray CommandLineUser::tasks(QString *error)
{
    QByteArray out;
    // `--status ANY` includes tasks already done.
    const QString failure = run(kTodoman,
        { QStringLiteral("--config"), m_dir.filePath(QStringLiteral("todoman.py")),
            QStringLiteral("--porcelain"), QStringLiteral("list"), QStringLiteral("--status"),
            QStringLiteral("ANY") },
        &out);
    // `error` receives the failure text, which is empty on success.
    if (error)
        *error = failure;
    // On failure `out` is empty or not JSON; a document that does not parse as JSON gives an empty
    // array.
    return QJsonDocument::fromJson(out).array();
}

QByteArray CommandLineUser::fileOf(const QString &summary) const
{
    const QDir folder(m_dir.filePath(QStringLiteral("lists/tollo")));
    // The line is matched only with its line ending, so "SUMMARY:Milk" does not match a file whose
    // summary is "Milk run".
    const QByteArray line = "SUMMARY:" + summary.toUtf8();
    for (const QString &name : folder.entryList({ QStringLiteral("*.ics") }, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        // Both CRLF and LF endings are accepted. The first matching file in `entryList` order is
        // returned, and an empty array means no file matched or none could be read.
        if (text.contains(line + "\r\n") || text.contains(line + '\n'))
            return text;
    }
    return {};
}
