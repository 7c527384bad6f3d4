// Tollo's window as a screen reader meets it: a real X server, the desktop's accessibility bus
// (at-spi2-core's bus launcher in a private session) and a client reading it with libatspi.
#include "integration/IntegrationSupport.h"
#include "integration/OrcaSpeech.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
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
    void orcaSaysEachStep();

private:
    /// Starts the session, the notification server, Xvfb, the accessibility bus and Tollo with
    /// `reminders` stored; answers Tollo's window for xdotool, or nothing (the test failed).
    QString startTollo(const ReminderList &reminders);
    void key(const QString &keys);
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

QString TestScreenReader::startTollo(const ReminderList &reminders)
{
    m_session = std::make_unique<PrivateSession>();
    PrivateSession::Options options;
    options.systemd = false;
    if (const auto error = m_session->start(options)) {
        qWarning().noquote() << *error;
        return {};
    }
    m_server = std::make_unique<RecordingNotificationServer>();
    if (!m_server->connectTo(m_session->busAddress()) || !m_server->appear())
        return {};
    if (!startXvfb()) {
        qWarning("Xvfb did not start");
        return {};
    }
    if (!startAccessibilityBus()) {
        qWarning("the accessibility bus did not start");
        return {};
    }
    if (!m_session->writeStore(reminders))
        return {};

    QProcessEnvironment tolloEnv = environment();
    tolloEnv.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    m_tollo.setProcessEnvironment(tolloEnv);
    m_tollo.setProcessChannelMode(QProcess::MergedChannels);
    m_tollo.start(tolloPath(), {});
    if (!m_tollo.waitForStarted(5000))
        return {};

    QProcess search;
    search.setProcessEnvironment(environment());
    search.start(
        u"xdotool"_s, { u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"^Tollo$"_s });
    if (!search.waitForFinished(60000))
        return {};
    return QString::fromUtf8(search.readAllStandardOutput()).split(u'\n').value(0).trimmed();
}

void TestScreenReader::key(const QString &keys)
{
    // Through XTest to the window with the input focus, as a keyboard would.
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment());
    xdotool.start(u"xdotool"_s, QStringList { u"key"_s } + keys.split(u' '));
    QVERIFY(xdotool.waitForFinished(30000));
    QCOMPARE(xdotool.exitCode(), 0);
}

