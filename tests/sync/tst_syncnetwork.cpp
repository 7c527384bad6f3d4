// Where the network module is missing, sync says so instead of failing silently or crashing;
// and the one loopback check that decides where plain HTTP may go.
#include "sync/DeferredPasswordKeeper.h"
#include "sync/LoopbackHost.h"
#include "sync/SyncNetwork.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestSyncNetwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without the network module the client is still built; discover answers asynchronously with
    // Unavailable and a detail naming the module file, and password reads fall back to a deferred
    // keeper.
    void missingModuleAnswersUnavailable()
    {
        // No module beside this test program, and none handed in.
        QVERIFY(!SyncNetwork::loaded());
        auto client = SyncNetwork::makeClient(
            QUrl(u"https://dav.example.org/"_s), u"ada"_s, u"secret"_s, {});
        QVERIFY(client);
        std::optional<CalDavClient::Result> answer;
        client->discover([&answer](CalDavClient::Result result, QList<SyncService::TaskList>) {
            answer = result;
        });
        QVERIFY(!answer); // asynchronous, as every client
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->error, CalDavClient::Error::Unavailable);
        QVERIFY2(answer->detail.contains(u"tollo-syncnet.so"_s), qPrintable(answer->detail));
        // SyncNetwork::failure must give the same text the client reported, so each place shows
        // one message.
        QCOMPARE(SyncNetwork::failure(), answer->detail);
        // No keeper is made without the module, which is why a DeferredPasswordKeeper is built
        // directly below.
        QVERIFY(!SyncNetwork::makeKeeper());

        DeferredPasswordKeeper keeper;
        std::optional<PasswordKeeper::Outcome> outcome;
        keeper.read(u"ada@dav.example.org"_s,
            [&outcome](PasswordKeeper::Outcome read, std::optional<QString> password) {
                // The deferred keeper yields only an outcome, never a password.
                QVERIFY(!password);
                outcome = read;
            });
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(*outcome, PasswordKeeper::Outcome::NoSecretService);
    }

    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("localhost") << u"http://localhost:5232/"_s << true;
        QTest::newRow("LOCALHOST.") << u"http://LOCALHOST.:5232/"_s << true;
        QTest::newRow("127.0.0.1") << u"http://127.0.0.1/"_s << true;
        QTest::newRow("127.255.3.4") << u"http://127.255.3.4/"_s << true;
        QTest::newRow("::1") << u"http://[::1]:5232/"_s << true;
        QTest::newRow("::1 spelled out") << u"http://[0:0:0:0:0:0:0:1]/"_s << true;
        QTest::newRow("mapped 127.0.0.1") << u"http://[::ffff:127.0.0.1]/"_s << true;
        QTest::newRow("128.0.0.1") << u"http://128.0.0.1/"_s << false;
        QTest::newRow("10.0.0.1") << u"http://10.0.0.1/"_s << false;
        QTest::newRow("::2") << u"http://[::2]/"_s << false;
        QTest::newRow("a name") << u"http://dav.example.org/"_s << false;
        // A loopback-looking label at the start of a longer name is a name, not loopback.
        QTest::newRow("127 as a label") << u"http://127.0.0.1.example.org/"_s << false;
        QTest::newRow("localhost as a label") << u"http://localhost.example.org/"_s << false;
        QTest::newRow("mapped other") << u"http://[::ffff:10.0.0.1]/"_s << false;
    }

    void loopbackHosts()
    {
        QFETCH(QString, url);
        QFETCH(bool, loopback);
        const QUrl parsed(url);
        // The URL must parse first, so a wrong answer below comes from isLoopbackHost and not from
        // a bad URL.
        QVERIFY2(parsed.isValid(), qPrintable(parsed.errorString()));
        // Only the host is checked; scheme and port take no part.
        QCOMPARE(isLoopbackHost(parsed.host()), loopback);
    }
};

QTEST_GUILESS_MAIN(TestSyncNetwork)
#include "tst_syncnetwork.moc"
