#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"
#include "time/TimePoint.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Whatever sits in place of the store file, a start that cannot tell the user (a headless one)
// gives an empty list without touching it, the first save keeps it aside under a name of its
// own, a second bad start keeps a second one, and the start after that loads what was saved.
// The window's start keeps it aside at once, brings back its whole entries, saves them and says
// so, once.
class TestUnreadableFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptAsideAndNeverOverwritten_data();
    void keptAsideAndNeverOverwritten();
    void recoveredAtOnceAndToldOnce_data();
    void recoveredAtOnceAndToldOnce();
    void leftInPlaceWhereItCannotBeMoved();
};

namespace {

constexpr double kNow = 800000000.0; // 2026-05-09, Unix 1778307200

enum class Kind { Bytes, Folder, Fifo, DeviceLink, NoPermission };

const QByteArray kValid
    = R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"ok","date":800000100.5})";

struct Start
{
    explicit Start(const QString &file,
        ReminderStore::OnUnreadable onUnreadable = ReminderStore::OnUnreadable::KeepAsideAtSave)
        : clock(std::make_shared<FakeClock>(kNow))
    {
        center.setSynchronous(true);
        QElapsedTimer timer;
        timer.start();
        store = std::make_unique<ReminderStore>(clock, file, &center, onUnreadable);
        loadMs = timer.elapsed();
        store->start();
    }

    std::shared_ptr<FakeClock> clock;
    InMemoryNotificationCenter center;
    std::unique_ptr<ReminderStore> store;
    qint64 loadMs = 0;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList keptFiles(const QString &folder)
{
    return QDir(folder).entryList({ u"reminders.json.unreadable-*"_s },
        QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
}

QStringList texts(const ReminderList &list)
{
    QStringList result;
    for (const Reminder &reminder : list)
        result.append(reminder.text());
    return result;
}

// Something that is what `kind` says, at `path`, holding `bytes` where it holds any.
bool plant(Kind kind, const QString &path, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Bytes: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    case Kind::Folder:
        return QDir().mkdir(path) && plant(Kind::Bytes, path + u"/inside"_s, bytes);
    case Kind::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::DeviceLink:
        return QFile::link(u"/dev/zero"_s, path);
    case Kind::NoPermission:
        return plant(Kind::Bytes, path, bytes) && QFile::setPermissions(path, {});
    }
    return false;
}

// Eleven upcoming reminders "r1" to "r11", each as the writer writes it, without the list's
// brackets.
QList<QByteArray> elevenEntries()
{
    QList<QByteArray> entries;
    for (int i = 1; i <= 11; ++i) {
        const Reminder reminder(u"r%1"_s.arg(i), kNow + 60.0 * i);
        entries.append(ReminderWriter::encode({ reminder })->sliced(1).chopped(1));
    }
    return entries;
}

QStringList firstTexts(int count)
{
    QStringList result;
    for (int i = 1; i <= count; ++i)
        result.append(u"r%1"_s.arg(i));
    return result;
}

} // namespace

void TestUnreadableFile::keptAsideAndNeverOverwritten_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");

    const auto bytes = [](const char *name, const QByteArray &content) {
        QTest::newRow(name) << Kind::Bytes << content;
    };
    bytes("empty file", "");
    bytes("only white space", " \n\t ");
    // One byte order mark is skipped; a second is not JSON.
    bytes("two byte order marks before a valid list", "\xEF\xBB\xBF\xEF\xBB\xBF" + kValid);
    bytes("not JSON", "reminders: none");
    bytes("binary noise", QByteArray("\x00\xFF\x13\x37\x80\x00\x01", 7).repeated(50));
    bytes("truncated inside a text", kValid.left(60));
    bytes("truncated inside a date", kValid.left(kValid.size() - 4));
    bytes("missing closing bracket", kValid.chopped(1));
    bytes("object at the top", R"({"reminders":[]})");
    bytes("number at the top", "42");
    bytes("null element", "[null]");
    bytes("empty object", "[{}]");
    bytes("id missing", R"([{"text":"a","date":800000100}])");
    bytes("text missing", R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","date":1}])");
    bytes("date missing", R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a"}])");
    bytes("text null", R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":null,"date":1}])");
    bytes("date as string",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":"1"}])");
    bytes("date too large for a double",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":1e400}])");
    bytes("date NaN", R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":NaN}])");
    bytes("id as number", R"([{"id":7,"text":"a","date":1}])");
    bytes("id braced", R"([{"id":"{0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B}","text":"a","date":1}])");
    bytes("id one digit short",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1","text":"a","date":1}])");
    bytes("id not hexadecimal",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1G","text":"a","date":1}])");
    bytes("raw line break in a text",
        "[{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"a\nb\",\"date\":1}]");
    bytes("invalid UTF-8 in a text",
        "[{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"\xC3\x28\",\"date\":1}]");
    bytes("overlong UTF-8 solidus",
        "[{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"\xC0\xAF\",\"date\":1}]");
    bytes("UTF-16 file", QByteArray("\xFF\xFE[\0]\0", 6));
    bytes("duplicate member",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","text":"b","date":1}])");
    bytes("trailing garbage", kValid + "x");
    bytes("two documents", kValid + kValid);
    bytes("valid list, last element broken",
        kValid.chopped(1) + R"(,{"id":"x","text":"b","date":2}])");
    bytes("nesting deeper than any reader allows",
        R"([{"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":1,"x":)"
            + QByteArray(100000, '[') + QByteArray(100000, ']') + "}]");
    QTest::newRow("folder in its place") << Kind::Folder << kValid;
    QTest::newRow("named pipe in its place") << Kind::Fifo << QByteArray();
    QTest::newRow("link to an endless device") << Kind::DeviceLink << QByteArray();
    if (geteuid() != 0)
        QTest::newRow("no read permission") << Kind::NoPermission << kValid;
}

