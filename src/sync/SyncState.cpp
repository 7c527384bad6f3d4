/*
 * Keeps the sync's account, token and per-reminder records in a JSON file and reads them back.
 * `load` and `clear` reset the in-memory fields before rebuilding them or deleting the file.
 * `save` writes synchronously, while `saveSoon` copies the fields into a snapshot and writes it on
 * a one-thread pool, so queued writes land in the order they were asked for. Each synchronous path
 * first waits for that pool, so a pending background write cannot land after what it reads, writes
 * or removes; the destructor waits as well.
 */
#include "sync/SyncState.h"

#include "store/PrivateFile.h"
#include "sync/SyncLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// `load` refuses files with any other version, which leaves the state empty.
constexpr int kVersion = 1;

QJsonObject reminderObject(const Reminder &reminder)
{
    // Only the synced content fields are stored. The acknowledgement is not among them, so a base
    // read back has none.
    QJsonObject object { { u"text"_s, reminder.text() }, { u"date"_s, reminder.date() } };
    // Repeat and zone are written only for a series; when read back, their absent keys become
    // empty strings.
    if (reminder.repeats()) {
        object.insert(u"repeat"_s, reminder.repeat());
        object.insert(u"zone"_s, QString::fromUtf8(reminder.zone()));
    }
    if (!reminder.alerts().isEmpty()) {
        QJsonArray alerts;
        for (const int seconds : reminder.alerts())
            alerts.append(seconds);
        object.insert(u"alerts"_s, alerts);
    }
    if (reminder.ringsUntilResponse())
        object.insert(u"ringUntilResponse"_s, true);
    return object;
}

std::optional<Reminder> reminderFrom(const QUuid &id, const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue date = object.value(u"date"_s);
    // Text must be a string and date a finite number, or the base is dropped while its item is
    // still kept.
    if (!object.value(u"text"_s).isString() || !date.isDouble() || !std::isfinite(date.toDouble()))
        return std::nullopt;
    QList<int> alerts;
    // A missing or non-array alerts value yields an empty list, and a non-numeric entry becomes 0
    // through toInt.
    for (const QJsonValue &seconds : object.value(u"alerts"_s).toArray())
        alerts.append(seconds.toInt());
    return Reminder(id, object.value(u"text"_s).toString(), date.toDouble(),
        object.value(u"repeat"_s).toString(), object.value(u"zone"_s).toString().toUtf8())
        .withAlerts(alerts)
        .withRingingUntilResponse(object.value(u"ringUntilResponse"_s).toBool());
}

} // namespace

SyncState::SyncState(QString path)
    : m_path(std::move(path))
    , m_writer(std::make_unique<QThreadPool>())
{
    // A single writer thread makes background saves run one at a time, in the order they were
    // queued.
    m_writer->setMaxThreadCount(1);
}

SyncState::~SyncState()
{
    flush();
}

QString SyncState::defaultPath()
{
    // Qt 6.4 knows no state location; the XDG rule: an absolute $XDG_STATE_HOME, else the default.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // For example, with no variable set and home /home/a, the result is
    // /home/a/.local/state/Tollo/sync.json.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/Tollo/sync.json"_s;
}

QString SyncState::keychainAccount(const QUrl &server, const QString &user)
{
    // User info is stripped from the server URL, so credentials embedded in the address never
    // become part of the keychain account name.
    return user + u" on "_s + server.adjusted(QUrl::RemoveUserInfo).toString();
}

