/*
 * Runs Cyrus IMAP with CalDAV in a temporary folder for one test. `start` picks an HTTP port and
 * an IMAP port, and `startOnce` writes imapd.conf and cyrus.conf for them. It then starts the
 * master through `ServerProcess`, which treats the server as ready once the HTTP port answers.
 * After the first successful start, one IMAP login makes the user's mailbox, and `m_mailboxMade`
 * keeps that from happening again. The ports stay set after a successful start, so a later restart
 * rewrites the same configuration and listens at the same address.
 */
#include "integration/servers/CyrusServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString kMaster = QStringLiteral("/usr/lib/cyrus/bin/master");
const QString kHttpd = QStringLiteral("/usr/lib/cyrus/bin/httpd");
const QString kUser = QStringLiteral("tollo");

// Cyrus's services refuse to run as root: as root the server runs as Debian's `cyrus` user
// (which the package makes), otherwise as the test's own user.
QString serverUserName()
{
    // When running as root, the server runs as `cyrus` and the folder is handed to that user in
    // `writeConfiguration`.
    if (getuid() == 0)
        return QStringLiteral("cyrus");
    // Empty when USER is unset; `unavailableReason` reports that case before any start.
    return qEnvironmentVariable("USER");
}

} // namespace

// The log lives in `m_dir`, which the header declares before `m_process`, so the folder exists by
// the time the log path is built.
CyrusServer::CyrusServer()
    : m_process(m_dir.filePath(QStringLiteral("cyrus.log")))
{ }

std::optional<QString> CyrusServer::unavailableReason()
{
    if (!QFileInfo(kMaster).isExecutable())
        return QStringLiteral("Cyrus IMAP is not installed (Debian package cyrus-imapd)");
    if (!QFileInfo(kHttpd).isExecutable())
        return QStringLiteral("Cyrus's CalDAV is not installed (Debian package cyrus-caldav)");
    if (serverUserName().isEmpty())
        return QStringLiteral("USER is not set, which Cyrus's cyrus_user needs");
    if (getuid() == 0 && !getpwnam("cyrus"))
        return QStringLiteral("there is no user cyrus for the server to run as");
    return std::nullopt;
}

