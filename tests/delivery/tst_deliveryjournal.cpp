/*
 * Tests a journal file of delivered reminder ids that lives under a private state folder. Reading
 * creates the file and fixes a start time, appending adds one id per line, pruning rewrites the
 * file to a given subset, and a separate lock file shuts out other holders. init gives every test
 * a fresh temporary folder, so paths never carry over between tests. Most tests read first: that
 * read creates the file and sets the start that later reads keep. Contents that cannot be parsed
 * are moved aside, and a new journal begins.
 */
#include "delivery/DeliveryJournal.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double kNow = 1797480000.25; // 2026-12-17 04:00:00.25 UTC

// Returns just the permission bits, special bits included, or 0 when stat fails, so a missing path
// never matches an expected mode.
mode_t modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The last group is n padded with zeros to 12 digits, so 7 ends in 000000000007; different n give
// different ids, and the concurrency count depends on that.
QString id(int n)
{
    return u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
}

// Returns an empty array when the file cannot be opened, and that never equals any expected
// contents.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDeliveryJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void firstReadCreatesAPrivateJournalWhateverTheUmask();
    void appendedIdsReadBack();
    void appendsAtTheSameMomentNeverTear();
    void pruneKeepsOnlyTheGivenIdsAndTheStart();
    void pruneWaitsForNobody();
    void unreadableJournalIsKeptAsideAndStartsAfresh_data();
    void unreadableJournalIsKeptAsideAndStartsAfresh();
    void lockExcludesEveryOtherHolder();
    void defaultPathFollowsXdgStateHome();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestDeliveryJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The journal sits two folders below the temporary folder, so the first read has to create
    // both parent folders itself.
    m_path = m_dir->path() + u"/state/Tollo/delivered"_s;
}

void TestDeliveryJournal::firstReadCreatesAPrivateJournalWhateverTheUmask()
{
    // With a zero umask, new files and folders would be open to everyone unless the journal sets
    // their modes itself; the guard restores the old umask even when a check fails and returns
    // early.
    const mode_t previous = ::umask(0);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    const DeliveryJournal journal(m_path);
    const auto lock = journal.tryLock();
    QVERIFY(lock);
    const auto contents = journal.read(kNow);
    QVERIFY(contents);
    QVERIFY(contents->ids.isEmpty());
    QCOMPARE(contents->sinceUnixSeconds, 1797480000.25);
    QCOMPARE(modeOf(m_dir->path() + u"/state"_s), mode_t(0700));
    QCOMPARE(modeOf(m_dir->path() + u"/state/Tollo"_s), mode_t(0700));
    QCOMPARE(modeOf(m_path), mode_t(0600));
    QCOMPARE(modeOf(m_path + u".lock"_s), mode_t(0600));
    // A later read keeps the first start.
    QCOMPARE(journal.read(kNow + 100)->sinceUnixSeconds, 1797480000.25);
    // Only the journal and its lock file exist: reading creates nothing else.
    QCOMPARE(QDir(m_dir->path() + u"/state/Tollo"_s).entryList(QDir::Files).size(), 2);
}

void TestDeliveryJournal::appendedIdsReadBack()
{
    const DeliveryJournal journal(m_path);
    QVERIFY(journal.read(kNow));
    // The all-zero id is taken like any other, and appending an empty list succeeds without
    // writing a line.
    const QString nil = u"00000000-0000-0000-0000-000000000000"_s;
    QVERIFY(journal.append({ id(1), nil }));
    QVERIFY(journal.append({ id(2) }));
    QVERIFY(journal.append({}));
    const auto contents = journal.read(kNow + 5);
    QVERIFY(contents);
    QCOMPARE(contents->ids, (QSet<QString> { id(1), id(2), nil }));
    // Ids follow the header in the order they were appended, one per line; the start of
    // 1797480000.25 s is written as whole milliseconds, 1797480000250.
    QCOMPARE(readAll(m_path),
        "tollo-delivered 1 1797480000250\n" + id(1).toLatin1() + '\n' + nil.toLatin1() + '\n'
            + id(2).toLatin1() + '\n');
}

void TestDeliveryJournal::appendsAtTheSameMomentNeverTear()
{
    QVERIFY(DeliveryJournal(m_path).read(kNow));
    // 8 writers with 400 appends each give 3200 distinct ids; a line mixed from two writers would
    // either fail the read or lower the count.
    constexpr int kWriters = 8;
    constexpr int kEach = 400;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, w] {
            // Each writer opens the file on its own, as separate processes do.
            const DeliveryJournal journal(m_path);
            for (int i = 0; i < kEach; ++i)
                journal.append({ id(w * kEach + i) });
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    const auto contents = DeliveryJournal(m_path).read(kNow);
    QVERIFY2(contents, "a torn line makes the journal unreadable");
    QCOMPARE(contents->ids.size(), kWriters * kEach);
}

