#include "integration/PrivateKeyring.h"
#include "integration/PrivateSession.h"
#include "integration/SessionTestMacros.h"
#include "syncnet/KeychainPasswordKeeper.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>

namespace {

using Outcome = PasswordKeeper::Outcome;

struct ReadAnswer
{
    Outcome outcome;
    std::optional<QString> password;
};

constexpr int kAnswerMs = 20000;
// Stands for "no answer within kAnswerMs"; never an outcome the keeper gives.
constexpr auto kUnanswered = Outcome(-1);

} // namespace

// The keeper against a real Secret Service on a private bus, and against none. Everything runs
// on one bus in one process: libsecret binds to the session bus named in the environment at its
// first call, so the bus is set up before any keeper runs.
class TestPasswordKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void withoutSecretServiceNothingIsKept();
    void keepsReadsReplacesAndRemoves();
    void accountsAreSeparate();
    void aKeyringThatGoesAwayIsNoSecretService();

private:
    Outcome write(const QString &account, const QString &password);
    ReadAnswer read(const QString &account);
    Outcome remove(const QString &account);
    // Whether `text` appears in the clear in any file of the session.
    bool inAnyFile(const QByteArray &text) const;

    PrivateSession m_session;
    PrivateKeyring m_keyring;
    KeychainPasswordKeeper m_keeper;
};

void TestPasswordKeeper::initTestCase()
{
    if (const auto why = PrivateKeyring::unavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    PrivateSession::Options options;
    options.systemd = false;
    TOLLO_START_SESSION(m_session, options);
    const QProcessEnvironment env = m_session.environment();
    for (const char *name : { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME",
             "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
        qputenv(name, env.value(QString::fromLatin1(name)).toUtf8());
    // The keychain picks its backend by desktop; with none named it uses the Secret Service.
    for (const char *name :
        { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION" })
        qunsetenv(name);
}

void TestPasswordKeeper::cleanupTestCase()
{
    m_keyring.stop();
    m_session.stop();
}

// Each answer lands in shared state, so one that comes after its wait gave up harms nothing.
// A missing answer fails the test where it is compared (as the `Unanswered` outcome).
Outcome TestPasswordKeeper::write(const QString &account, const QString &password)
{
    auto answer = std::make_shared<std::optional<Outcome>>();
    m_keeper.write(account, password, [answer](Outcome outcome) { *answer = outcome; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, kAnswerMs))
        return kUnanswered;
    return **answer;
}

ReadAnswer TestPasswordKeeper::read(const QString &account)
{
    auto answer = std::make_shared<std::optional<ReadAnswer>>();
    m_keeper.read(account, [answer](Outcome outcome, std::optional<QString> password) {
        *answer = ReadAnswer { outcome, std::move(password) };
    });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, kAnswerMs))
        return { kUnanswered, std::nullopt };
    return **answer;
}

Outcome TestPasswordKeeper::remove(const QString &account)
{
    auto answer = std::make_shared<std::optional<Outcome>>();
    m_keeper.remove(account, [answer](Outcome outcome) { *answer = outcome; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, kAnswerMs))
        return kUnanswered;
    return **answer;
}

bool TestPasswordKeeper::inAnyFile(const QByteArray &text) const
{
    QDirIterator files(m_session.runtimeDir(), QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

void TestPasswordKeeper::withoutSecretServiceNothingIsKept()
{
    const QString account = QStringLiteral("https://dav.example.org/ anna");
    QCOMPARE(write(account, QStringLiteral("no-keyring-secret")), Outcome::NoSecretService);
    const ReadAnswer answer = read(account);
    QCOMPARE(answer.outcome, Outcome::NoSecretService);
    QVERIFY(!answer.password.has_value());
    QCOMPARE(remove(account), Outcome::NoSecretService);
    // No plain-text fallback anywhere in the session's folders.
    QVERIFY(!inAnyFile("no-keyring-secret"));
}

void TestPasswordKeeper::keepsReadsReplacesAndRemoves()
{
    const std::optional<QString> error = m_keyring.start(m_session);
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    const QString account = QStringLiteral("https://dav.example.org/ anna");
    QCOMPARE(read(account).outcome, Outcome::NotFound);

    // Spaces, quotes and non-ASCII text come back exactly.
    const QString first = QStringLiteral("pässwörd \"1\" ✓");
    QCOMPARE(write(account, first), Outcome::Done);
    ReadAnswer answer = read(account);
    QCOMPARE(answer.outcome, Outcome::Done);
    QCOMPARE(answer.password, std::optional<QString>(first));

    const QString second = QStringLiteral("second-secret");
    QCOMPARE(write(account, second), Outcome::Done);
    QCOMPARE(read(account).password, std::optional<QString>(second));
    // The keyring file holds it encrypted, never in the clear.
    QVERIFY(!inAnyFile(second.toUtf8()));

    QCOMPARE(remove(account), Outcome::Done);
    answer = read(account);
    QCOMPARE(answer.outcome, Outcome::NotFound);
    QVERIFY(!answer.password.has_value());
}

void TestPasswordKeeper::accountsAreSeparate()
{
    const QString anna = QStringLiteral("https://dav.example.org/ anna");
    const QString ben = QStringLiteral("https://dav.example.org/ ben");
    QCOMPARE(write(anna, QStringLiteral("annas")), Outcome::Done);
    QCOMPARE(write(ben, QStringLiteral("bens")), Outcome::Done);
    QCOMPARE(read(anna).password, std::optional<QString>(QStringLiteral("annas")));
    QCOMPARE(remove(ben), Outcome::Done);
    QCOMPARE(read(ben).outcome, Outcome::NotFound);
    QCOMPARE(read(anna).password, std::optional<QString>(QStringLiteral("annas")));
}

void TestPasswordKeeper::aKeyringThatGoesAwayIsNoSecretService()
{
    const QString account = QStringLiteral("https://dav.example.org/ anna");
    QCOMPARE(read(account).outcome, Outcome::Done);
    m_keyring.stop();
    QCOMPARE(read(account).outcome, Outcome::NoSecretService);
    QCOMPARE(write(account, QStringLiteral("after-the-keyring")), Outcome::NoSecretService);
    QVERIFY(!inAnyFile("after-the-keyring"));
}

QTEST_GUILESS_MAIN(TestPasswordKeeper)
#include "tst_passwordkeeper.moc"
