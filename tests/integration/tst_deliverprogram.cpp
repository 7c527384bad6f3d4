/*
 * Runs the standalone delivery program against a private bus and a recording notification server,
 * and checks it against the main binary. The first test starts both binaries with the same
 * --deliver title. While each runs, it samples the process's memory maps, then requires two
 * matching notifications and no GUI or network libraries in the delivery program's map. The second
 * runs only the delivery program under a German locale, checks the translated action labels, then
 * dismisses the notification so the program ends. The third checks that any other argument is
 * refused with a usage message.
 */
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "integration/SessionTestMacros.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTest>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

namespace {

// The delivery binary is looked for beside the main one: a tolloPath() of "<dir>/tollo" gives
// "<dir>/tollo-deliver".
QString deliverPath()
{
    return QFileInfo(tolloPath()).absolutePath() + u"/tollo-deliver"_s;
}

} // namespace

// The small delivery program that the timers run posts exactly what `tollo --deliver` posts,
// and loads no GUI library while doing it.
class TestDeliverProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void postsWhatTolloPostsWithoutTheGui()
    {
        // Fails early with the path in the message, rather than as a start timeout later.
        QVERIFY2(QFileInfo(deliverPath()).isExecutable(), qPrintable(deliverPath()));
        PrivateSession session;
        // The test's notification server must join this session's bus, so the session is started
        // before the server connects.
        TOLLO_START_SESSION(session, (PrivateSession::Options { false, false }));
        RecordingNotificationServer server;
        QVERIFY(server.connectTo(session.busAddress()));
        QVERIFY(server.appear());

        // The title mixes a dollar sign, a dash-led word and an emoji, and is compared verbatim to
        // the second summary, so neither program may expand, parse or mangle it.
        const QString title = u"Pay $HOME rent -n 🎉"_s;
        // What each process had mapped while it ran; `tollo` is the control that the look works.
        QHash<QString, QString> mapped;
        // tollo runs first and tollo-deliver second, so received() index 0 belongs to tollo and
        // index 1 to the delivery program.
        for (const QString &program : { tolloPath(), deliverPath() }) {
            QProcess process;
            process.setProcessEnvironment(session.environment());
            process.start(program, { u"--deliver"_s, title });
            QVERIFY(process.waitForStarted(5000));
            const QDeadlineTimer deadline(30000);
            // Each pass reads the whole maps file again and appends it, so a library loaded late
            // still shows up in a later snapshot; the loop is capped at 30 s.
            while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
                // The open can fail once the process has gone, and then that pass adds nothing.
                QFile file(u"/proc/%1/maps"_s.arg(process.processId()));
                if (file.open(QIODevice::ReadOnly))
                    mapped[program] += QString::fromLatin1(file.readAll());
                // Events are processed here because the recording server lives in this process and
                // must answer the child's notification call, or the child would wait on it.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
                process.waitForFinished(2);
            }
            QCOMPARE(process.exitCode(), 0);
            // Any stderr output, such as a warning, fails the test as well as a nonzero exit.
            QCOMPARE(process.readAllStandardError(), QByteArray());
        }
        QVERIFY(mapped[tolloPath()].contains(u"libQt6Gui"_s));
        // A positive match on the D-Bus library shows the delivery program's maps were really
        // read, so the absences below mean something.
        QVERIFY(mapped[deliverPath()].contains(u"libQt6DBus"_s));
        QVERIFY(!mapped[deliverPath()].contains(u"libQt6Gui"_s));
        QVERIFY(!mapped[deliverPath()].contains(u"libQt6Widgets"_s));
        // Nor the network parts of sync, which a delivery never needs.
        QVERIFY(!mapped[deliverPath()].contains(u"libQt6Network"_s));
        QVERIFY(!mapped[deliverPath()].contains(u"tollo-syncnet.so"_s));
        // Exactly one notification per program; a retry or a duplicate would break this count.
        QCOMPARE(server.received().size(), 2);
        auto a = server.received().at(0);
        auto b = server.received().at(1);
        // Only the delivery program's summary is checked against the title; each other field must
        // equal tollo's.
        QCOMPARE(RecordingNotificationServer::read(b.summary), title);
        QCOMPARE(b.appName, a.appName);
        QCOMPARE(b.body, a.body);
        QCOMPARE(b.appIcon, a.appIcon);
        QCOMPARE(b.actions, a.actions);
        QCOMPARE(b.hints, a.hints);
        QCOMPARE(b.expireTimeout, a.expireTimeout);
    }

    // The delivery program speaks the user's language with the window's translations.
    void speaksTheUsersLanguage()
    {
        PrivateSession session;
        TOLLO_START_SESSION(session, (PrivateSession::Options { false, false }));
        RecordingNotificationServer server;
        // Offering "actions" lets the program attach its buttons, whose labels carry the
        // translations.
        server.setCapabilities({ u"body"_s, u"sound"_s, u"actions"_s });
        QVERIFY(server.connectTo(session.busAddress()));
        QVERIFY(server.appear());

        QProcess process;
        QProcessEnvironment environment = session.environment();
        // LANGUAGE, LC_ALL and LC_MESSAGES all take precedence over LANG in message lookup, so
        // they are removed to make LANG decide.
        environment.insert(u"LANG"_s, u"de_DE.UTF-8"_s);
        environment.remove(u"LC_ALL"_s);
        environment.remove(u"LC_MESSAGES"_s);
        environment.remove(u"LANGUAGE"_s);
        process.setProcessEnvironment(environment);
        process.start(
            deliverPath(), { u"--deliver"_s, u"6f9619ff-8b86-d011-b42d-00c04fc964ff"_s, u"Tee"_s });
        QVERIFY(process.waitForStarted(5000));
        QTRY_COMPARE_WITH_TIMEOUT(server.received().size(), 1, 30000);
        const QStringList actions = server.received().constFirst().actions;
        // Notification actions come as identifier and label pairs, so four entries are two actions
        // and indices 1 and 3 are the translated labels.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(1), u"Tollo öffnen"_s);
        QCOMPARE(actions.at(3), u"10 Min. schlummern"_s);
        // Dismissed: the program stops waiting and ends.
        QVERIFY(server.close(RecordingNotificationServer::idOf(0), 2));
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
    }

    // Run without a session, since the argument check comes before any bus use: exit code 2 and a
    // usage line on stderr.
    void refusesOtherArguments()
    {
        QProcess process;
        process.start(deliverPath(), { u"--settings"_s });
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().startsWith("usage: tollo-deliver"));
    }
};

// The test runs under a core application only, with no GUI application of its own.
QTEST_GUILESS_MAIN(TestDeliverProgram)
#include "tst_deliverprogram.moc"
