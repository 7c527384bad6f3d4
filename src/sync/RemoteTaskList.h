#pragma once

#include "sync/CalDavClient.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

/// The one task list on the server that a sync talks to: the calls of `CalDavClient` bound to
/// that list. An interface so that the engine can be tested against an in-memory server.
class RemoteTaskList
{
public:
    using Result = CalDavClient::Result;
    using Change = CalDavClient::Change;
    using Resource = CalDavClient::Resource;

    virtual ~RemoteTaskList() = default;

    /// The list's URL (a collection, ending in '/').
    virtual QUrl url() const = 0;
    virtual void syncCollection(
        const QString &token, std::function<void(Result, QList<Change>, QString newToken)> done)
        = 0;
    virtual void listAll(std::function<void(Result, QList<Change>)> done) = 0;
    virtual void fetch(
        const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done)
        = 0;
    virtual void get(const QUrl &member, std::function<void(Result, Resource)> done) = 0;
    virtual void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray etag)> done)
        = 0;
    virtual void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
        = 0;
};