void TestUnreadableFile::keptAsideAndNeverOverwritten()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"Tollo"_s);
    const QString file = folder + u"/reminders.json"_s;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(plant(kind, file, bytes));

    // A pipe nobody writes to would hold the start forever; a writer that comes late ends the
    // wait, so a blocking read shows as a slow start instead of a hung test.
    std::unique_ptr<QThread> lateWriter;
    QSemaphore started;
    if (kind == Kind::Fifo) {
        lateWriter.reset(QThread::create([native = QFile::encodeName(file), &started] {
            if (started.tryAcquire(1, 3000))
                return;
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }));
        lateWriter->start();
    }
    const auto joinWriter = qScopeGuard([&] {
        started.release();
        if (lateWriter)
            lateWriter->wait();
    });

    {
        Start first(file);
        started.release();
        QVERIFY2(first.loadMs < 2000, qPrintable(u"the start took %1 ms"_s.arg(first.loadMs)));
        QVERIFY(first.store->reminders().isEmpty());
        QVERIFY(first.center.added().isEmpty());
        // Reading changed nothing.
        QVERIFY(keptFiles(folder).isEmpty());
        if (kind == Kind::Bytes)
            QCOMPARE(readAll(file), bytes);
        first.store->add(u"first"_s, kNow + 60);
    }
    QStringList kept = keptFiles(folder);
    QCOMPARE(kept.size(), 1);
    const QString firstKept = folder + u'/' + kept.first();
    switch (kind) {
    case Kind::Bytes:
        QCOMPARE(readAll(firstKept), bytes);
        break;
    case Kind::Folder:
        QCOMPARE(readAll(firstKept + u"/inside"_s), bytes);
        break;
    case Kind::Fifo:
        QVERIFY(QFileInfo(firstKept).isReadable() && !QFileInfo(firstKept).isFile());
        break;
    case Kind::DeviceLink:
        QCOMPARE(QFileInfo(firstKept).symLinkTarget(), u"/dev/zero"_s);
        break;
    case Kind::NoPermission:
        QFile::setPermissions(firstKept, QFileDevice::ReadOwner);
        QCOMPARE(readAll(firstKept), bytes);
        break;
    }
    const std::optional<ReminderList> saved = ReminderReader::decode(readAll(file));
    QVERIFY(saved);
    QCOMPARE(texts(*saved), QStringList { u"first"_s });

    // A second bad start in the same second: a second kept file, the first one untouched.
    const QByteArray secondBytes = "{\"second\": bad";
    QVERIFY(QFile::remove(file));
    QVERIFY(plant(Kind::Bytes, file, secondBytes));
    {
        Start second(file);
        QVERIFY(second.store->reminders().isEmpty());
        second.store->add(u"second"_s, kNow + 120);
    }
    kept = keptFiles(folder);
    QCOMPARE(kept.size(), 2);
    QVERIFY(kept.contains(QFileInfo(firstKept).fileName()));
    kept.removeOne(QFileInfo(firstKept).fileName());
    QCOMPARE(readAll(folder + u'/' + kept.first()), secondBytes);
    if (kind == Kind::Bytes)
        QCOMPARE(readAll(firstKept), bytes);

    // The start after that loads what was saved, works, and keeps nothing more aside.
    {
        Start third(file);
        QCOMPARE(texts(third.store->reminders()), QStringList { u"second"_s });
        QCOMPARE(third.center.pending().size(), 1);
        QVERIFY(third.center.pending().contains(third.store->reminders().first().idText()));
        third.store->add(u"third"_s, kNow + 180);
    }
    const std::optional<ReminderList> last = ReminderReader::decode(readAll(file));
    QVERIFY(last);
    QCOMPARE(texts(*last), (QStringList { u"second"_s, u"third"_s }));
    QCOMPARE(keptFiles(folder).size(), 2);
}

