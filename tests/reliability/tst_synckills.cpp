#include "integration/PhoneClient.h"
#include "integration/PrivateKeyring.h"
#include "integration/PrivateSession.h"
#include "integration/RadicaleServer.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "support/ProcessEnd.h"
#include "support/TestSeed.h"
#include "sync/CalDavClient.h"
#include "syncnet/KeychainPasswordKeeper.h"
#include "sync/SyncState.h"
#include "sync/TaskMapping.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <csignal>
#include <memory>
#include <variant>

using namespace Qt::StringLiterals;

// The background sync program killed with SIGKILL at random moments of a sync; after the kills,
// one whole sync must leave the store file and the server holding each reminder exactly once:
// nothing lost, nothing doubled. Every reminder's text is unique, so a text seen twice is a
// reminder doubled.
class TestSyncKills : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void killedFirstSyncThenLocalChanges();

private:
    /// Starts `tollo-deliver --sync`, kills it after a random while (or lets it end when
    /// `complete`) and checks what the kill left: a decodable store file without two reminders of
    /// one text, a server without two tasks of one text. The exit code when it ended by itself.
    std::optional<int> runSync(bool complete, int kill = 0);
    QStringList storeTexts();
    QStringList serverTexts();
    void expectEachOnce(const QStringList &texts, const QStringList &expected, const char *where);

    std::unique_ptr<PrivateSession> m_session;
    std::unique_ptr<PrivateKeyring> m_keyring;
    std::unique_ptr<RadicaleServer> m_server;
    std::unique_ptr<PhoneClient> m_phone;
    QUrl m_list;
    QRandomGenerator m_random;
    /// The longest a sync took that was let to end (for the report).
    qint64 m_spanMs = 0;
};

namespace {

QString program()
{
    return qEnvironmentVariable("TOLLO_BINARY_DIR") + u"/src/app/tollo-deliver"_s;
}

QStringList duplicates(QStringList texts)
{
    texts.sort();
    QStringList twice;
    for (qsizetype i = 1; i < texts.size(); ++i) {
        if (texts.at(i) == texts.at(i - 1) && !twice.contains(texts.at(i)))
            twice.append(texts.at(i));
    }
    return twice;
}

} // namespace

void TestSyncKills::initTestCase()
{
    for (const auto &why :
        { RadicaleServer::unavailableReason(), PrivateKeyring::unavailableReason() }) {
        if (why) {
            if (PrivateSession::onCi())
                QFAIL(qPrintable(*why));
            QSKIP(qPrintable(*why));
        }
    }
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
    const quint32 seed = TestSeed::fromEnvironment();
    m_random.seed(seed);

    // A session without a user manager: the sync's timers stay in the killed process, which is
    // not what is checked here, and no manager needs to be shared.
    m_session = std::make_unique<PrivateSession>();
    if (const auto error = m_session->start(PrivateSession::Options { false }))
        QFAIL(qPrintable(*error));
    // This process reads and writes the same state, password and store as the program.
    const QProcessEnvironment env = m_session->environment();
    for (const QString &name : { u"DBUS_SESSION_BUS_ADDRESS"_s, u"XDG_RUNTIME_DIR"_s,
             u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s, u"XDG_CONFIG_HOME"_s, u"HOME"_s })
        qputenv(name.toUtf8().constData(), env.value(name).toUtf8());
    m_keyring = std::make_unique<PrivateKeyring>();
    if (const auto error = m_keyring->start(*m_session))
        QFAIL(qPrintable(*error));
    m_server = std::make_unique<RadicaleServer>();
    if (const auto error = m_server->start())
        QFAIL(qPrintable(*error));
    m_phone
        = std::make_unique<PhoneClient>(m_server->url(), m_server->user(), m_server->password());
    m_list = m_phone->makeList(u"Tollo"_s);
    QVERIFY(!m_list.isEmpty());

    SyncState state(SyncState::defaultPath());
    state.account
        = SyncService::Account { m_server->url(), m_server->user(), { m_list, u"Tollo"_s } };
    QVERIFY(state.save());
    KeychainPasswordKeeper keeper;
    std::optional<PasswordKeeper::Outcome> written;
    keeper.write(SyncState::keychainAccount(m_server->url(), m_server->user()),
        m_server->password(), [&written](PasswordKeeper::Outcome outcome) { written = outcome; });
    QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 30000);
    QCOMPARE(*written, PasswordKeeper::Outcome::Done);
}

void TestSyncKills::cleanupTestCase()
{
    m_phone.reset();
    m_server.reset();
    m_keyring.reset();
    m_session.reset();
}

QStringList TestSyncKills::storeTexts()
{
    auto loaded = ReminderFile::load(m_session->storePath());
    if (const auto *error = std::get_if<ReminderFile::LoadError>(&loaded)) {
        if (*error != ReminderFile::LoadError::Missing)
            return { u"<the store file cannot be read>"_s };
        return {};
    }
    QStringList texts;
    for (const Reminder &reminder : std::get<ReminderList>(loaded))
        texts.append(reminder.text());
    return texts;
}

QStringList TestSyncKills::serverTexts()
{
    const PhoneClient::Reply reply = m_phone->list(m_list);
    if (!reply.ok())
        return { u"<the server's list cannot be read: "_s + reply.error + u'>' };
    QStringList texts;
    for (const QJsonValue &task : reply.json.toArray())
        texts.append(task.toObject().value(u"summary"_s).toString());
    return texts;
}

