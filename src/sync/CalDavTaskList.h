/*
 * Declares a RemoteTaskList served by a borrowed CalDavClient for one fixed list URL; whoever owns
 * both objects must destroy this one before the client.
 */
#pragma once

#include "sync/RemoteTaskList.h"

/// A task list on a CalDAV server, through a `CalDavClient` (which must outlive it).
class CalDavTaskList final : public RemoteTaskList
{
public:
    CalDavTaskList(CalDavClient &client, QUrl list);

    QUrl url() const override;
    void syncCollection(const QString &token,
        std::function<void(Result, QList<Change>, QString newToken)> done) override;
    void listAll(std::function<void(Result, QList<Change>)> done) override;
    void fetch(
        const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done) override;
    void get(const QUrl &member, std::function<void(Result, Resource)> done) override;
    void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray etag)> done) override;
    void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done) override;

private:
    // Borrowed, not owned: every call is forwarded to this client.
    CalDavClient &m_client;
    // The list's URL, fixed for the object's life and returned by `url()`.
    QUrl m_list;
};
