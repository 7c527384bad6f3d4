/*
 * Wraps a real CalDAV client and forwards each call to it unchanged, adding one to the shared
 * `watch.requests` for every call except `discover`. `put` can also hold back an answer: after the
 * set number of answered PUTs, the engine's callback is dropped and `watch.cut` runs instead.
 * `makers()` hands out makers whose client maker wraps each network client in one of these, with
 * the keeper maker passed through.
 */
#include "integration/servers/ObservedClient.h"

#include "syncnet/NetworkMakers.h"

#include <QTimer>
#include <utility>

// A single instance shared by every client the sync services make; tests reset it themselves.
ObservedClient::Watch ObservedClient::watch;

ObservedClient::ObservedClient(std::unique_ptr<CalDavClient> real)
    : m_real(std::move(real))
{ }

const SyncNetwork::Makers &ObservedClient::makers()
{
    // Built once. The lambda wraps the raw client pointer in a `unique_ptr`, so each wrapper owns
    // its real client.
    static const SyncNetwork::Makers made {
        [](const QUrl &server, const QString &user, const QString &password,
            const CalDavClient::Options &options) -> CalDavClient * {
            return new ObservedClient(std::unique_ptr<CalDavClient>(
                networkMakers().client(server, user, password, options)));
        },
        networkMakers().keeper,
    };
    return made;
}

void ObservedClient::discover(std::function<void(Result, QList<SyncService::TaskList>)> done)
{
    // Several requests, which the sync's figures leave out.
    m_real->discover(std::move(done));
}

void ObservedClient::makeList(
    const QString &name, std::function<void(Result, SyncService::TaskList)> done)
{
    ++watch.requests;
    m_real->makeList(name, std::move(done));
}

void ObservedClient::syncCollection(const QUrl &list, const QString &token,
    std::function<void(Result, QList<Change>, QString)> done)
{
    ++watch.requests;
    m_real->syncCollection(list, token, std::move(done));
}

void ObservedClient::listAll(const QUrl &list, std::function<void(Result, QList<Change>)> done)
{
    ++watch.requests;
    m_real->listAll(list, std::move(done));
}

void ObservedClient::fetch(
    const QUrl &list, const QList<QUrl> &members, std::function<void(Result, QList<Resource>)> done)
{
    ++watch.requests;
    m_real->fetch(list, members, std::move(done));
}

void ObservedClient::get(const QUrl &member, std::function<void(Result, Resource)> done)
{
    ++watch.requests;
    m_real->get(member, std::move(done));
}

void ObservedClient::put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
    std::function<void(Result, QByteArray)> done)
{
    ++watch.requests;
    // With `cutAfterPuts` = 2, the first answer passes and the second brings `putsAnswered` to 2,
    // so that answer is dropped. Resetting `cutAfterPuts` to -1 lets later answers through, and
    // the zero-delay timer runs `cut` after this callback returns.
    m_real->put(member, ics, ifMatch, [done = std::move(done)](Result result, QByteArray etag) {
        if (watch.cutAfterPuts >= 0 && ++watch.putsAnswered >= watch.cutAfterPuts) {
            // The answer never reaches the engine; the cut comes on the next turn of the event
            // loop, as a killed process would end.
            watch.cutAfterPuts = -1;
            QTimer::singleShot(0, watch.cut);
            return;
        }
        done(result, std::move(etag));
    });
}

void ObservedClient::remove(
    const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done)
{
    ++watch.requests;
    m_real->remove(member, ifMatch, std::move(done));
}