void TestSyncKills::expectEachOnce(
    const QStringList &texts, const QStringList &expected, const char *where)
{
    const QStringList twice = duplicates(texts);
    QVERIFY2(twice.isEmpty(),
        qPrintable(
            u"%1 holds twice: %2"_s.arg(QLatin1String(where), twice.mid(0, 5).join(u", "_s))));
    QStringList missing;
    for (const QString &text : expected) {
        if (!texts.contains(text))
            missing.append(text);
    }
    QVERIFY2(missing.isEmpty(),
        qPrintable(u"%1 lost %2 of %3: %4"_s.arg(QLatin1String(where))
                       .arg(missing.size())
                       .arg(expected.size())
                       .arg(missing.mid(0, 5).join(u", "_s))));
    QCOMPARE(texts.size(), expected.size());
}

std::optional<int> TestSyncKills::runSync(bool complete, int kill)
{
    QProcess process;
    process.setProcessEnvironment(m_session->environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(program(), { u"--sync"_s });
    if (!process.waitForStarted(10000)) {
        qWarning("the sync did not start: %s", qPrintable(process.errorString()));
        return -1;
    }
    if (complete) {
        // Generous: a sanitizer build on a busy machine is slow.
        process.waitForFinished(300000);
        m_spanMs = std::max(m_spanMs, elapsed.elapsed());
        const bool ended = process.state() == QProcess::NotRunning;
        endProcess(process);
        return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Early kills land in the start-up and the first requests, later ones ever further in; each
    // run gets further than the one before, since what it finished stays finished.
    const qint64 delayMs = qint64(m_random.bounded(quint32(150 + 250 * (kill + 1))));
    process.waitForFinished(int(delayMs));
    if (process.state() == QProcess::NotRunning) {
        if (process.exitStatus() == QProcess::NormalExit)
            return process.exitCode();
        qWarning("the sync ended by signal %d before it was killed", process.exitCode());
        return -1;
    }
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
    return std::nullopt;
}

void TestSyncKills::killedFirstSyncThenLocalChanges()
{
    constexpr int kLocal = 200;
    constexpr int kPhone = 60;
    constexpr int kKills = 12;
    const qint64 hour = QDateTime::currentSecsSinceEpoch() + 3600;

    // Made here and not yet synced.
    ReminderList local;
    QStringList expected;
    for (int i = 0; i < kLocal; ++i) {
        const QString text = u"here %1"_s.arg(i);
        local.append(Reminder(text, TimePoints::fromUnixSeconds(double(hour + 60 * i))));
        expected.append(text);
    }
    QVERIFY(m_session->writeStore(local));
    // Made on the phone, with the phone's kind of UID.
    for (int i = 0; i < kPhone; ++i) {
        const QString text = u"phone %1"_s.arg(i);
        const PhoneClient::Reply made = m_phone->put(m_list, u"2026%1-phone@example.org"_s.arg(i),
            text, { u"--due"_s, QString::number(hour + 7 * 60 * i) });
        QVERIFY2(made.ok(), qPrintable(made.error));
        expected.append(text);
    }

    // The first sync, killed again and again, then let to end.
    int endedByItself = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const auto code = runSync(false, kill);
        if (code) {
            QCOMPARE(*code, 0);
            ++endedByItself;
        }
        QCOMPARE(duplicates(storeTexts()), QStringList());
        QCOMPARE(duplicates(serverTexts()), QStringList());
    }
    QCOMPARE(runSync(true), std::optional(0));
    expectEachOnce(storeTexts(), expected, "the store");
    expectEachOnce(serverTexts(), expected, "the server");

    // Local changes: texts changed (same id), reminders deleted, new ones made.
    auto loaded = ReminderFile::load(m_session->storePath());
    QVERIFY(std::holds_alternative<ReminderList>(loaded));
    ReminderList changed;
    expected.clear();
    int index = 0;
    for (const Reminder &reminder : std::get<ReminderList>(loaded)) {
        const int kind = index++ % 4;
        if (kind == 0)
            continue; // deleted here
        if (kind == 1) {
            const Reminder edited(
                reminder.id(), reminder.text() + u" edited"_s, reminder.date() + 120);
            changed.append(edited);
            expected.append(edited.text());
        } else {
            changed.append(reminder);
            expected.append(reminder.text());
        }
    }
    for (int i = 0; i < 40; ++i) {
        const QString text = u"new %1"_s.arg(i);
        changed.append(Reminder(text, TimePoints::fromUnixSeconds(double(hour + 30 * i + 11))));
        expected.append(text);
    }
    QVERIFY(m_session->writeStore(changed));

    for (int kill = 0; kill < kKills; ++kill) {
        const auto code = runSync(false, kill);
        if (code) {
            QCOMPARE(*code, 0);
            ++endedByItself;
        }
        QCOMPARE(duplicates(storeTexts()), QStringList());
        QCOMPARE(duplicates(serverTexts()), QStringList());
    }
    QCOMPARE(runSync(true), std::optional(0));
    expectEachOnce(storeTexts(), expected, "the store");
    expectEachOnce(serverTexts(), expected, "the server");
    qInfo("%d runs, %d killed, %d ended before their kill; the last whole sync took up to %lld ms",
        2 * kKills, 2 * kKills - endedByItself, endedByItself, m_spanMs);
}

QTEST_GUILESS_MAIN(TestSyncKills)
#include "tst_synckills.moc"
