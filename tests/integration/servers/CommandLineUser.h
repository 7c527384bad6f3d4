#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

/// A command-line user on another machine: todoman on a local folder of tasks that vdirsyncer
/// keeps in step with one task list of the test's server. Each call blocks until the program
/// ends; failures come back as text (empty on success).
class CommandLineUser
{
public:
    CommandLineUser(const QUrl &list, const QString &user, const QString &password);

    /// Why this machine cannot run them (vdirsyncer or todoman missing), if it cannot.
    static std::optional<QString> unavailableReason();

    /// `vdirsyncer sync` (after a `discover` the first time).
    QString sync();
    /// `todo new` with a due time as todoman reads it ("2027-06-15 09:00").
    QString add(const QString &summary, const QString &due);
    /// `todo edit <id> --due`.
    QString moveDue(int id, const QString &due);
    /// `todo done <id>`.
    QString complete(int id);
    /// `todo --porcelain list --status ANY`: each task's id, summary, due (Unix seconds)...
    QJsonArray tasks(QString *error = nullptr);
    /// The text of the one file in the folder whose SUMMARY line is `summary`.
    QByteArray fileOf(const QString &summary) const;

private:
    QString run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr);

    QTemporaryDir m_dir;
    bool m_discovered = false;
};
