#include "WorkerLog.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"
#include "support/TestSeed.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// A store process is killed with SIGKILL at random moments; after every kill the file must hold
// the list before or the list after the change that was under way, and the next start must load
// it.
class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAnywhereLosesNothing();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString describe(const WorkerLog::Seqs &seqs)
{
    QStringList items;
    for (qint64 s : seqs)
        items.append(QString::number(s));
    return u"["_s + items.join(u',') + u"] ("_s + QString::number(seqs.size()) + u")"_s;
}

} // namespace

void TestCrashSafety::killedAnywhereLosesNothing()
{
    const QString worker = qEnvironmentVariable("TOLLO_STORE_WORKER");
    QVERIFY2(QFile::exists(worker), qPrintable(worker));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"Tollo"_s);
    const QString file = folder + u"/reminders.json"_s;

    const quint32 seed = TestSeed::fromEnvironment();
    QRandomGenerator random(seed);

    constexpr int kKills = 220;
    WorkerLog::Seqs onDisk; // what the file held after the last kill
    int interruptedBefore = 0; // kills that left the list before a logged change
    int committedAfter = 0; // kills that left the list of the last logged change
    int duringStart = 0; // kills before the worker had loaded the file
    qint64 changes = 0;
    bool fileWritten = false;
    QElapsedTimer elapsed;
    elapsed.start();

    for (int kill = 0; kill < kKills; ++kill) {
        const QString logPath = dir.filePath(u"log-%1"_s.arg(kill));
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(worker,
            { u"churn"_s, file, logPath, QString::number(qint64(kill + 1) * 1000000),
                QString::number(random.generate()) });
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
        // One kill in eight lands anywhere in start-up; the others once the worker has loaded
        // the file, a few changes into the churn, mostly in the middle of a save.
        if (kill % 8 == 0) {
            QThread::usleep(random.bounded(200000u));
        } else {
            const QDeadlineTimer loaded(10000);
            while (QFileInfo(logPath).size() == 0 && !loaded.hasExpired()
                && process.state() == QProcess::Running)
                QThread::usleep(500);
            QThread::usleep(random.bounded(25000u));
        }
        QVERIFY2(process.state() == QProcess::Running,
            qPrintable(u"the worker ended by itself: exit code %1"_s.arg(process.exitCode())));
        ::kill(pid_t(process.processId()), SIGKILL);
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);

        const std::optional<QList<WorkerLog::Seqs>> lines = WorkerLog::parse(readAll(logPath));
        QVERIFY2(lines, qPrintable(u"log %1 is malformed"_s.arg(kill)));

        // The file: whole, decodable, and one of the two allowed lists.
        const QByteArray bytes = readAll(file);
        WorkerLog::Seqs now;
        if (QFile::exists(file)) {
            const std::optional<ReminderList> list = ReminderReader::decode(bytes);
            QVERIFY2(list,
                qPrintable(
                    u"kill %1 left an undecodable file of %2 bytes"_s.arg(kill).arg(bytes.size())));
            const std::optional<WorkerLog::Seqs> seqs = WorkerLog::seqsOf(*list);
            QVERIFY2(
                seqs, qPrintable(u"kill %1 left reminders the worker never wrote"_s.arg(kill)));
            now = *seqs;
            fileWritten = true;
        } else {
            QVERIFY2(!fileWritten, "the store file disappeared");
        }

        if (lines->isEmpty()) {
            ++duringStart;
            QVERIFY2(now == onDisk, "a kill during start-up changed the file");
        } else {
            // Line 0 is what the worker loaded: the previous kill's file.
            QVERIFY2(lines->first() == onDisk,
                qPrintable(u"kill %1: the start loaded %2, the file held %3"_s.arg(kill).arg(
                    describe(lines->first()), describe(onDisk))));
            const WorkerLog::Seqs &last = lines->last();
            const WorkerLog::Seqs &before = lines->size() > 1 ? lines->at(lines->size() - 2) : last;
            QVERIFY2(now == before || now == last,
                qPrintable(
                    u"kill %1 after change %2: the file holds %3, neither %4 nor %5"_s.arg(kill)
                        .arg(lines->size() - 1)
                        .arg(describe(now), describe(before), describe(last))));
            if (now == last)
                ++committedAfter;
            else
                ++interruptedBefore;
            changes += lines->size() - 1;
        }

        // Nothing kept aside: no start ever found the file undecodable.
        const QStringList entries
            = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : entries)
            QVERIFY2(!entry.contains(u"unreadable"_s), qPrintable(entry));
        onDisk = now;
        QFile::remove(logPath);
    }

    // What the kills left beside the store, aged past the minute a save in flight may take:
    // the next start removes the temporaries of interrupted saves and nothing else.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : before) {
        const QByteArray native = QFile::encodeName(folder + u'/' + name);
        const struct timespec hourAgo[2]
            = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
        QVERIFY(::utimensat(AT_FDCWD, native.constData(), hourAgo, 0) == 0);
    }

    // The next start loads the last file, and registers exactly one request per upcoming
    // reminder.
    auto clock = std::make_shared<FakeClock>(WorkerLog::kStart);
    InMemoryNotificationCenter center;
    center.setSynchronous(true);
    ReminderStore store(clock, file, &center);
    QCOMPARE(WorkerLog::seqsOf(store.reminders()), std::optional(onDisk));
    store.start();
    QCOMPARE(center.added().size(), store.upcoming().size());
    QCOMPARE(center.pending().size(), store.upcoming().size());
    for (const Reminder &reminder : store.upcoming())
        QVERIFY(center.pending().contains(reminder.idText()));

    const QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY(after.contains(u"reminders.json"_s) || !fileWritten);
    for (const QString &name : after) {
        // Only a temporary whose random letters happen to read as a word may stay.
        const QString letters = name.mid(int(qstrlen("reminders.json.")));
        QVERIFY2(name == u"reminders.json"_s
                || (letters.size() == 6
                    && (letters == letters.toLower() || letters == letters.toUpper()
                        || letters.mid(1) == letters.mid(1).toLower())),
            qPrintable(u"left in the folder: "_s + name));
    }
    qInfo("%d kills in %lld ms: %lld changes logged, %d left the new list, %d the list before "
          "the change under way, %d came during start-up; files in the folder before the last "
          "start: %s; after it: %s",
        kKills, qint64(elapsed.elapsed()), changes, committedAfter, interruptedBefore, duringStart,
        qPrintable(before.join(u", "_s)), qPrintable(after.join(u", "_s)));
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
