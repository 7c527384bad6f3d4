/*
 * Lets a headless sync read and change the store file. load reads the file and remembers its
 * bytes. apply takes the store's lock and refuses when the window runs or the bytes differ from
 * those remembered; otherwise it applies the change through a fresh ReminderStore. It then rereads
 * the file, so the next apply compares against what was just written. m_refusal holds why the last
 * apply refused.
 */
#include "deliver/FileSyncTarget.h"

#include "delivery/CentersLogging.h"
#include "store/NotificationCenter.h"
#include "store/PrivateFile.h"
#include "store/ReminderReader.h"
#include "store/ReminderStore.h"
#include "store/StoreLock.h"
#include "time/Clock.h"

#include <utility>
#include <variant>

namespace {

// The file's bytes; an empty optional where there is no file, an error where something that
// cannot be read is in its place.
std::variant<std::optional<QByteArray>, QString> fileBytes(const QString &path)
{
    auto read = PrivateFile::read(path, PrivateFile::Links::Follow);
    if (const auto *error = std::get_if<PrivateFile::ReadError>(&read)) {
        // A missing file is no error here: it reads as no file, which load treats as an empty
        // list.
        if (*error == PrivateFile::ReadError::Missing)
            return std::optional<QByteArray>();
        return QStringLiteral("the store file cannot be read: ") + path;
    }
    return std::optional<QByteArray>(std::move(std::get<QByteArray>(read)));
}

} // namespace

FileSyncTarget::FileSyncTarget(QString storePath, std::shared_ptr<const Clock> clock,
    NotificationCenter *center, std::function<bool()> windowRuns)
    : m_path(std::move(storePath))
    , m_clock(std::move(clock))
    , m_center(center)
    , m_windowRuns(std::move(windowRuns))
{ }

FileSyncTarget::~FileSyncTarget() = default;

std::optional<QString> FileSyncTarget::load()
{
    auto bytes = fileBytes(m_path);
    if (const auto *error = std::get_if<QString>(&bytes))
        return *error;
    auto &content = std::get<std::optional<QByteArray>>(bytes);
    if (!content) {
        m_list.clear();
        // nullopt in m_seen stands for no file, matching what fileBytes gives for a missing file,
        // so apply can compare the two.
        m_seen = std::nullopt;
        m_loaded = true;
        return std::nullopt;
    }
    auto list = ReminderReader::decode(*content);
    if (!list)
        return QStringLiteral("the store file cannot be decoded: ") + m_path;
    m_list = std::move(*list);
    m_seen = std::move(content);
    m_loaded = true;
    return std::nullopt;
}

ReminderList FileSyncTarget::reminders()
{
    // A file that became unreadable meanwhile must not read as a list whose reminders were all
    // deleted here: the last list read stands, and `apply` finds the file changed.
    if (const auto error = load())
        qCDebug(lcCenters) << "sync keeps the list read before:" << *error;
    return m_list;
}

bool FileSyncTarget::apply(const ReminderList &upserts, const QList<QUuid> &removed)
{
    // Cleared first so that a refusal left from an earlier call is not reported for this one.
    m_refusal.reset();
    const auto refuse = [this](QString why) {
        qCDebug(lcCenters) << "sync left the store file alone:" << why;
        m_refusal = std::move(why);
        return false;
    };
    if (!m_loaded)
        return refuse(QStringLiteral("the store file was not read before the change"));
    // The lock lives until apply returns, covering the check, the write and the reread.
    const StoreLock lock(m_path, StoreLock::kDefaultBound);
    if (!lock.held())
        return refuse(QStringLiteral("the store stayed locked by another process"));
    // Checked under the lock: Tollo claims its name before it takes the lock to load.
    if (m_windowRuns && m_windowRuns()) {
        // Recorded in a flag that stays set after this call.
        m_windowAppeared = true;
        return refuse(QStringLiteral("Tollo runs and owns the store"));
    }
    auto bytes = fileBytes(m_path);
    if (const auto *error = std::get_if<QString>(&bytes))
        return refuse(*error);
    // Comparing the whole bytes catches any write since load, including the file appearing or
    // disappearing.
    if (std::get<std::optional<QByteArray>>(bytes) != m_seen)
        return refuse(QStringLiteral("the store file changed while the sync ran"));

    auto store = std::make_unique<ReminderStore>(m_clock, m_path, m_center);
    const bool saved = store->applyRemote(upserts, removed);
    // The store's list after the change becomes the list that later reads fall back to.
    m_list = store->reminders();
    // Each store made here is kept alive for the target's lifetime rather than destroyed on
    // return.
    m_stores.push_back(std::move(store));
    auto after = fileBytes(m_path);
    // If the reread fails, m_seen becomes no file. The next apply then proceeds only if the file
    // is absent by that time.
    m_seen = std::holds_alternative<QString>(after) ? std::nullopt
                                                    : std::get<std::optional<QByteArray>>(after);
    if (!saved)
        return refuse(QStringLiteral("the store file could not be written"));
    return true;
}

void FileSyncTarget::whenIdle(std::function<void()> done)
{
    m_center->whenIdle(std::move(done));
}
