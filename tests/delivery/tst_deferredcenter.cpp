#include "store/ReminderStore.h"
#include "delivery/DeferredNotificationCenter.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

NotificationRequest request(const QString &id)
{
    return { id, u"Title "_s + id, true, 1'800'000'000 };
}

} // namespace

class DeferredCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Calls made before the centre is chosen reach it afterwards, in their order, and their
    // answers come back; later calls go straight through.
    void callsWaitForTheChoiceInOrder()
    {
        DeferredNotificationCenter deferred;
        InMemoryNotificationCenter chosen;
        chosen.setStatus(AuthorizationStatus::Denied);

        QStringList answers;
        deferred.requestAuthorization([&] { answers << u"authorization"_s; });
        deferred.add(request(u"A"_s));
        deferred.add(request(u"B"_s));
        deferred.removePending(u"A"_s);
        deferred.authorizationStatus(
            [&](AuthorizationStatus status) { answers << u"status %1"_s.arg(int(status)); });
        deferred.pendingIdentifiers([&](const QStringList &ids) { answers << ids.join(u','); });
        QTest::qWait(20);
        QVERIFY(answers.isEmpty());
        QCOMPARE(chosen.authorizationRequests(), 0);

        deferred.setTarget(&chosen);
        QCOMPARE(deferred.target(), &chosen);
        QCOMPARE(chosen.authorizationRequests(), 1);
        QCOMPARE(chosen.added().size(), 2);
        QCOMPARE(chosen.removed(), QStringList { u"A"_s });
        QTRY_COMPARE(answers, (QStringList { u"authorization"_s, u"status 1"_s, u"B"_s }));

        deferred.add(request(u"C"_s));
        QCOMPARE(chosen.pending().keys().size(), 2);

        // The choice is made once.
        InMemoryNotificationCenter other;
        deferred.setTarget(&other);
        QCOMPARE(deferred.target(), &chosen);
    }

    // The store's start-up sequence runs through the stand-in as through the centre itself.
    void storeStartsThroughTheStandIn()
    {
        QTemporaryDir dir;
        auto clock = std::make_shared<FakeClock>(800'000'000.0);
        DeferredNotificationCenter deferred;
        {
            ReminderStore writer(clock, dir.filePath(u"reminders.json"_s), &deferred);
            writer.add(u"Tea"_s, clock->now() + 600);
        }
        ReminderStore store(clock, dir.filePath(u"reminders.json"_s), &deferred);
        store.start();
        QTest::qWait(20);
        QVERIFY(store.notificationsAllowed());

        InMemoryNotificationCenter chosen;
        chosen.setStatus(AuthorizationStatus::Denied);
        deferred.setTarget(&chosen);
        QTRY_VERIFY(!store.notificationsAllowed());
        // Tea's first request went to the stand-in and reached the centre; resync adds it again
        // because the centre listed none pending when asked.
        QTRY_COMPARE(chosen.pending().size(), 1);
        QCOMPARE(chosen.pending().cbegin()->title, u"Tea"_s);
    }
};

QTEST_GUILESS_MAIN(DeferredCenterTest)
#include "tst_deferredcenter.moc"
