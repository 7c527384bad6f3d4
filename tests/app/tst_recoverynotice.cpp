// A store file the window could not read is told once, in the permission notice's place: where
// it was kept and how many reminders came back, until the user dismisses it; the next start has
// nothing to tell.
#include "app/MainWindow.h"
#include "app/PluralTranslator.h"
#include "store/ReminderWriter.h"
#include "support/StoreFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class RecoveryNoticeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void toldOnceInTheNoticesPlace_data();
    void toldOnceInTheNoticesPlace();
};

namespace {

const TimePoint kStart = StoreFixture::at(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC));

// `good` upcoming reminders and, among them, one the reader cannot take.
QByteArray fileWithOneBadEntry(int good)
{
    QList<QByteArray> entries;
    for (int i = 1; i <= good; ++i) {
        const Reminder reminder(u"r%1"_s.arg(i), kStart + 60.0 * i);
        entries.append(ReminderWriter::encode({ reminder })->sliced(1).chopped(1));
    }
    entries.insert(good / 2, R"({"text":"bad date","date":"tomorrow"})");
    return '[' + entries.join(',') + ']';
}

QWidget *visibleNotice(const MainWindow &window)
{
    auto *notice = window.findChild<QWidget *>(u"permissionNotice"_s);
    return notice && notice->isVisible() ? notice : nullptr;
}

} // namespace

void RecoveryNoticeTest::initTestCase()
{
    QVERIFY(PluralTranslator::install(*qApp));
}

void RecoveryNoticeTest::toldOnceInTheNoticesPlace_data()
{
    QTest::addColumn<int>("good");
    QTest::addColumn<QString>("told");

    QTest::newRow("eleven") << 11 << u"and 11 reminders in it were brought back."_s;
    QTest::newRow("one") << 1 << u"and 1 reminder in it was brought back."_s;
    QTest::newRow("none") << 0 << u"but no reminder in it could be brought back."_s;
}

void RecoveryNoticeTest::toldOnceInTheNoticesPlace()
{
    QFETCH(int, good);
    QFETCH(QString, told);
    StoreFixture f(kStart, StoreFixture::Mode::Store);
    f.center.setSynchronous(true);
    // Notifications off as well: that notice waits for this one.
    f.center.setStatus(AuthorizationStatus::Denied);
    f.writeFile(fileWithOneBadEntry(good));
    f.store = f.makeStore(ReminderStore::OnUnreadable::Recover);
    f.store->start();
    QCOMPARE(f.store->reminders().size(), good);
    const QStringList kept = QDir(f.folder).entryList({ u"reminders.json.unreadable-*"_s });
    QCOMPARE(kept.size(), 1);

    MainWindow window(*f.store);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(visibleNotice(window));
    QCOMPARE(window.findChildren<QWidget *>(u"permissionNotice"_s).size(), 1);
    const auto *message = window.findChild<QLabel *>(u"permissionMessage"_s);
    QVERIFY(message);
    QVERIFY2(
        message->text().startsWith(u"Tollo could not read its reminders file. It was moved to "_s),
        qPrintable(message->text()));
    QVERIFY2(message->text().contains(kept.first()), qPrintable(message->text()));
    QVERIFY2(message->text().endsWith(told), qPrintable(message->text()));
    auto *dismiss = window.findChild<QAbstractButton *>(u"permissionDismiss"_s);
    QVERIFY(dismiss && dismiss->isVisible());
    QVERIFY(!window.findChild<QWidget *>(u"permissionSettings"_s)->isVisible());

    // Dismissed from the keyboard: the notice of notifications being off takes its place, and
    // the focus goes on to the composer.
    dismiss->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(dismiss->hasFocus());
    QTest::keyClick(dismiss, Qt::Key_Space);
    QVERIFY(!f.store->recovery());
    QTRY_VERIFY(!dismiss->isVisible());
    QVERIFY2(message->text().contains(u"Notifications are off"_s), qPrintable(message->text()));
    QVERIFY(window.findChild<QWidget *>(u"permissionSettings"_s)->isVisible());
    QVERIFY(visibleNotice(window));
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), u"composerField"_s);

    // The next start reads the saved list and tells nothing.
    f.center.setStatus(AuthorizationStatus::Authorized);
    auto next = f.makeStore(ReminderStore::OnUnreadable::Recover);
    next->start();
    QCOMPARE(next->reminders(), f.store->reminders());
    MainWindow nextWindow(*next);
    nextWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nextWindow));
    QVERIFY(!visibleNotice(nextWindow));
    QCOMPARE(QDir(f.folder).entryList({ u"reminders.json.unreadable-*"_s }), kept);
}

QTEST_MAIN(RecoveryNoticeTest)
#include "tst_recoverynotice.moc"
