#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace IntegrationSupport;

// Two launches at the same moment leave one process with one window; a headless resync while it
// runs leaves the store file alone; every upcoming reminder has one pending request and fires
// once. With a real systemd user manager, and with the in-process centre where there is none.
class TestOneWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneProcessOneWindowOneDelivery_data();
    void oneProcessOneWindowOneDelivery();
};

namespace {

constexpr double kReferenceOffset = 978307200.0; // Unix seconds of 2001-01-01

struct FileState
{
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    QByteArray bytes;
    friend bool operator==(const FileState &, const FileState &) = default;
};

FileState fileState(const QString &path)
{
    FileState state;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        state.inode = status.st_ino;
        state.mtimeNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    return state;
}

// The waiting timers of the user manager, as reminder ids.
QStringList waitingTimers(const QDBusConnection &bus)
{
    const QStringList names
        = IntegrationSupport::listUnits(bus, { u"active"_s }, { u"tollo-*.timer"_s });
    if (names.size() == 1 && names.constFirst().startsWith(u"error: "_s))
        return names;
    QStringList ids;
    for (const QString &name : names)
        ids.append(name.mid(6, 36)); // tollo-<ID>.timer
    ids.sort();
    return ids;
}

} // namespace

void TestOneWriter::oneProcessOneWindowOneDelivery_data()
{
    QTest::addColumn<bool>("systemd");
    QTest::newRow("systemd user manager") << true;
    QTest::newRow("in-process centre") << false;
}

void TestOneWriter::oneProcessOneWindowOneDelivery()
{
    QFETCH(bool, systemd);
    QVERIFY2(QFile::exists(tolloPath()), qPrintable(tolloPath()));
    PrivateSession session;
    PrivateSession::Options options;
    options.systemd = systemd;
    TOLLO_START_SESSION(session, options);
    RecordingNotificationServer server;
    QVERIFY(server.connectTo(session.busAddress()));
    QVERIFY(server.appear());

    // One reminder due soon, one later, one already sent.
    const qint64 soonUnix = secondAfter(9000);
    const Reminder soon(u"soon: once only"_s, double(soonUnix) - kReferenceOffset + 0.25);
    const Reminder later(u"later"_s, double(soonUnix + 3600) - kReferenceOffset);
    const Reminder past(u"past"_s, double(soonUnix - 3600) - kReferenceOffset);
    const QString file = session.storePath();
    QVERIFY(session.writeStore({ past, soon, later }));
    const FileState before = fileState(file);

    QProcessEnvironment env = session.environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Each window that paints its first frame says so on stderr.
    env.insert(u"QT_LOGGING_RULES"_s, u"tollo.app.debug=true"_s);
    QProcess a;
    QProcess b;
    for (QProcess *p : { &a, &b }) {
        p->setProcessEnvironment(env);
        p->setReadChannel(QProcess::StandardError);
    }
    a.start(tolloPath());
    b.start(tolloPath());
    const auto cleanup = qScopeGuard([&] {
        endProcess(a);
        endProcess(b);
    });
    QVERIFY(a.waitForStarted(5000) && b.waitForStarted(5000));

    QTRY_VERIFY_WITH_TIMEOUT(
        a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning, 20000);
    QProcess &ended = a.state() == QProcess::NotRunning ? a : b;
    QProcess &running = &ended == &a ? b : a;
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    QTest::qWait(500);
    QCOMPARE(running.state(), QProcess::Running);

    QDBusConnection bus = QDBusConnection::connectToBus(session.busAddress(), u"onewriter"_s);
    const auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus(u"onewriter"_s); });
    QCOMPARE(
        qint64(bus.interface()->servicePid(u"app.tollo.Tollo"_s).value()), running.processId());

    // One window: the running process painted its first frame, the other never built one.
    const auto frames = [](QProcess &p) {
        return QString::fromUtf8(p.peek(1 << 20)).count(u"first frame painted"_s);
    };
    QTRY_COMPARE_WITH_TIMEOUT(frames(running), 1, 15000);
    QCOMPARE(frames(ended), 0);

    const QStringList upcoming = [&] {
        QStringList ids { soon.idText(), later.idText() };
        ids.sort();
        return ids;
    }();
    if (systemd)
        QTRY_COMPARE_WITH_TIMEOUT(waitingTimers(bus), upcoming, 10000);

    // A headless resync while the window runs: it may register, but never writes the file.
    QProcess resync;
    resync.setProcessEnvironment(env);
    resync.start(tolloPath(), { u"--resync"_s });
    QTRY_COMPARE_WITH_TIMEOUT(resync.state(), QProcess::NotRunning, 20000);
    QCOMPARE(resync.exitStatus(), QProcess::NormalExit);
    QCOMPARE(resync.exitCode(), 0);
    if (systemd)
        QCOMPARE(waitingTimers(bus), upcoming);
    QCOMPARE(running.state(), QProcess::Running);

    // The soon one fires exactly once; wait out two more seconds for a second delivery.
    waitUntil((soonUnix + 3) * 1000);
    QCOMPARE(server.summaries(), QStringList { soon.text() });
    if (systemd)
        QCOMPARE(waitingTimers(bus), QStringList { later.idText() });

    // Nobody rewrote the store: same inode, same modification time, same bytes.
    const FileState after = fileState(file);
    QCOMPARE(after.inode, before.inode);
    QCOMPARE(after.mtimeNs, before.mtimeNs);
    QCOMPARE(after.bytes, before.bytes);
}

QTEST_GUILESS_MAIN(TestOneWriter)
#include "support/ProcessEnd.h"
#include "tst_onewriter.moc"
