/*
 * Drives a Python script as a second CalDAV client. Each request method builds a command list and
 * hands it to run(). run() puts the account options in front, starts Debian's python3 and blocks
 * for up to two minutes, then turns the exit status, stderr and the JSON on stdout into a Reply.
 * The constructor only stores the server, user and password, and setHome adds a --home option. No
 * call changes the stored account, so requests can come in any order.
 */
#include "integration/PhoneClient.h"

#include "support/ProcessEnd.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <utility>

PhoneClient::PhoneClient(QUrl server, QString user, QString password)
    : m_server(std::move(server))
    , m_user(std::move(user))
    , m_password(std::move(password))
{ }

QString PhoneClient::scriptPath()
{
    // The environment variable wins over the path compiled in, so the script can be taken from a
    // source tree other than the one the test was built from.
    QString source = qEnvironmentVariable("TOLLO_SOURCE_DIR");
    if (source.isEmpty())
        source = QStringLiteral(TOLLO_TEST_SOURCE_DIR);
    return source + QStringLiteral("/tests/integration/phone_client.py");
}

PhoneClient::Reply PhoneClient::run(const QStringList &arguments) const
{
    Reply reply;
    QProcess process;
    // The password goes in an argument of a short-lived child of the test; the test server's
    // password is no secret.
    QStringList all { scriptPath(), QStringLiteral("--url"), m_server.toString(),
        QStringLiteral("--user"), m_user, QStringLiteral("--password"), m_password };
    if (!m_home.isEmpty())
        all << QStringLiteral("--home") << m_home.toString();
    // The command's own arguments follow the account options; put, for example, yields: script
    // --url U --user N --password P [--home H] put LIST --uid ID --summary S followed by its
    // options.
    all += arguments;
    // Debian's interpreter: a python3 earlier in PATH may lack the Debian modules.
    process.start(QStringLiteral("/usr/bin/python3"), all);
    // On a timeout the child is ended and the reply keeps exitCode -1 and an empty json, so
    // neither ok() nor notFound() holds.
    if (!process.waitForFinished(120000)) {
        endProcess(process);
        reply.error = QStringLiteral("the phone did not answer: %1").arg(process.errorString());
        return reply;
    }
    // A crash or a kill counts as -1, never as 0 or 3.
    reply.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Stderr becomes the error text even when the script succeeds.
    reply.error = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const QByteArray out = process.readAllStandardOutput().trimmed();
    if (!out.isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(out, &parseError);
        // An unreadable answer forces exitCode to -1, so a garbled reply never reads as ok(). The
        // raw text is appended to help diagnosis.
        if (parseError.error != QJsonParseError::NoError) {
            reply.exitCode = -1;
            reply.error += QStringLiteral(" (unreadable answer: %1)").arg(QString::fromUtf8(out));
        } else {
            // Arrays and objects both keep their shape in json, and callers pick toArray() or
            // toObject().
            reply.json
                = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        }
    }
    return reply;
}

QUrl PhoneClient::makeList(const QString &name, const QString &id) const
{
    QStringList arguments { QStringLiteral("make-list"), name };
    if (!id.isEmpty())
        arguments << QStringLiteral("--id") << id;
    const Reply reply = run(arguments);
    // Any failure, notFound() included, gives an empty URL. So does an answer without a url key,
    // because a missing value converts to an empty string.
    if (!reply.ok())
        return {};
    return QUrl(reply.json.toObject().value(QStringLiteral("url")).toString());
}

PhoneClient::Reply PhoneClient::put(
    const QUrl &list, const QString &uid, const QString &summary, const QStringList &options) const
{
    return run(QStringList { QStringLiteral("put"), list.toString(), QStringLiteral("--uid"), uid,
                   QStringLiteral("--summary"), summary }
        + options);
}

PhoneClient::Reply PhoneClient::modify(
    const QUrl &list, const QString &uid, const QStringList &options) const
{
    return run(
        QStringList { QStringLiteral("modify"), list.toString(), QStringLiteral("--uid"), uid }
        + options);
}

PhoneClient::Reply PhoneClient::get(const QUrl &list, const QString &uid) const
{
    return run({ QStringLiteral("get"), list.toString(), QStringLiteral("--uid"), uid });
}

PhoneClient::Reply PhoneClient::remove(const QUrl &list, const QString &uid) const
{
    return run({ QStringLiteral("delete"), list.toString(), QStringLiteral("--uid"), uid });
}

PhoneClient::Reply PhoneClient::list(const QUrl &list) const
{
    return run({ QStringLiteral("list"), list.toString() });
}
