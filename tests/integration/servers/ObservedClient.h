#pragma once

#include "sync/CalDavClient.h"
#include "sync/SyncNetwork.h"

#include <functional>
#include <memory>

/// The real HTTP client, watched by the test: every request is counted, and the sync can be cut
/// off after the server took a given number of PUTs and before Tollo hears their answers (what a
/// kill in the middle of a push leaves behind). `makers()` hands it to `SyncNetwork::use`.
class ObservedClient final : public CalDavClient
{
public:
    /// What the tests set and read; one per process (the sync services make their clients).
    struct Watch
    {
        /// Requests of the sync sent by every client (one per call: a REPORT, a multiget, a
        /// PUT, a GET, a DELETE; discovery is left out).
        int requests = 0;
        /// Cut after this many PUTs were answered (negative: never).
        int cutAfterPuts = -1;
        int putsAnswered = 0;
        /// Called on the next turn of the event loop once the cut comes.
        std::function<void()> cut;
    };
    static Watch watch;

    explicit ObservedClient(std::unique_ptr<CalDavClient> real);
    static const SyncNetwork::Makers &makers();

    void discover(std::function<void(Result, QList<SyncService::TaskList>)> done) override;
    void makeList(
        const QString &name, std::function<void(Result, SyncService::TaskList)> done) override;
    void syncCollection(const QUrl &list, const QString &token,
        std::function<void(Result, QList<Change>, QString)> done) override;
    void listAll(const QUrl &list, std::function<void(Result, QList<Change>)> done) override;
    void fetch(const QUrl &list, const QList<QUrl> &members,
        std::function<void(Result, QList<Resource>)> done) override;
    void get(const QUrl &member, std::function<void(Result, Resource)> done) override;
    void put(const QUrl &member, const QByteArray &ics, const QByteArray &ifMatch,
        std::function<void(Result, QByteArray)> done) override;
    void remove(
        const QUrl &member, const QByteArray &ifMatch, std::function<void(Result)> done) override;
    int requestCount() const override { return m_real->requestCount(); }

private:
    std::unique_ptr<CalDavClient> m_real;
};
