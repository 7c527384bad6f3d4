#pragma once

#include "sync/CalDavClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>

/// The CalDAV conversation on Qt Network. Safe by construction: HTTPS checked against the
/// system's certificates; plain HTTP only to a loopback address or where `Options::allowPlainHttp`
/// says the user confirmed it; redirects followed only within the same origin; each answer
/// bounded in size and time.
class HttpCalDavClient final : public QObject, public CalDavClient
{
    Q_OBJECT

public:
    HttpCalDavClient(
        QUrl server, QString user, QString password, Options options, QObject *parent = nullptr);
    ~HttpCalDavClient() override;

    void discover(std::function<void(Result, QList<SyncService::TaskList>)> done) override;
    void makeList(
        const QString &name, std::function<void(Result, SyncService::TaskList)> done) override;
    void syncCollection(const QUrl &list, const QString &token,
        std::function<void(Result, QList<Change>, QString newToken)> done) override;
    void listAll(const QUrl &list, std::function<void(Result, QList<Change>)> done) override;
    void fetch(const QUrl &list, const QList<QUrl> &members,
        std::function<void(Result, QList<Resource>)> done) override;
    void get(const QUrl &member, std::function<void(Result, Resource)> done) override;
    void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray etag)> done) override;
    void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done) override;
    int requestCount() const override;

private:
    class Private;
    Private *d;
};