std::optional<QString> CyrusServer::writeConfiguration()
{
    const QDir root(m_dir.path());
    // Each of the folders listed here is made before the configuration points at it; the first one
    // that cannot be made stops the start with its name.
    for (const char *folder :
        { "conf/proc", "conf/log", "conf/msg", "conf/user", "conf/quota", "conf/sieve",
            "conf/socket", "conf/db", "conf/lock", "conf/ptclient", "partition", "sieve", "run" }) {
        if (!root.mkpath(QString::fromLatin1(folder)))
            return QStringLiteral("cannot make Cyrus's folder %1").arg(QLatin1String(folder));
    }
    const QString imapd = root.filePath(QStringLiteral("imapd.conf"));
    QFile settings(imapd);
    if (!settings.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(imapd);
    // Every `%1` is the temporary root, so the config, partition, sieve folder and all sockets
    // stay inside it.
    settings.write(QStringLiteral("configdirectory: %1/conf\n"
                                  "defaultpartition: default\n"
                                  "partition-default: %1/partition\n"
                                  "sievedir: %1/sieve\n"
                                  "cyrus_user: %2\n"
                                  "admins: admin\n"
                                  "sasl_pwcheck_method: alwaystrue\n"
                                  "allowplaintext: yes\n"
                                  "httpmodules: caldav\n"
                                  "httpallowcompress: no\n"
                                  "servername: localhost\n"
                                  "autocreate_quota: 0\n"
                                  "syslog_prefix: tollo-test-cyrus\n"
                                  "lmtpsocket: %1/run/lmtp\n"
                                  "idlesocket: %1/run/idle\n"
                                  "notifysocket: %1/run/notify\n"
                                  "master_pid_file: %1/run/master.pid\n")
                       .arg(root.path(), serverUserName())
                       .toUtf8());
    // Both files are closed before the chown and before master reads them.
    settings.close();
    QFile services(root.filePath(QStringLiteral("cyrus.conf")));
    if (!services.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write Cyrus's cyrus.conf");
    // `.arg(imapd)` fills every `%1`, so each service reads the same imapd.conf; `%2` and `%3` are
    // the HTTP and IMAP ports, both bound to loopback only.
    services.write(QStringLiteral("START {\n"
                                  "  recover cmd=\"ctl_cyrusdb -r -C %1\"\n"
                                  "}\n"
                                  "SERVICES {\n"
                                  "  http cmd=\"httpd -C %1\" listen=\"127.0.0.1:%2\" prefork=0\n"
                                  "  imap cmd=\"imapd -C %1\" listen=\"127.0.0.1:%3\" prefork=0\n"
                                  "}\n"
                                  "EVENTS {\n}\nDAEMON {\n}\n")
                       .arg(imapd)
                       .arg(m_httpPort)
                       .arg(m_imapPort)
                       .toUtf8());
    services.close();
    // Recursive `chown cyrus:` gives the folder and its files to `cyrus` and that user's login
    // group; it has 30 seconds and must exit with 0.
    if (getuid() == 0) {
        QProcess chown;
        chown.start(QStringLiteral("chown"),
            { QStringLiteral("-R"), QStringLiteral("cyrus:"), root.path() });
        if (!chown.waitForFinished(30000) || chown.exitCode() != 0)
            return QStringLiteral("cannot give Cyrus's folder to the user cyrus");
    }
    return std::nullopt;
}

std::optional<QString> CyrusServer::start()
{
    // A running server is left as it is.
    if (isRunning())
        return std::nullopt;
    // Ports kept from an earlier start are reused with one attempt, so clients that know the URL
    // still reach it.
    if (m_httpPort != 0)
        return startOnce();
    std::optional<QString> error;
    // `freePort` releases its probe before returning, so two calls can give the same port; that
    // pair is skipped. A port taken between the probe and the start makes `startOnce` fail, and
    // fresh ports are tried, five rounds in all.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_httpPort = ServerProcess::freePort();
        m_imapPort = ServerProcess::freePort();
        if (m_httpPort == m_imapPort)
            continue;
        error = startOnce();
        if (!error)
            return std::nullopt;
    }
    // After the last failure the ports are cleared, so the next `start` picks new ones instead of
    // reusing ports that failed.
    m_httpPort = m_imapPort = 0;
    return error;
}

std::optional<QString> CyrusServer::startOnce()
{
    if (auto error = writeConfiguration())
        return error;
    const QString pidFile = m_dir.filePath(QStringLiteral("run/master.pid"));
    // Any pid file from an earlier run is removed before master starts.
    QFile::remove(pidFile);
    if (auto error = m_process.start(kMaster,
            { QStringLiteral("-C"), m_dir.filePath(QStringLiteral("imapd.conf")),
                QStringLiteral("-M"), m_dir.filePath(QStringLiteral("cyrus.conf")),
                QStringLiteral("-p"), pidFile, QStringLiteral("-D") },
            m_httpPort))
        return error;
    if (!m_mailboxMade) {
        // If the login fails, the master is stopped so the failed start leaves nothing running,
        // and the flag stays false so the next start tries again.
        if (auto error = makeMailbox()) {
            stop();
            return error;
        }
        m_mailboxMade = true;
    }
    return std::nullopt;
}

std::optional<QString> CyrusServer::makeMailbox()
{
    // A first login makes the user's INBOX (`autocreate_quota`), under which Cyrus keeps the
    // calendar home; CalDAV alone does not make it.
    QProcess login;
    // Merged channels let the error message carry both Python's output and its traceback.
    login.setProcessChannelMode(QProcess::MergedChannels);
    // The port, user and password go in as arguments, so the script text never has to quote them.
    login.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import imaplib, sys\n"
                           "m = imaplib.IMAP4('127.0.0.1', int(sys.argv[1]))\n"
                           "m.login(sys.argv[2], sys.argv[3])\n"
                           "m.logout()\n"),
            QString::number(m_imapPort), kUser, password() });
    if (!login.waitForFinished(60000) || login.exitStatus() != QProcess::NormalExit
        || login.exitCode() != 0)
        return QStringLiteral("the first IMAP login to Cyrus failed: %1")
            .arg(QString::fromUtf8(login.readAll()));
    return std::nullopt;
}

QUrl CyrusServer::url() const
{
    // The trailing slash lets relative paths resolve under the server root.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_httpPort));
}

QString CyrusServer::user() const
{
    return kUser;
}

QString CyrusServer::password() const
{
    return QStringLiteral("correct horse 7");
}

QUrl CyrusServer::homeUrl() const
{
    // The absolute path replaces the root's path, giving the user's calendar home on the same host
    // and port.
    return url().resolved(QUrl(QStringLiteral("/dav/calendars/user/%1/").arg(kUser)));
}