void TestScreenReader::remindersReadCancelledAndWalked()
{
    // Days away, so that no countdown's words change while the test reads them.
    const TimePoint now = TimePoints::fromUnixSeconds(QDateTime::currentSecsSinceEpoch());
    const double days3 = 3 * 86400 + 30 * 60;
    ReminderList reminders;
    const QStringList texts { u"Alpha"_s, u"Bravo"_s, u"Charlie"_s, u"Delta"_s };
    for (qsizetype i = 0; i < texts.size(); ++i)
        reminders.append(Reminder(texts.at(i), now + days3 + double(5 + i) * 3600));
    reminders.append(Reminder(u"Old one"_s, now - 3600));
    const QString window = startTollo(reminders);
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

void TestScreenReader::orcaSaysEachStep()
{
    if (const auto why = OrcaSpeech::unavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    const TimePoint now = TimePoints::fromUnixSeconds(QDateTime::currentSecsSinceEpoch());
    const double days3 = 3 * 86400 + 30 * 60;
    ReminderList reminders;
    const QStringList texts { u"Alpha"_s, u"Bravo"_s, u"Charlie"_s };
    for (qsizetype i = 0; i < texts.size(); ++i)
        reminders.append(Reminder(texts.at(i), now + days3 + double(5 + i) * 3600));
    reminders.append(Reminder(u"Old one"_s, now - 3600));
    const QString window = startTollo(reminders);
    QVERIFY2(!window.isEmpty(), "Tollo's window did not appear");

    // No window manager here: the test gives the window the input focus itself.
    const auto xdotool = [this](const QStringList &arguments) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(u"xdotool"_s, arguments);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    };
    QVERIFY(xdotool({ u"windowfocus"_s, u"--sync"_s, window }));
    // Waits until `condition` holds over Tollo's accessible tree, read with libatspi.
    const auto atspiWait = [this](const QString &condition) {
        QProcess python;
        python.setProcessEnvironment(environment());
        python.start(kPython,
            { u"-c"_s,
                QStringLiteral(R"(
import sys, time, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
def walk(node):
    if node is None: return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i))
def tollo():
    return next(a for a in walk(Atspi.get_desktop(0)) if a.get_name() == "tollo")
def text_of(name):
    field = next(n for n in walk(tollo()) if n.get_role() == Atspi.Role.TEXT and n.get_name() == name)
    return field.get_text(0, -1)
def window_active():
    window = tollo().get_child_at_index(0)
    return window.get_state_set().contains(Atspi.StateType.ACTIVE)
deadline = time.monotonic() + 30
while time.monotonic() < deadline:
    try:
        if %1: sys.exit(0)
    except (StopIteration, gi.repository.GLib.GError):
        pass
    time.sleep(0.05)
sys.exit(1))")
                    .arg(condition) });
        return python.waitForFinished(60000) && python.exitCode() == 0;
    };

    QTemporaryDir orcaFolder;
    OrcaSpeech orca;
    if (const auto why = orca.takeTurn()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    // What Orca said at each step, in order; printed as the table of the README.
    QList<std::pair<QString, QStringList>> heard;
    const auto step
        = [&](const QString &name, const std::function<void()> &act, const QString &until) {
              const qsizetype from = orca.mark();
              act();
              const bool said = orca.waitFor(QRegularExpression(until), from, 20000);
              heard.append({ name, orca.since(from) });
              return said;
          };
    const auto keys = [&](const QString &names) {
        return [&, names] { QVERIFY(xdotool(QStringList { u"key"_s } + names.split(u' '))); };
    };
    const auto print = [&] {
        for (const auto &[name, said] : std::as_const(heard))
            qInfo().noquote() << name << "|" << said.join(u" / "_s);
    };
    auto printOnFailure = qScopeGuard(print);

    // Orca starts on the window as it is, the text field focused.
    QVERIFY(step(
        u"Orca starts"_s,
        [&] { QVERIFY2(orca.start(environment(), orcaFolder.path()), "Orca did not start"); },
        u"^Reminder text"_s));
    // Tab through the time field's parts, the repeat and the alerts buttons into the list: Keep is
    // off while the text is empty.
    QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^Reminder time"_s));
    for (int part = 1; part < 6; ++part)
        QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^\\d+$|^[AP]M$"_s));
    QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^Repeat: Never"_s));
    QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^Alerts ahead: none"_s));
    const QString when = u", \\w+day, \\w+ \\d+ at \\d+:\\d\\d [AP]M, in 3 days \\d hours"_s;
    QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^Alpha"_s + when + u", next\\.$"_s));
    QVERIFY(step(u"Down"_s, keys(u"Down"_s), u"^Bravo"_s + when));
    QVERIFY(step(u"Down"_s, keys(u"Down"_s), u"^Charlie"_s + when));
    QVERIFY(step(u"Up"_s, keys(u"Up"_s), u"^Bravo"_s + when));
    QVERIFY(step(u"Delete"_s, keys(u"Delete"_s), u"Cancelled: Bravo"_s));
    QVERIFY(step(u"Tab"_s, keys(u"Tab"_s), u"^Old one, sent, "_s));
    QVERIFY(step(u"Shift+Tab"_s, keys(u"shift+Tab"_s), u"^Charlie"_s + when));
    QVERIFY(step(u"Shift+Tab, three times"_s, keys(u"shift+Tab shift+Tab shift+Tab"_s),
        u"^Reminder time"_s));
    // Back through the time field's parts to the text field, one key at a time.
    for (int part = 5; part > 0; --part)
        QVERIFY(step(u"Shift+Tab"_s, keys(u"shift+Tab"_s), u"^\\d+$|^[AP]M$"_s));
    QVERIFY(step(u"Shift+Tab"_s, keys(u"shift+Tab"_s), u"^Reminder text"_s));
    // Qt's bridge holds each key until the accessibility registry has seen it, but not the
    // shortcut: Ctrl+Return waits until the field holds the whole text.
    const qsizetype typed = orca.mark();
    keys(u"Z u l u"_s)();
    QVERIFY(atspiWait(u"text_of('Reminder text') == 'Zulu'"_s));
    heard.append({ u"type Zulu"_s, orca.since(typed) });
    QVERIFY(step(u"Alt+3, Ctrl+Return"_s, keys(u"alt+3 ctrl+Return"_s), u"Kept: Zulu, today"_s));
    // The notification server leaves: Tollo looks again when its window is active again.
    QVERIFY(m_server->vanish());
    QProcess xwininfo;
    xwininfo.setProcessEnvironment(environment());
    xwininfo.start(u"xwininfo"_s, { u"-root"_s });
    QVERIFY(xwininfo.waitForFinished(30000));
    const QString root = QRegularExpression(u"Window id: (0x[0-9a-f]+)"_s)
                             .match(QString::fromUtf8(xwininfo.readAllStandardOutput()))
                             .captured(1);
    QVERIFY(!root.isEmpty());
    QVERIFY(step(
        u"the notice appears"_s,
        [&] {
            QVERIFY(xdotool({ u"windowfocus"_s, u"--sync"_s, root }));
            QVERIFY(atspiWait(u"not window_active()"_s));
            QVERIFY(xdotool({ u"windowfocus"_s, u"--sync"_s, window }));
        },
        u"Notifications are off"_s));
    printOnFailure.dismiss();
    print();

    // Each reminder is read once per arrival of the focus, and the list's name and count with
    // the first.
    const auto count = [&](qsizetype at, const QString &pattern) {
        const QRegularExpression re(pattern);
        const QStringList &said = heard.at(at).second;
        return std::count_if(
            said.cbegin(), said.cend(), [&](const QString &u) { return re.match(u).hasMatch(); });
    };
    const qsizetype intoList = 9;
    QCOMPARE(heard.at(intoList).first, u"Tab"_s);
    QVERIFY(heard.at(intoList).second.contains(u"Upcoming."_s));
    QVERIFY(heard.at(intoList).second.contains(u"List with 3 items."_s));
    const QStringList items { u"^Alpha"_s, u"^Bravo"_s, u"^Charlie"_s, u"^Bravo"_s };
    for (qsizetype i = 0; i < items.size(); ++i) {
        for (const QString &other : { u"^Alpha"_s, u"^Bravo"_s, u"^Charlie"_s })
            QCOMPARE(count(intoList + i, other), other == items.at(i) ? 1 : 0);
    }
    // The announcements arrive, each once: the cancel, the keep and the notice.
    const auto total = [&](const QString &pattern) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < heard.size(); ++i)
            n += count(i, pattern);
        return n;
    };
    QCOMPARE(total(u"Cancelled: Bravo"_s), 1);
    QCOMPARE(total(u"^Old one, sent"_s), 1);
    QCOMPARE(total(u"Kept: Zulu"_s), 1);
    QCOMPARE(total(u"Notifications are off"_s), 1);
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
