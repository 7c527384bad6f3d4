/*
 * Loads the network module on first demand and hands out its clients and password keepers. A
 * process-wide registry holds either the loaded makers or the reason loading failed, and later
 * calls reuse that answer instead of searching again. Without makers, clients come back as an
 * object that fails every request through the event loop, while keepers come back null. `use`
 * fills the registry directly, bypassing the file search.
 */
#include "sync/SyncNetwork.h"

#include "sync/SyncLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTimer>

namespace SyncNetwork {

namespace {

struct Registry
{
    std::optional<Makers> makers;
    QString failure;
};

Registry &registry()
{
    // This function-local static is built on first use and shared by every call in the process.
    static Registry instance;
    return instance;
}

// Beside the program in the build tree, and beside the delivery program when installed
// (<libexecdir>/tollo, reached from the window in <bindir>). Only these places, both as trusted
// as the program itself.
QStringList candidates()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // The second folder comes from the build-time TOLLO_SYNCNET_FROM_BIN text appended after a
    // slash, with cleanPath collapsing its relative steps. Both entries can name the same folder,
    // which is why `load` skips paths already tried.
    return { folder, QDir::cleanPath(folder + QStringLiteral("/" TOLLO_SYNCNET_FROM_BIN)) };
}

const Makers *load()
{
    Registry &r = registry();
    if (r.makers)
        return &*r.makers;
    // Once a failure reason is recorded it stands for the process: no new search is made, and only
    // `use` clears it.
    if (!r.failure.isEmpty())
        return nullptr;
    using EntryPoint = const Makers *(*)(int);
    QStringList tried;
    for (const QString &folder : candidates()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kModuleFile);
        // Missing files are skipped without noting a failure, so when no candidate exists the
        // reason given is that the module is not installed.
        if (!QFileInfo(path).isFile() || tried.contains(path))
            continue;
        tried << path;
        // Never unloaded: the objects it made live as long as the program.
        QLibrary library(path);
        const auto entry = reinterpret_cast<EntryPoint>(library.resolve(kEntryPoint));
        if (!entry) {
            r.failure = library.errorString();
            continue;
        }
        // The module is asked with this build's ABI number. Null or incomplete makers send the
        // search on to the next folder, and the last reason found is kept.
        const Makers *makers = entry(kModuleAbi);
        if (!makers || !makers->client || !makers->keeper) {
            r.failure = QStringLiteral("%1 was built for another version of Tollo").arg(path);
            continue;
        }
        qCDebug(lcSync) << "loaded" << path;
        // The makers table is copied by value into the registry; its function pointers still point
        // into the loaded library.
        r.makers = *makers;
        r.failure.clear();
        return &*r.makers;
    }
    if (tried.isEmpty())
        r.failure = QStringLiteral("%1 is not installed").arg(QLatin1String(kModuleFile));
    qCWarning(lcSync) << "sync cannot talk to servers:" << r.failure;
    return nullptr;
}

// Every call answers, a moment later as promised, that nothing can be done.
class UnavailableClient final : public QObject, public CalDavClient
{
public:
    // Each answer carries `Error::Unavailable` and this reason.
    explicit UnavailableClient(QString reason)
        : m_result { Error::Unavailable, 0, std::move(reason) }
    { }

    void discover(std::function<void(Result, QList<SyncService::TaskList>)> done) override
    {
        // Answers arrive through the event loop, never from inside the call, so callers see the
        // same asynchrony as with a working client; the lists and values are empty.
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void makeList(const QString &, std::function<void(Result, SyncService::TaskList)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void syncCollection(const QUrl &, const QString &,
        std::function<void(Result, QList<Change>, QString)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}, {}); });
    }
    void listAll(const QUrl &, std::function<void(Result, QList<Change>)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void fetch(const QUrl &, const QList<QUrl> &,
        std::function<void(Result, QList<Resource>)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void get(const QUrl &, std::function<void(Result, Resource)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void put(const QUrl &, const QByteArray &, const QByteArray &,
        std::function<void(Result, QByteArray)> done) override
    {
        later([this, done = std::move(done)] { done(m_result, {}); });
    }
    void remove(const QUrl &, const QByteArray &, std::function<void(Result)> done) override
    {
        later([this, done = std::move(done)] { done(m_result); });
    }
    // No network request is ever made.
    int requestCount() const override { return 0; }

private:
    // A zero-delay single shot with `this` as context: if the client is destroyed first, pending
    // answers are dropped and `done` never runs.
    void later(std::function<void()> answer) { QTimer::singleShot(0, this, std::move(answer)); }

    Result m_result;
};

} // namespace

std::unique_ptr<CalDavClient> makeClient(const QUrl &server, const QString &user,
    const QString &password, const CalDavClient::Options &options)
{
    // The unique_ptr takes ownership of the object the module made.
    if (const Makers *makers = load())
        return std::unique_ptr<CalDavClient>(makers->client(server, user, password, options));
    return std::make_unique<UnavailableClient>(failure());
}

std::unique_ptr<PasswordKeeper> makeKeeper()
{
    if (const Makers *makers = load())
        return std::unique_ptr<PasswordKeeper>(makers->keeper());
    // Unlike `makeClient`, no fallback object is made here, so callers must handle null and read
    // `failure` for the reason.
    return nullptr;
}

QString failure()
{
    return registry().failure;
}

bool loaded()
{
    return registry().makers.has_value();
}

void use(const Makers &makers)
{
    // This overrides any earlier load or recorded failure. Makers handed in this way skip the ABI
    // and completeness checks that `load` applies.
    registry().makers = makers;
    registry().failure.clear();
}

} // namespace SyncNetwork
