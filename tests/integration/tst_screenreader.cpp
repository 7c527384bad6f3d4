// Tollo's window as a screen reader meets it: a real X server, the desktop's accessibility bus
// (at-spi2-core's bus launcher in a private session) and a client reading it with libatspi.
#include "integration/IntegrationSupport.h"
#include "integration/PrivateSession.h"
#include "integration/RecordingNotificationServer.h"
#include "store/Reminder.h"
#include "store/ReminderFile.h"
#include "support/ProcessEnd.h"
#include "time/TimePoint.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Qt::StringLiterals;
using IntegrationSupport::tolloPath;

namespace {

const QString kBusLauncher = u"/usr/libexec/at-spi-bus-launcher"_s;
const QString kPython = u"/usr/bin/python3"_s;

// Why this machine cannot run the test, if it cannot.
std::optional<QString> missing()
{
    for (const QString &tool : { u"Xvfb"_s, u"xdotool"_s }) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + u" is not installed"_s;
    }
    if (!QFileInfo(kBusLauncher).isExecutable())
        return u"at-spi2-core is not installed"_s;
    QProcess probe;
    probe.start(kPython,
        { u"-c"_s,
            u"import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi"_s });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return u"python3-gi and gir1.2-atspi-2.0 are not installed"_s;
    return std::nullopt;
}

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void remindersReadCancelledAndWalked();

private:
    bool startXvfb();
    bool startAccessibilityBus();
    QProcessEnvironment environment() const;
    ReminderList stored() const;

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<RecordingNotificationServer> m_server;
    QProcess m_xvfb;
    QProcess m_launcher;
    QProcess m_tollo;
    QString m_display;
};

void TestScreenReader::initTestCase()
{
    QVERIFY2(QFileInfo(tolloPath()).isExecutable(), qPrintable(tolloPath()));
    if (const auto why = missing()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
}

void TestScreenReader::cleanup()
{
    endProcess(m_tollo);
    endProcess(m_launcher);
    m_server.reset();
    m_session.reset();
    endProcess(m_xvfb);
}

bool TestScreenReader::startXvfb()
{
    // Xvfb picks a free display and writes its number to stdout.
    m_xvfb.start(u"Xvfb"_s,
        { u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x900x24"_s, u"-nolisten"_s,
            u"tcp"_s });
    if (!m_xvfb.waitForStarted(5000) || !m_xvfb.waitForReadyRead(20000))
        return false;
    m_display = u":"_s + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    return m_display.size() > 1;
}

bool TestScreenReader::startAccessibilityBus()
{
    // As a desktop with a screen reader on: the launcher starts the accessibility bus and says
    // so on the session bus (org.a11y.Bus, org.a11y.Status.IsEnabled).
    m_launcher.setProcessEnvironment(environment());
    m_launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    m_launcher.start(kBusLauncher, { u"--launch-immediately"_s, u"--a11y=1"_s });
    if (!m_launcher.waitForStarted(5000))
        return false;
    QDBusConnection bus = QDBusConnection::connectToBus(m_session->busAddress(), u"a11y-probe"_s);
    const auto owned = [&bus] {
        const auto reply = bus.interface()->isServiceRegistered(u"org.a11y.Bus"_s);
        return reply.isValid() && reply.value();
    };
    const bool ok = QTest::qWaitFor(owned, 30000);
    QDBusConnection::disconnectFromBus(u"a11y-probe"_s);
    return ok;
}

QProcessEnvironment TestScreenReader::environment() const
{
    QProcessEnvironment env = m_session->environment();
    env.insert(u"DISPLAY"_s, m_display);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"TZ"_s, u"UTC"_s);
    env.insert(u"LANG"_s, u"en_US.UTF-8"_s);
    env.remove(u"LC_ALL"_s);
    return env;
}

ReminderList TestScreenReader::stored() const
{
    const auto loaded = ReminderFile::load(m_session->storePath());
    if (const auto *list = std::get_if<ReminderList>(&loaded))
        return *list;
    return {};
}

