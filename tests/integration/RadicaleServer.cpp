/*
 * Runs Radicale as a child process from the system Python, inside a temporary folder that holds
 * the collections, a plain-text password file and a log. Each start writes a fresh configuration
 * naming the port. It then waits until the part of the log written since that start contains the
 * ready line. The first start probes free ports and tries up to five; later starts reuse the kept
 * port, so the URL and storage stay the same across `stop()`. Every run appends its output to the
 * same log, and `stop()` and the destructor both end the process through `endProcess`.
 */
#include "integration/RadicaleServer.h"

#include "support/ProcessEnd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>

namespace {

// Debian's interpreter: a python3 earlier in PATH (pyenv, a venv) lacks the Debian modules.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kFirstUser = QStringLiteral("tollo");
const QString kFirstPassword = QStringLiteral("correct horse 7");

// Returns the bytes from `offset` to the end of the file, or nothing if the file cannot be opened
// or seeked (for example, before Radicale has written anything), so the ready check simply fails
// this round.
QByteArray readFrom(const QString &path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.readAll();
}

// Listening on port 0 lets the system pick a free port, and the probe releases it when it goes out
// of scope; the port is only known to be free at that moment, and 0 means the listen failed.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

RadicaleServer::RadicaleServer()
    : RadicaleServer(Options {})
{ }

RadicaleServer::RadicaleServer(Options options)
    : m_options(options)
    , m_dir(std::make_unique<QTemporaryDir>())
{
    QDir(m_dir->path()).mkpath(QStringLiteral("collections"));
    // Opening WriteOnly creates or empties the password file, so `addUser` always appends to a
    // file that starts empty.
    QFile users(m_dir->filePath(QStringLiteral("users")));
    if (users.open(QIODevice::WriteOnly))
        users.close();
    addUser(kFirstUser, kFirstPassword);
    // A file rather than a pipe: a test that blocks its event loop for a while (a benchmark)
    // must not block the server on a full pipe.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps every run's output in one log; `startOnce` records the size before each
    // start so it reads only the new part.
    m_process.setStandardOutputFile(logPath(), QIODevice::Append);
}

RadicaleServer::~RadicaleServer()
{
    stop();
}

std::optional<QString> RadicaleServer::unavailableReason()
{
    if (!QFileInfo::exists(kPython))
        return QStringLiteral("%1 is missing").arg(kPython);
    QProcess probe;
    probe.start(kPython, { QStringLiteral("-c"), QStringLiteral("import radicale") });
    // If the import has not finished within 30 s or exits non-zero, the module counts as missing.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return QStringLiteral("Radicale is not installed (Debian package radicale)");
    return std::nullopt;
}

void RadicaleServer::addUser(const QString &name, const QString &password)
{
    // Plain entries: the file is private to this test, and plain needs no extra module.
    QFile users(m_dir->filePath(QStringLiteral("users")));
    if (users.open(QIODevice::Append))
        users.write((name + QLatin1Char(':') + password + QLatin1Char('\n')).toUtf8());
}

std::optional<QString> RadicaleServer::start()
{
    // A running server keeps its port and configuration; nothing is restarted.
    if (isRunning())
        return std::nullopt;
    // A kept port is reused without retries so that `url()` is unchanged across restarts; if that
    // port is now taken, the error is returned as is.
    if (m_port != 0)
        return startOnce();
    // Another process may take the probed port before Radicale binds it: try a few.
    std::optional<QString> error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        error = startOnce();
        if (!error)
            return std::nullopt;
    }
    // Clearing the port makes the next `start()` probe afresh instead of retrying a port that
    // failed.
    m_port = 0;
    return error;
}

std::optional<QString> RadicaleServer::startOnce()
{
    const QString config = m_dir->filePath(QStringLiteral("config"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write Radicale's configuration");
        // The configuration is rewritten on every start; `plain` matches the unhashed
        // `name:password` lines that `addUser` writes.
        file.write(QStringLiteral("[server]\n"
                                  "hosts = 127.0.0.1:%1\n"
                                  "[auth]\n"
                                  "type = htpasswd\n"
                                  "htpasswd_filename = %2\n"
                                  "htpasswd_encryption = plain\n"
                                  "delay = %3\n"
                                  "[rights]\n"
                                  "type = owner_only\n"
                                  "[storage]\n"
                                  "filesystem_folder = %4\n"
                                  "[web]\n"
                                  "type = none\n"
                                  "[logging]\n"
                                  "level = info\n"
                                  "mask_passwords = True\n")
                       .arg(m_port)
                       .arg(m_dir->filePath(QStringLiteral("users")))
                       .arg(m_options.authDelay)
                       .arg(storageDir())
                       .toUtf8());
    }

    // Example: if earlier runs left 1200 bytes in the log, only bytes from 1200 onward are
    // searched, so an old run's ready line cannot be mistaken for this one.
    const qint64 logStart = QFileInfo(logPath()).size();
    m_process.start(kPython,
        { QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"), config });
    if (!m_process.waitForStarted(30000))
        return QStringLiteral("Radicale did not start: %1").arg(m_process.errorString());

    // Radicale says so once its socket listens. Looked for every 50 ms, or at once when the
    // server ends early (a port taken meanwhile).
    const QByteArray ready("Radicale server ready");
    QDeadlineTimer deadline(60000);
    while (!readFrom(logPath(), logStart).contains(ready)) {
        // `waitForFinished(50)` is both the 50 ms pause and the early-exit check. An ended
        // process, a passed deadline or an exit during the pause stops the wait, and the error
        // then carries the last 4000 bytes of this run's log.
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()
            || m_process.waitForFinished(50)) {
            endProcess(m_process);
            return QStringLiteral("Radicale did not get ready on port %1:\n%2")
                .arg(m_port)
                .arg(QString::fromUtf8(readFrom(logPath(), logStart).right(4000)));
        }
    }
    return std::nullopt;
}

void RadicaleServer::stop()
{
    endProcess(m_process);
}

bool RadicaleServer::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

QUrl RadicaleServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString RadicaleServer::user() const
{
    return kFirstUser;
}

QString RadicaleServer::password() const
{
    return kFirstPassword;
}

QUrl RadicaleServer::collectionUrl(const QString &user, const QString &name) const
{
    return url().resolved(
        QUrl(QStringLiteral("%1/%2/").arg(QString::fromUtf8(QUrl::toPercentEncoding(user)),
            QString::fromUtf8(QUrl::toPercentEncoding(name)))));
}

QString RadicaleServer::storageDir() const
{
    return m_dir->filePath(QStringLiteral("collections"));
}

QString RadicaleServer::logPath() const
{
    return m_dir->filePath(QStringLiteral("radicale.log"));
}
