/*
 * Lets the engine see a CalDAV list as a RemoteTaskList by binding a client to one list URL. The
 * list calls pass `m_list` to the client, while member calls pass the member URL and the callback
 * through unchanged.
 */
#include "sync/CalDavTaskList.h"

CalDavTaskList::CalDavTaskList(CalDavClient &client, QUrl list)
    : m_client(client)
    , m_list(std::move(list))
{ }

QUrl CalDavTaskList::url() const
{
    return m_list;
}

void CalDavTaskList::syncCollection(
    const QString &token, std::function<void(Result, QList<Change>, QString newToken)> done)
{
    m_client.syncCollection(m_list, token, std::move(done));
}

void CalDavTaskList::listAll(std::function<void(Result, QList<Change>)> done)
{
    m_client.listAll(m_list, std::move(done));
}

void CalDavTaskList::fetch(
    const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done)
{
    m_client.fetch(m_list, members, std::move(done));
}

// `get`, `put` and `remove` address a member directly, so the list URL plays no part in them.
void CalDavTaskList::get(const QUrl &member, std::function<void(Result, Resource)> done)
{
    m_client.get(member, std::move(done));
}

void CalDavTaskList::put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
    std::function<void(Result, QByteArray etag)> done)
{
    m_client.put(member, ics, ifMatch, std::move(done));
}

void CalDavTaskList::remove(
    const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
{
    m_client.remove(member, ifMatch, std::move(done));
}