void TestScreenReader::remindersReadCancelledAndWalked()
{
    m_session = std::make_unique<PrivateSession>();
    PrivateSession::Options options;
    options.systemd = false;
    if (const auto error = m_session->start(options))
        QFAIL(qPrintable(*error));
    m_server = std::make_unique<RecordingNotificationServer>();
    QVERIFY(m_server->connectTo(m_session->busAddress()));
    QVERIFY(m_server->appear());
    QVERIFY2(startXvfb(), "Xvfb did not start");
    QVERIFY2(startAccessibilityBus(), "the accessibility bus did not start");

    // Days away, so that no countdown's words change while the test reads them.
    const TimePoint now = TimePoints::fromUnixSeconds(QDateTime::currentSecsSinceEpoch());
    const double days3 = 3 * 86400 + 30 * 60;
    ReminderList reminders;
    const QStringList texts { u"Alpha"_s, u"Bravo"_s, u"Charlie"_s, u"Delta"_s };
    for (qsizetype i = 0; i < texts.size(); ++i)
        reminders.append(Reminder(texts.at(i), now + days3 + double(5 + i) * 3600));
    reminders.append(Reminder(u"Old one"_s, now - 3600));
    QVERIFY(m_session->writeStore(reminders));

    QProcessEnvironment tolloEnv = environment();
    tolloEnv.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    m_tollo.setProcessEnvironment(tolloEnv);
    m_tollo.setProcessChannelMode(QProcess::MergedChannels);
    m_tollo.start(tolloPath(), {});
    QVERIFY(m_tollo.waitForStarted(5000));

    QProcess search;
    search.setProcessEnvironment(environment());
    search.start(
        u"xdotool"_s, { u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"^Tollo$"_s });
    QVERIFY(search.waitForFinished(60000));
    const QString window
        = QString::fromUtf8(search.readAllStandardOutput()).split(u'\n').value(0).trimmed();
    QVERIFY2(!window.isEmpty(), "Tollo's window did not appear");

    // The reader checks names by pattern: the day and time are the test clock's.
    const QString when = u"\\w+day, \\w+ \\d+ at \\d+:\\d\\d [AP]M"_s;
    QJsonArray upcoming;
    for (qsizetype i = 0; i < texts.size(); ++i)
        upcoming.append(texts.at(i) + u", "_s + when + u", in 3 days %1 hours"_s.arg(5 + i)
            + (i == 0 ? u", next"_s : QString()));
    const QJsonObject expected {
        { u"upcoming"_s, upcoming },
        { u"upcomingDescription"_s, u"4 reminders"_s },
        // An hour ago is yesterday in the first hour of a day.
        { u"sent"_s, QJsonArray { u"Old one, sent, (today|yesterday) \\d+:\\d\\d [AP]M"_s } },
        { u"cancelIndex"_s, 1 },
        { u"afterCancel"_s, QJsonArray { u"Alpha"_s, u"Charlie"_s, u"Delta"_s } },
        // Tab, then Down, End, Home, Down and Delete.
        { u"walk"_s,
            QJsonArray {
                u"Alpha"_s, u"Charlie"_s, u"Delta"_s, u"Alpha"_s, u"Charlie"_s, u"Delta"_s } },
        { u"afterDelete"_s, QJsonArray { u"Alpha"_s, u"Delta"_s } },
        { u"editedText"_s, u"Alpha moved on"_s },
        { u"afterEdit"_s, QJsonArray { u"Alpha moved on"_s, u"Delta"_s } },
    };

    QProcess reader;
    reader.setProcessEnvironment(environment());
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(kPython,
        { qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/tests/integration/atspi_reader.py"_s,
            window });
    QVERIFY(reader.waitForStarted(5000));
    reader.write(QJsonDocument(expected).toJson());
    reader.closeWriteChannel();
    const bool ended = reader.waitForFinished(240000);
    const QByteArray report = reader.readAll();
    qInfo().noquote() << report;
    QVERIFY2(ended, "the reader did not finish");
    QVERIFY2(reader.exitCode() == 0, report.constData());

    // What the reader did reached the store: Bravo and Charlie are gone, Alpha has its new text
    // under its id and at its time, nothing else changed.
    ReminderList expectedLeft { reminders.at(0), reminders.at(3), reminders.at(4) };
    expectedLeft[0] = Reminder(reminders.at(0).id(), u"Alpha moved on"_s, reminders.at(0).date());
    QTRY_COMPARE_WITH_TIMEOUT(stored(), expectedLeft, 20000);
    QVERIFY2(m_tollo.state() == QProcess::Running, m_tollo.readAll().constData());
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
