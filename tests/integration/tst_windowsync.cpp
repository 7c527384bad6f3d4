// The window and sync: without an account it loads none of sync's network parts; with one, it
// loads them and its first sync at start brings a phone's task in, against a private CalDAV
// server and Secret Service.
#include "integration/IntegrationSupport.h"
#include "integration/SyncScenario.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>

using namespace IntegrationSupport;
using namespace Qt::StringLiterals;

class TestWindowSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void withAccountTheModuleIsLoadedAndTheWindowSyncs();
    void withoutAccountNoNetworkLibraryIsLoaded();

private:
    /// Starts the window (offscreen) in the session; it is killed at the test's end.
    void startWindow();
    /// What the window has mapped now.
    QString mappedByWindow() const;

    std::unique_ptr<SyncScenario> m_sync;
    std::unique_ptr<QProcess> m_window;
};

void TestWindowSync::initTestCase()
{
    // Keeping the password opens GLib's shared connection to the session bus (libsecret), which
    // raises SIGTERM once that bus goes away at the test's end.
    std::signal(SIGTERM, SIG_IGN);
}

void TestWindowSync::init()
{
    if (const auto why = SyncScenario::unavailableReason()) {
        if (PrivateSession::onCi())
            QFAIL(qPrintable(*why));
        QSKIP(qPrintable(*why));
    }
    m_sync = std::make_unique<SyncScenario>();
}

void TestWindowSync::cleanup()
{
    if (m_window) {
        // SIGTERM is ignored here, and so in every child too.
        m_window->kill();
        m_window->waitForFinished(30000);
        m_window.reset();
    }
    m_sync.reset();
}

void TestWindowSync::startWindow()
{
    m_window = std::make_unique<QProcess>();
    QProcessEnvironment env = m_sync->session.environment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    m_window->setProcessEnvironment(env);
    m_window->setProcessChannelMode(QProcess::ForwardedChannels);
    m_window->start(tolloPath(), {});
    QVERIFY(m_window->waitForStarted(10000));
}

QString TestWindowSync::mappedByWindow() const
{
    QFile maps(u"/proc/%1/maps"_s.arg(m_window->processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}

void TestWindowSync::withAccountTheModuleIsLoadedAndTheWindowSyncs()
{
    if (const auto error = m_sync->start(false, true))
        QFAIL(qPrintable(*error));
    QCOMPARE(m_sync->connectAccount(true), std::nullopt);
    const qint64 due = QDateTime::currentSecsSinceEpoch() + 3600;
    const QString id = m_sync->phoneTask(u"Water the plants"_s, due);

    startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!m_sync->storedReminders().isEmpty()
            && m_sync->storedReminders().constFirst().idText() == id,
        60000);
    QCOMPARE(m_sync->storedReminders().constFirst().text(), u"Water the plants"_s);
    QVERIFY(mappedByWindow().contains(u"tollo-syncnet.so"_s));
}

void TestWindowSync::withoutAccountNoNetworkLibraryIsLoaded()
{
    if (const auto error = m_sync->session.start(PrivateSession::Options { false }))
        QFAIL(qPrintable(*error));
    startWindow();
    // Written right after the sync service has started, after the first frame.
    const QString entry = m_sync->session.environment().value(u"XDG_CONFIG_HOME"_s)
        + u"/autostart/app.tollo.Tollo-resync.desktop"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(entry), 60000);
    QCOMPARE(m_window->state(), QProcess::Running);
    const QString mapped = mappedByWindow();
    QVERIFY(mapped.contains(u"libQt6Gui"_s));
    for (const QString &library :
        { u"tollo-syncnet.so"_s, u"libQt6Network"_s, u"libqt6keychain"_s, u"libsecret"_s })
        QVERIFY2(!mapped.contains(library), qPrintable(library));
}

QTEST_GUILESS_MAIN(TestWindowSync)
#include "tst_windowsync.moc"