void TestDeliveryJournal::pruneKeepsOnlyTheGivenIdsAndTheStart()
{
    const DeliveryJournal journal(m_path);
    QVERIFY(journal.read(kNow));
    QVERIFY(journal.append({ id(1), id(2), id(3) }));
    // id(9) was never appended, so it is ignored; only id(2), which is both kept and present,
    // remains.
    QVERIFY(journal.prune({ id(2), id(9) }));
    QCOMPARE(readAll(m_path), "tollo-delivered 1 1797480000250\n" + id(2).toLatin1() + '\n');
    QCOMPARE(modeOf(m_path), mode_t(0600));
    // An empty keep list removes every id, but the header and its original start stay.
    QVERIFY(journal.prune({}));
    const auto contents = journal.read(kNow + 60);
    QVERIFY(contents && contents->ids.isEmpty());
    QCOMPARE(contents->sinceUnixSeconds, 1797480000.25);
    // Nothing left beside it.
    QCOMPARE(QDir(m_dir->path() + u"/state/Tollo"_s).entryList(QDir::Files),
        (QStringList { u"delivered"_s, u"delivered.lock"_s }));
}

void TestDeliveryJournal::pruneWaitsForNobody()
{
    const DeliveryJournal journal(m_path);
    QVERIFY(journal.read(kNow));
    QVERIFY(journal.append({ id(1) }));
    // A second journal object on the same path holds the lock through its own file, so prune on
    // the first fails at once instead of blocking, and the bytes stay as they were.
    const auto held = DeliveryJournal(m_path).tryLock();
    QVERIFY(held);
    const QByteArray before = readAll(m_path);
    QVERIFY(!journal.prune({}));
    QCOMPARE(readAll(m_path), before);
}

void TestDeliveryJournal::unreadableJournalIsKeptAsideAndStartsAfresh_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("other text") << QByteArray("hello\n") << false;
    QTest::newRow("no header") << (id(1).toLatin1() + '\n') << false;
    // Every row holds something read must reject: an unknown version, a negative start, a
    // lower-case id, a cut-off last line, trailing NUL bytes, or a folder where the file should
    // be.
    QTest::newRow("newer version") << QByteArray("tollo-delivered 2 1\n") << false;
    QTest::newRow("negative start") << QByteArray("tollo-delivered 1 -5\n") << false;
    QTest::newRow("lower-case id")
        << QByteArray("tollo-delivered 1 5\n0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9\n") << false;
    QTest::newRow("cut last line")
        << ("tollo-delivered 1 5\n" + id(1).toLatin1().left(20)) << false;
    QTest::newRow("zeros after a crash")
        << ("tollo-delivered 1 5\n" + QByteArray(64, '\0')) << false;
    QTest::newRow("a folder in its place") << QByteArray() << true;
}

void TestDeliveryJournal::unreadableJournalIsKeptAsideAndStartsAfresh()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QVERIFY(QDir().mkpath(m_dir->path() + u"/state/Tollo"_s));
    if (folder) {
        QVERIFY(QDir().mkdir(m_path));
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const DeliveryJournal journal(m_path);
    const auto contents = journal.read(kNow);
    QVERIFY(contents);
    // Counted as empty only from now on: nothing due before was delivered "for the first time".
    QVERIFY(contents->ids.isEmpty());
    QCOMPARE(contents->sinceUnixSeconds, 1797480000.25);
    // The rejected entry is renamed with the read time added as a compact UTC stamp to the second;
    // for a file its bytes are kept as they were.
    const QStringList kept = QDir(m_dir->path() + u"/state/Tollo"_s)
                                 .entryList({ u"delivered.unreadable-*"_s }, QDir::AllEntries);
    QCOMPARE(kept, QStringList { u"delivered.unreadable-20261217T040000Z"_s });
    if (!folder)
        QCOMPARE(readAll(m_dir->path() + u"/state/Tollo/"_s + kept.constFirst()), bytes);
    // After the move, the new journal takes appends as usual.
    QVERIFY(journal.append({ id(7) }));
    QCOMPARE(journal.read(kNow + 1)->ids, QSet<QString> { id(7) });
}

void TestDeliveryJournal::lockExcludesEveryOtherHolder()
{
    const DeliveryJournal first(m_path);
    const DeliveryJournal second(m_path);
    auto held = first.tryLock();
    QVERIFY(held);
    QVERIFY(!second.tryLock());
    // The lock also shuts out the object that already holds it: a second tryLock on first fails as
    // well.
    QVERIFY(!first.tryLock());

    bool ran = false;
    // whenLocked holds the callback back until the lock can be taken, then passes it the new lock,
    // so it cannot run while held is alive.
    second.whenLocked(this, [&](std::shared_ptr<DeliveryJournal::Lock>) { ran = true; });
    QTest::qWait(50);
    QVERIFY(!ran);
    held.reset();
    // The check polls for up to a second, because the callback comes through the event loop and
    // not at the moment of release.
    QTRY_VERIFY_WITH_TIMEOUT(ran, 1000);
}

void TestDeliveryJournal::defaultPathFollowsXdgStateHome()
{
    qputenv("XDG_STATE_HOME", "/tmp/somewhere");
    QCOMPARE(DeliveryJournal::defaultPath(), u"/tmp/somewhere/Tollo/delivered"_s);
    // A relative XDG_STATE_HOME is ignored, and the path falls back to .local/state under HOME.
    qputenv("XDG_STATE_HOME", "relative/is/ignored");
    qputenv("HOME", "/home/someone");
    QCOMPARE(DeliveryJournal::defaultPath(), u"/home/someone/.local/state/Tollo/delivered"_s);
}

QTEST_GUILESS_MAIN(TestDeliveryJournal)
#include "tst_deliveryjournal.moc"
