#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <utility>

/// A second client of the test's CalDAV server, "the phone": runs `phone_client.py` (plain HTTP
/// and the icalendar module) and reads its JSON answer. Each call blocks until the script ends.
class PhoneClient
{
public:
    struct Reply
    {
        /// The script's exit code: 0 done, 3 no such task, anything else a failure.
        int exitCode = -1;
        QJsonValue json;
        QString error;
        bool ok() const { return exitCode == 0; }
        bool notFound() const { return exitCode == 3; }
    };

    PhoneClient(QUrl server, QString user, QString password);

    /// Makes lists in `home` rather than `<server>/<user>/` (servers that keep calendar homes
    /// elsewhere).
    void setHome(QUrl home) { m_home = std::move(home); }

    /// Runs the script with `arguments` after the account's (see the script for the commands).
    Reply run(const QStringList &arguments) const;

    /// Makes a task list (VTODO only) named `name` at `<home>/<id>/`; an empty URL on failure.
    QUrl makeList(const QString &name, const QString &id = {}) const;
    /// Creates a task; `options` are the script's `put` options after `--uid` and `--summary`
    /// (`--due`, `--alarm`, `--rrule`, `--status`, `--extra`...).
    Reply put(const QUrl &list, const QString &uid, const QString &summary,
        const QStringList &options = {}) const;
    /// Changes a task the way a phone does (bumping LAST-MODIFIED and SEQUENCE).
    Reply modify(const QUrl &list, const QString &uid, const QStringList &options) const;
    /// The task with this UID (`uid`, `summary`, `due`, `due_epoch`, `alarms`, `rrule`,
    /// `status`, `last_modified`, `etag`, `href`, `ics`) in `json`; `notFound()` where there is
    /// none (a failure, say a stopped server, is neither found nor `notFound()`).
    Reply get(const QUrl &list, const QString &uid) const;
    Reply remove(const QUrl &list, const QString &uid) const;
    /// Every task in the list.
    Reply list(const QUrl &list) const;

    /// The script's path in the source tree.
    static QString scriptPath();

private:
    QUrl m_server;
    QString m_user;
    QString m_password;
    QUrl m_home;
};