void TestUnreadableFile::recoveredAtOnceAndToldOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("recovered");

    const QList<QByteArray> entries = elevenEntries();
    const auto list = [](const QList<QByteArray> &items) { return '[' + items.join(',') + ']'; };
    const auto among = [&](const QByteArray &bad) {
        QList<QByteArray> items = entries;
        items.insert(5, bad);
        return list(items);
    };
    const QByteArray whole = list(entries);
    const qsizetype eighth = whole.indexOf(entries.at(7));

    QTest::newRow("one entry with a wrong type among eleven good ones")
        << Kind::Bytes << among(R"({"text":"bad date","date":"tomorrow"})") << firstTexts(11);
    QTest::newRow("invalid UTF-8 in one entry")
        << Kind::Bytes
        << among("{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"\xC3\x28\","
                 "\"date\":800000100}")
        << firstTexts(11);
    QStringList twice = firstTexts(11);
    twice.insert(5, u"r3"_s);
    QTest::newRow("one id twice, beside a cut end")
        << Kind::Bytes << among(entries.at(2)).chopped(1) << twice;
    QTest::newRow("cut inside the eighth entry")
        << Kind::Bytes << whole.first(eighth + entries.at(7).size() / 2) << firstTexts(7);
    QTest::newRow("cut just after the eighth entry")
        << Kind::Bytes << whole.first(eighth + entries.at(7).size()) << firstTexts(8);
    QTest::newRow("cut inside the first entry") << Kind::Bytes << whole.first(30) << QStringList();
    QTest::newRow("garbage throughout")
        << Kind::Bytes << QByteArray("\x00\xFF\x13\x37\x80\x00\x01", 7).repeated(50)
        << QStringList();
    QTest::newRow("folder in its place") << Kind::Folder << whole << QStringList();
}

void TestUnreadableFile::recoveredAtOnceAndToldOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, recovered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"Tollo"_s);
    const QString file = folder + u"/reminders.json"_s;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(plant(kind, file, bytes));

    {
        Start first(file, ReminderStore::OnUnreadable::Recover);
        // Kept aside by the load itself, before any change was saved, as it was.
        const QStringList kept = keptFiles(folder);
        QCOMPARE(kept.size(), 1);
        const QString keptPath = folder + u'/' + kept.first();
        QCOMPARE(readAll(kind == Kind::Folder ? keptPath + u"/inside"_s : keptPath), bytes);

        QVERIFY(first.store->recovery());
        QCOMPARE(first.store->recovery()->keptAs, keptPath);
        QCOMPARE(first.store->recovery()->broughtBack, recovered.size());
        QCOMPARE(texts(first.store->reminders()), recovered);
        // Saved: the store is whole again.
        const std::optional<ReminderList> saved = ReminderReader::decode(readAll(file));
        QVERIFY(saved);
        QCOMPARE(*saved, first.store->reminders());
        // Each upcoming reminder brought back has its request again.
        QSet<QString> ids;
        for (const Reminder &reminder : first.store->reminders())
            ids.insert(reminder.requestId());
        const QStringList pending = first.center.pending().keys();
        QCOMPARE(QSet<QString>(pending.cbegin(), pending.cend()), ids);

        QSignalSpy told(first.store.get(), &ReminderStore::recoveryChanged);
        first.store->dismissRecovery();
        QVERIFY(!first.store->recovery());
        QCOMPARE(told.size(), 1);
    }

    // Nothing more to tell at the next start: the list loads, nothing more is kept aside.
    Start second(file, ReminderStore::OnUnreadable::Recover);
    QVERIFY(!second.store->recovery());
    QCOMPARE(texts(second.store->reminders()), recovered);
    QCOMPARE(keptFiles(folder).size(), 1);
}

void TestUnreadableFile::leftInPlaceWhereItCannotBeMoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"Tollo"_s);
    const QString file = folder + u"/reminders.json"_s;
    QVERIFY(QDir().mkpath(folder));
    const QByteArray bytes = '[' + elevenEntries().join(',');
    QVERIFY(plant(Kind::Bytes, file, bytes));
    // Every name the file could be kept under in this second is taken (a read-only folder would
    // do the same, but not for root).
    const QString base = file + u".unreadable-"_s
        + QDateTime::fromSecsSinceEpoch(qint64(TimePoints::toUnixSeconds(kNow)), Qt::UTC)
              .toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QStringList taken;
    for (int n = 1; n < 1000; ++n) {
        taken.append(n == 1 ? base : base + u'-' + QString::number(n));
        QVERIFY(plant(Kind::Bytes, taken.constLast(), "taken"));
    }

    Start start(file, ReminderStore::OnUnreadable::Recover);
    QVERIFY(start.store->recovery());
    QCOMPARE(start.store->recovery()->keptAs, QString());
    QCOMPARE(start.store->recovery()->broughtBack, 11);
    QCOMPARE(texts(start.store->reminders()), firstTexts(11));
    QCOMPARE(readAll(file), bytes);
    QCOMPARE(keptFiles(folder).size(), taken.size());

    // Once a name is free, the next change keeps the file aside before it saves.
    QVERIFY(QFile::remove(taken.constLast()));
    start.store->add(u"r12"_s, kNow + 3600);
    QCOMPARE(readAll(taken.constLast()), bytes);
    QCOMPARE(texts(*ReminderReader::decode(readAll(file))), firstTexts(12));
}

QTEST_GUILESS_MAIN(TestUnreadableFile)
#include "tst_unreadablefile.moc"
