// A reminder whose request the system refused is told once in the window, in the permission
// notice's place, and the notice goes once it is scheduled again.
#include "support/StoreFixture.h"
#include "app/MainWindow.h"
#include "views/ContentView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class SchedulingNoticeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedRequestIsToldInTheNoticesPlace();
};

void SchedulingNoticeTest::refusedRequestIsToldInTheNoticesPlace()
{
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC)));
    f.center.setSynchronous(true);
    f.store->add(u"first"_s, StoreFixture::at(QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC)));
    f.store->add(u"second"_s, StoreFixture::at(QDateTime(QDate(2026, 12, 16), QTime(11, 0), Qt::UTC)));
    const ReminderList reminders = f.store->reminders();
    MainWindow window(*f.store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto notice = [&window] {
        return window.findChild<QWidget *>(u"permissionNotice"_s);
    };
    QVERIFY(!notice() || !notice()->isVisible());

    // Two refusals, one of them twice: one notice, and no way to the settings (nothing there
    // would help).
    Q_EMIT f.center.requestRefused(reminders.at(0).idText());
    Q_EMIT f.center.requestRefused(reminders.at(1).idText());
    Q_EMIT f.center.requestRefused(reminders.at(0).idText());
    QCOMPARE(f.store->unscheduled(),
        (QSet<QString> { reminders.at(0).idText(), reminders.at(1).idText() }));
    QTRY_VERIFY(notice() && notice()->isVisible());
    QCOMPARE(window.findChildren<QWidget *>(u"permissionNotice"_s).size(), 1);
    const auto *message = notice()->findChild<QLabel *>(u"permissionMessage"_s);
    QVERIFY(message);
    QVERIFY2(message->text().contains(u"could not be scheduled"_s), qPrintable(message->text()));
    QVERIFY(!notice()->findChild<QAbstractButton *>(u"permissionSettings"_s)->isVisible());

    // A refusal for a reminder no longer held is nothing to tell.
    Q_EMIT f.center.requestRefused(u"00000000-0000-4000-8000-000000000099"_s);
    QCOMPARE(f.store->unscheduled().size(), 2);

    // The next registration asks again; accepted, the notice goes.
    bool refilled = false;
    f.store->refill([&refilled] { refilled = true; });
    QTRY_VERIFY(refilled);
    QVERIFY(f.store->unscheduled().isEmpty());
    QTRY_VERIFY(!notice()->isVisible());
}

QTEST_MAIN(SchedulingNoticeTest)
#include "tst_schedulingnotice.moc"