bool SyncState::load()
{
    // Waiting for queued writes first means the file read is the latest one saved. Clearing every
    // field means a failed read leaves an empty state.
    flush();
    account.reset();
    allowPlainHttp = false;
    token.clear();
    items.clear();
    const auto read = PrivateFile::read(m_path, PrivateFile::Links::Follow);
    // A missing file is a clean start and returns true; any other read error returns false.
    if (const auto *error = std::get_if<PrivateFile::ReadError>(&read))
        return *error == PrivateFile::ReadError::Missing;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(std::get<QByteArray>(read), &parseError);
    const QJsonObject root = document.object();
    // A file that does not parse, or has another version, returns false with everything still
    // cleared.
    if (!document.isObject() || root.value(u"version"_s).toInt() != kVersion) {
        qCWarning(lcSync) << "ignoring the unreadable sync state" << m_path
                          << parseError.errorString();
        return false;
    }
    if (root.value(u"account"_s).isObject()) {
        const QJsonObject object = root.value(u"account"_s).toObject();
        SyncService::Account loaded;
        loaded.server = QUrl(object.value(u"server"_s).toString());
        loaded.user = object.value(u"user"_s).toString();
        loaded.list.url = QUrl(object.value(u"list"_s).toString());
        loaded.list.name = object.value(u"listName"_s).toString();
        allowPlainHttp = object.value(u"allowPlainHttp"_s).toBool();
        // Only an account whose server and list URLs are both valid is kept.
        if (loaded.server.isValid() && loaded.list.url.isValid())
            account = loaded;
    }
    token = root.value(u"token"_s).toString();
    const QJsonArray list = root.value(u"items"_s).toArray();
    items.reserve(list.size());
    for (const QJsonValue &value : list) {
        const QJsonObject object = value.toObject();
        Item item;
        item.id = QUuid::fromString(object.value(u"id"_s).toString());
        item.uid = object.value(u"uid"_s).toString();
        item.url = QUrl(object.value(u"url"_s).toString());
        item.etag = object.value(u"etag"_s).toString().toUtf8();
        item.base = reminderFrom(item.id, object.value(u"base"_s));
        // Both times are optional: only numeric values are taken, and anything else stays unknown.
        if (object.value(u"localModified"_s).isDouble())
            item.localModified = object.value(u"localModified"_s).toDouble();
        if (object.value(u"baseModified"_s).isDouble())
            item.baseModified = object.value(u"baseModified"_s).toDouble();
        // Items lacking an id, a uid or a valid URL are dropped. A duplicate id keeps the later
        // entry, because insert replaces.
        if (item.id.isNull() || item.uid.isEmpty() || !item.url.isValid()) {
            qCWarning(lcSync) << "skipping a malformed item of" << m_path;
            continue;
        }
        items.insert(item.id, item);
    }
    return true;
}

namespace {

struct Snapshot
{
    std::optional<SyncService::Account> account;
    bool allowPlainHttp = false;
    QString token;
    QHash<QUuid, SyncState::Item> items;
};

// Serialises a snapshot rather than the live state, so the background writer never reads fields
// the main thread may be changing.
bool write(const QString &path, const Snapshot &state)
{
    QJsonObject root { { u"version"_s, kVersion } };
    if (state.account) {
        root.insert(u"account"_s,
            QJsonObject { { u"server"_s, state.account->server.toString() },
                { u"user"_s, state.account->user },
                { u"list"_s, state.account->list.url.toString() },
                { u"listName"_s, state.account->list.name },
                { u"allowPlainHttp"_s, state.allowPlainHttp } });
    }
    root.insert(u"token"_s, state.token);
    QJsonArray list;
    for (const SyncState::Item &item : state.items) {
        QJsonObject object { { u"id"_s, uuidText(item.id) }, { u"uid"_s, item.uid },
            { u"url"_s, item.url.toString() }, { u"etag"_s, QString::fromUtf8(item.etag) } };
        if (item.base)
            object.insert(u"base"_s, reminderObject(*item.base));
        if (item.localModified)
            object.insert(u"localModified"_s, *item.localModified);
        if (item.baseModified)
            object.insert(u"baseModified"_s, *item.baseModified);
        list.append(object);
    }
    root.insert(u"items"_s, list);
    // The folder is ensured before writing; if that fails, nothing is written and the call returns
    // false.
    if (!PrivateFile::ensureFolder(QFileInfo(path).absolutePath()))
        return false;
    const bool written
        = PrivateFile::write(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!written)
        qCWarning(lcSync) << "cannot write the sync state" << path;
    return written;
}

} // namespace

bool SyncState::save() const
{
    flush();
    // Waiting first keeps an older queued snapshot from landing on top of this write.
    return write(m_path, { account, allowPlainHttp, token, items });
}

void SyncState::saveSoon() const
{
    // The lambda captures copies of every field at this moment, so later edits do not reach this
    // write. A failed write is only logged.
    m_writer->start([path = m_path, snapshot = Snapshot { account, allowPlainHttp, token, items }] {
        write(path, snapshot);
    });
}

void SyncState::flush() const
{
    // Blocks until every queued background write has finished.
    m_writer->waitForDone();
}

bool SyncState::clear()
{
    flush();
    account.reset();
    allowPlainHttp = false;
    token.clear();
    items.clear();
    // A file that does not exist already counts as cleared; otherwise the result is whether the
    // removal succeeded.
    return !QFileInfo::exists(m_path) || QFile::remove(m_path);
}

const SyncState::Item *SyncState::itemAt(const QUrl &url) const
{
    // Searches all items linearly by URL and returns the first match, or null where none matches.
    // The pointer stays valid only until `items` changes.
    for (const Item &item : items) {
        if (item.url == url)
            return &item;
    }
    return nullptr;
}
