/*
 * Checks SyncState, which keeps the sync bookkeeping (account, plain-HTTP permission, sync token
 * and per-reminder items) in a JSON file at a given path. Each test builds a state on a temporary
 * path, then saves, loads or clears it and checks the file or a freshly loaded SyncState. A load
 * must leave account and items empty whether the file is missing, broken or of another version.
 * defaultPath derives the location from XDG_STATE_HOME.
 */
#include "sync/SyncState.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class SyncStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedStateReloadsEqualAndPrivate();
    void unreadableStateIsEmpty_data();
    void unreadableStateIsEmpty();
    void clearForgetsEverything();
    void defaultPathFollowsXdgStateHome();
};

void SyncStateTest::savedStateReloadsEqualAndPrivate()
{
    QTemporaryDir dir;
    // The Tollo subdirectory does not exist yet, so save must create it.
    const QString path = dir.path() + u"/Tollo/sync.json"_s;
    SyncState state(path);
    state.account = SyncService::Account { QUrl(u"https://dav.example.org/"_s), u"ana"_s,
        { QUrl(u"https://dav.example.org/ana/tasks/"_s), u"Tasks"_s } };
    state.allowPlainHttp = true;
    state.token = u"http://radicale.org/ns/sync/42"_s;
    SyncState::Item agreed;
    agreed.id = QUuid::fromString(u"6F1C2A34-0000-4000-8000-000000000001"_s);
    agreed.uid = u"20261217T101500Z-1234@phone"_s;
    agreed.url = QUrl(u"https://dav.example.org/ana/tasks/x%20y.ics"_s);
    agreed.etag = "\"abc\""_ba;
    // A quote, a newline and fractional times check that the JSON round trip keeps values exactly.
    agreed.base = Reminder(
        agreed.id, u"Pills \"daily\"\n"_s, 123456.5, u"FREQ=DAILY;BYHOUR=9"_s, "Europe/Berlin");
    agreed.localModified = 123000.25;
    agreed.baseModified = 122000;
    // No etag and no base but a local modification time: reloaded, it must report pendingCreate.
    SyncState::Item queued;
    queued.id = QUuid::fromString(u"6F1C2A34-0000-4000-8000-000000000002"_s);
    queued.uid = uuidText(queued.id);
    queued.url = QUrl(u"https://dav.example.org/ana/tasks/"_s + queued.uid + u".ics"_s);
    queued.localModified = 5;
    // An etag but neither base nor modification time: reloaded, it must report ignored.
    SyncState::Item ignored;
    ignored.id = QUuid::fromString(u"6F1C2A34-0000-4000-8000-000000000003"_s);
    ignored.uid = u"done@phone"_s;
    ignored.url = QUrl(u"https://dav.example.org/ana/tasks/done.ics"_s);
    ignored.etag = "\"d\""_ba;
    state.items = { { agreed.id, agreed }, { queued.id, queued }, { ignored.id, ignored } };
    QVERIFY(state.save());

    SyncState loaded(path);
    QVERIFY(loaded.load());
    QCOMPARE(loaded.account->server, state.account->server);
    QCOMPARE(loaded.account->user, u"ana"_s);
    QCOMPARE(loaded.account->list, state.account->list);
    QVERIFY(loaded.allowPlainHttp);
    QCOMPARE(loaded.token, state.token);
    QCOMPARE(loaded.items, state.items);
    QVERIFY(loaded.items.value(queued.id).pendingCreate());
    QVERIFY(loaded.items.value(ignored.id).ignored());
    QVERIFY(!loaded.items.value(agreed.id).pendingCreate());
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Only the permission bits are compared: the file must be readable and writable by its owner
    // alone.
    QCOMPARE(status.st_mode & 0777, 0600u);
    // No password, ever.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("password"));
}

void SyncStateTest::unreadableStateIsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::newRow("missing: a first start") << QByteArray() << true;
    QTest::newRow("not JSON") << "{\"version\": 1, \"items\": ["_ba << false;
    // A version other than 1 fails the load even though the rest would parse.
    QTest::newRow("another version") << "{\"version\": 99, \"token\": \"t\"}"_ba << false;
    // A malformed item is dropped without failing the whole load.
    QTest::newRow("a malformed item is skipped")
        << "{\"version\": 1, \"token\": \"t\", \"items\": [{\"id\": \"nonsense\"}]}"_ba << true;
}

void SyncStateTest::unreadableStateIsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = dir.path() + u"/sync.json"_s;
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    SyncState state(path);
    // A stale token set before loading must not survive: afterwards it is empty or the file's own
    // value, whatever the outcome.
    state.token = u"stale"_s;
    QCOMPARE(state.load(), loads);
    QVERIFY(!state.account);
    QVERIFY(state.items.isEmpty());
    QVERIFY(state.token.isEmpty() || state.token == u"t"_s);
}

void SyncStateTest::clearForgetsEverything()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/sync.json"_s;
    SyncState state(path);
    state.account = SyncService::Account { QUrl(u"http://127.0.0.1:5232/"_s), u"ana"_s, {} };
    state.token = u"t"_s;
    QVERIFY(state.save());
    // clear both deletes the file and resets the fields in memory.
    QVERIFY(state.clear());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!state.account);
    QVERIFY(state.token.isEmpty());
}

void SyncStateTest::defaultPathFollowsXdgStateHome()
{
    qputenv("XDG_STATE_HOME", "/tmp/state-home");
    QCOMPARE(SyncState::defaultPath(), u"/tmp/state-home/Tollo/sync.json"_s);
    // A relative value is ignored, as the XDG rule says.
    qputenv("XDG_STATE_HOME", "relative");
    // The fallback lies under the home directory's .local/state; only the suffix is checked
    // because the home path varies.
    QVERIFY(SyncState::defaultPath().endsWith(u"/.local/state/Tollo/sync.json"_s));
    // Removed so the variable does not reach the other tests in this process.
    qunsetenv("XDG_STATE_HOME");
}

QTEST_GUILESS_MAIN(SyncStateTest)
#include "tst_syncstate.moc"
