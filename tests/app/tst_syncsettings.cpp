// The settings window's sync section and the main window's sync line, against a fake sync
// service: what each state shows, what each action forwards, and the keyboard's way through.
#include "app/AppearanceSetting.h"
#include "app/FakeSyncService.h"
#include "app/MainWindow.h"
#include "app/PluralTranslator.h"
#include "app/SettingsView.h"
#include "app/SettingsWindow.h"
#include "app/SyncNotice.h"
#include "app/SyncSection.h"
#include "app/SyncStatusText.h"
#include "app/TolloApp.h"
#include "support/StoreFixture.h"
#include "views/AccessibleEvents.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/TopBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// One recorded accessibility event: its kind and the object it came from.
struct Heard
{
    QAccessible::Event type;
    QObject *object;
};
// File-level storage, because listen is a plain function handed to AccessibleEvents::observe.
// Tests clear it before the step whose announcements they check.
QList<Heard> heard;

// Registered once in initTestCase. It records every event, not only alerts.
void listen(QAccessibleEvent *event)
{
    heard.append({ event->type(), event->object() });
}

// True only for an Alert whose source is exactly `object`. Alerts from other widgets and other
// event kinds do not count.
bool alerted(QObject *object)
{
    return std::any_of(heard.cbegin(), heard.cend(),
        [object](const Heard &h) { return h.type == QAccessible::Alert && h.object == object; });
}

// The fixed instant that every fake clock and every status offset is measured from, so text about
// elapsed time is stable.
const TimePoint kNow = utc(2026, 12, 17, 12, 0, 0);

// A status with only its kind set. Times, cause and counts keep their defaults unless a test
// assigns them.
SyncStatus statusOf(SyncStatus::Kind kind)
{
    SyncStatus status;
    status.kind = kind;
    return status;
}

// Server, user and chosen list. connectedStates expects its account line "<user> at <host>" and
// "List: Tasks" to come from these values.
SyncService::Account anAccount()
{
    return { QUrl(u"https://dav.example.org/dav/"_s), u"anna"_s,
        { QUrl(u"https://dav.example.org/dav/anna/tasks/"_s), u"Tasks"_s } };
}

// Types `text` as key presses carrying it, one character each: QTest::keyClicks() takes only
// Latin-1 keys.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as event text makes QLineEdit insert the text itself, so
        // characters outside Latin-1 arrive intact.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // Empty when the widget has no accessible interface, which makes the name checks fail instead
    // of crashing.
    return face ? face->text(QAccessible::Name) : QString();
}

// The ways assistive technology (voice control, form fillers) sets a field's text. Each ends in
// QLineEdit::setText(), with no key and no textEdited().
enum class TextEntry { Value, Replace, Insert };

void enterText(QWidget *field, TextEntry how, const QString &text)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(field);
    QVERIFY(face && face->textInterface() && face->editableTextInterface());
    // The length is read before any edit, so Replace and Delete cover the whole current text.
    const int length = face->textInterface()->characterCount();
    switch (how) {
    case TextEntry::Value:
        face->setText(QAccessible::Value, text);
        break;
    case TextEntry::Replace:
        face->editableTextInterface()->replaceText(0, length, text);
        break;
    case TextEntry::Insert:
        // Two edits, so the field passes through empty before it takes the new text.
        face->editableTextInterface()->deleteText(0, length);
        face->editableTextInterface()->insertText(0, text);
        break;
    }
}

// Presses a button through its accessible action, as a screen reader or voice control does.
void pressAccessibly(QWidget *button)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face && face->actionInterface());
    // A press is meaningful only on an enabled button, as it would be for a user.
    QVERIFY(!face->state().disabled);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The item named `name` in a combo box's list, as assistive technology finds it.
QAccessibleInterface *accessibleItem(QWidget *combo, const QString &name)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(combo);
    // The combo box's first accessible child is taken as its list. Items are then matched by
    // accessible name, and nullptr means none matched.
    QAccessibleInterface *list = face && face->childCount() > 0 ? face->child(0) : nullptr;
    for (int i = 0; list && i < list->childCount(); ++i) {
        if (list->child(i)->text(QAccessible::Name) == name)
            return list->child(i);
    }
    return nullptr;
}

} // namespace

// Each test builds its own windows over the fake service, fake clock and temporary directory that
// init() renews.
class SyncSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Installs the plural translator that turns counts into "1 min" or "2 min", and subscribes to
    // accessibility events once.
    void initTestCase();
    // Runs before every test function and every data row, so no recorded event, clock or service
    // call carries over.
    void init();

    void statusLine_data();
    void statusLine();
    void statusLineMovesOnLive();
    void statusLineInPlainWords_data();
    void statusLineInPlainWords();

    void connectForwardsExactlyTheTypedValues_data();
    void connectForwardsExactlyTheTypedValues();
    void connectWaitsForAnAddressAndName();
    void plainHttpAsksFirst();
    void discoveryFailureIsShownAndAnnounced();
    void eachFailureSaysWhy_data();
    void eachFailureSaysWhy();
    void anAttemptCanBeStopped_data();
    void anAttemptCanBeStopped();
    void listsFoundOfferEachAndANewOne();
    void noListsOfferOnlyANewOne();
    void formTakesTextFromAssistiveTechnology_data();
    void formTakesTextFromAssistiveTechnology();
    void listChosenThroughAssistiveTechnology_data();
    void listChosenThroughAssistiveTechnology();

    void connectedStates_data();
    void connectedStates();
    void connectedActionsForward();
    void passwordForThisSession();

    void keyboardOrder();
    void everyControlHasAName();

    void mainWindowLineOnlyWhenNeeded();
    void mainWindowLineOpensTheSettings();

private:
    // Member order matters: `setting` is constructed before `window`, which is given it, and is
    // destroyed after it.
    struct Settings
    {
        Settings(FakeSyncService &service, const Clock &clock, const QString &ini)
            : setting(ini)
            , window(setting, &service, &clock)
        { }
        AppearanceSetting setting;
        SettingsWindow window;
        SyncSection *section() const { return window.view()->syncSection(); }
        // Looks up a child by objectName anywhere in the window. Returns nullptr when the name is
        // absent.
        template <typename T> T *find(const QString &name) const
        {
            return window.findChild<T *>(name);
        }
    };
    // Returns nullptr when the window never becomes active. Callers QVERIFY the result before
    // using it.
    std::unique_ptr<Settings> openSettings();
    /// Fills in the form and presses Connect: the section waits for the service.
    static void startConnecting(const Settings &settings);

    // Holds the settings file each window reads and writes.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every window sees this clock, so advance() moves time for them all.
    std::shared_ptr<FakeClock> m_clock;
    // Records each request the section makes: discoveries, choices, creations, cancels, syncs,
    // disconnects and passwords.
    std::unique_ptr<FakeSyncService> m_service;
};

void SyncSettingsTest::initTestCase()
{
    // Without the translator the plural texts compared below would not match.
    QVERIFY(PluralTranslator::install(*qApp));
    AccessibleEvents::observe(listen);
}

void SyncSettingsTest::init()
{
    heard.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_clock = std::make_shared<FakeClock>(kNow);
    // Replacing the pointers destroys the previous test's service and clock.
    m_service = std::make_unique<FakeSyncService>();
}

std::unique_ptr<SyncSettingsTest::Settings> SyncSettingsTest::openSettings()
{
    auto settings
        = std::make_unique<Settings>(*m_service, *m_clock, m_dir->filePath(u"Tollo.ini"_s));
    settings->window.show();
    settings->window.activateWindow();
    // Focus and keyboard tests need the window to be active, not just shown.
    if (!QTest::qWaitForWindowActive(&settings->window))
        return nullptr;
    return settings;
}

void SyncSettingsTest::statusLine_data()
{
    QTest::addColumn<int>("kind");
    // Seconds before now of the last sync, or until the next try; NaN for none.
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("text");
    using K = SyncStatus::Kind;
    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("off") << int(K::Off) << none << QString();
    QTest::newRow("syncing") << int(K::Syncing) << none << u"Syncing…"_s;
    // Positive offsets are ages. 59.9 s is still "just now", 60 s reaches "1 min", and 179 s gives
    // "2 min" because the minutes are floored.
    QTest::newRow("synced 0 s") << int(K::Synced) << 0.0 << u"Synced just now"_s;
    QTest::newRow("synced 59.9 s") << int(K::Synced) << 59.9 << u"Synced just now"_s;
    QTest::newRow("synced 60 s") << int(K::Synced) << 60.0 << u"Synced 1 min ago"_s;
    QTest::newRow("synced 2 min") << int(K::Synced) << 179.0 << u"Synced 2 min ago"_s;
    QTest::newRow("synced 59 min") << int(K::Synced) << 3599.0 << u"Synced 59 min ago"_s;
    // 7300 s is 2 h 1 min 40 s, floored to "2 h".
    QTest::newRow("synced 2 h") << int(K::Synced) << 7300.0 << u"Synced 2 h ago"_s;
    QTest::newRow("synced 1 day") << int(K::Synced) << 86400.0 << u"Synced 1 day ago"_s;
    // Five seconds past three days is still "3 days".
    QTest::newRow("synced 3 days") << int(K::Synced) << 3 * 86400.0 + 5 << u"Synced 3 days ago"_s;
    // A clock set back never says the sync is yet to come.
    QTest::newRow("synced in the future") << int(K::Synced) << -600.0 << u"Synced just now"_s;
    QTest::newRow("synced, no time") << int(K::Synced) << none << u"Synced"_s;
    QTest::newRow("wrong credentials")
        << int(K::WrongCredentials) << none << u"Wrong user name or password"_s;
    // For Unreachable, a negative offset puts the retry in the future. Here retryAt = kNow + 300,
    // which is "5 min".
    QTest::newRow("unreachable, 5 min")
        << int(K::Unreachable) << -300.0 << u"Server not reachable — trying again in 5 min"_s;
    // 241 s rounds up to 5 min, so the wait is never understated.
    QTest::newRow("unreachable, 4 min 1 s")
        << int(K::Unreachable) << -241.0 << u"Server not reachable — trying again in 5 min"_s;
    QTest::newRow("unreachable, 4 min")
        << int(K::Unreachable) << -240.0 << u"Server not reachable — trying again in 4 min"_s;
    QTest::newRow("unreachable, 1 s")
        << int(K::Unreachable) << -1.0 << u"Server not reachable — trying again in 1 min"_s;
    // A retry time already 3 s past reads as "now".
    QTest::newRow("unreachable, due")
        << int(K::Unreachable) << 3.0 << u"Server not reachable — trying again now"_s;
    QTest::newRow("unreachable, no retry")
        << int(K::Unreachable) << none << u"Server not reachable"_s;
    QTest::newRow("certificate") << int(K::CertificateUntrusted) << none
                                 << u"Certificate not trusted"_s;
    QTest::newRow("needs password") << int(K::NeedsPassword) << none
                                    << u"This computer can't keep the password, so Tollo asks "
                                       "for it at each start."_s;
    // -1: the same with a keyring that answers but holds no password for the account.
    QTest::newRow("keyring lacks the password")
        << -1 << none
        << u"The keyring has no password for this account yet. Type it once and it is kept."_s;
}

void SyncSettingsTest::statusLine()
{
    QFETCH(int, kind);
    QFETCH(double, offset);
    QFETCH(QString, text);
    SyncStatus status
        = statusOf(SyncStatus::Kind(kind < 0 ? int(SyncStatus::Kind::NeedsPassword) : kind));
    status.keyringAnswers = kind < 0;
    // NaN leaves both times unset. Otherwise the offset goes to lastSynced for Synced and to
    // retryAt for every other kind.
    if (!std::isnan(offset)) {
        if (status.kind == SyncStatus::Kind::Synced)
            status.lastSynced = kNow - offset;
        else
            status.retryAt = kNow - offset;
    }
    // The text function is checked on its own first, then through the connected section, which
    // must show the same words.
    QCOMPARE(SyncStatusText::line(status, kNow), text);

    // The same words in the connected section.
    m_service->setAccount(anAccount());
    m_service->setStatus(status);
    const auto settings = openSettings();
    QVERIFY(settings);
    QCOMPARE(settings->section()->statusText(), text);
}

void SyncSettingsTest::statusLineInPlainWords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("sentAgain");
    QTest::addColumn<bool>("listWasEmpty");
    QTest::addColumn<QString>("text");
    using K = SyncStatus::Kind;
    using C = SyncStatus::Cause;
    const auto unknown = int(C::Unknown);
    // 37 uses the plural wording and 1 the singular. `listWasEmpty` chooses between the "empty
    // list" and "had lost" sentences.
    QTest::newRow("the list was empty, 37 sent again")
        << int(K::Synced) << unknown << 37 << true
        << u"The server's list was empty; 37 reminders were sent to it again"_s;
    QTest::newRow("the list was empty, 1 sent again")
        << int(K::Synced) << unknown << 1 << true
        << u"The server's list was empty; 1 reminder was sent to it again"_s;
    QTest::newRow("2 lost, sent again") << int(K::Synced) << unknown << 2 << false
                                        << u"The server had lost 2 reminders; they were sent to "
                                           "it again"_s;
    QTest::newRow("1 lost, sent again") << int(K::Synced) << unknown << 1 << false
                                        << u"The server had lost 1 reminder; it was sent to the "
                                           "server again"_s;
    // The server's own answer ("REPORT http://…: HTTP 500 …") stays in the log.
    QTest::newRow("a server error")
        << int(K::Failed) << unknown << 0 << false << u"Sync failed — trying again in 5 min"_s;
    // A known cause replaces the general text entirely, including any retry time.
    QTest::newRow("the list moved or deleted")
        << int(K::Failed) << int(C::ListGone) << 0 << false
        << u"The task list is no longer on the server — it was moved or deleted"_s;
}

void SyncSettingsTest::statusLineInPlainWords()
{
    QFETCH(int, kind);
    QFETCH(int, cause);
    QFETCH(int, sentAgain);
    QFETCH(bool, listWasEmpty);
    QFETCH(QString, text);
    SyncStatus status = statusOf(SyncStatus::Kind(kind));
    status.cause = SyncStatus::Cause(cause);
    status.sentAgain = sentAgain;
    status.listWasEmpty = listWasEmpty;
    // The same technical detail goes into every row, and none of the expected texts contains it.
    status.detail = u"REPORT http://127.0.0.1:5232/ana/tasks/: HTTP 500 Internal Server Error"_s;
    // The sync is 5 s old, or the retry is 300 s away, matching the texts above.
    if (status.kind == SyncStatus::Kind::Synced)
        status.lastSynced = kNow - 5;
    else
        status.retryAt = kNow + 300;
    QCOMPARE(SyncStatusText::line(status, kNow), text);
}

void SyncSettingsTest::statusLineMovesOnLive()
{
    SyncStatus status = statusOf(SyncStatus::Kind::Synced);
    // 125 s ago reads "2 min ago". The text next changes at 180 s, which is 55 s away.
    status.lastSynced = kNow - 125;
    m_service->setAccount(anAccount());
    m_service->setStatus(status);
    const auto settings = openSettings();
    QVERIFY(settings);
    SyncSection *section = settings->section();
    QCOMPARE(section->statusText(), u"Synced 2 min ago"_s);
    // Due when the third minute is full, not before and not every second.
    QVERIFY(section->liveTimer().isActive());
    QCOMPARE(section->liveTimer().interval(), 55 * 1000);

    // The age is now 180 s, which is "3 min". From here the text changes every full minute, so the
    // interval is 60 s.
    m_clock->advance(55);
    section->refreshStatus();
    QCOMPARE(section->statusText(), u"Synced 3 min ago"_s);
    QCOMPARE(section->liveTimer().interval(), 60 * 1000);

    // Under an hour's steps after the hour.
    m_clock->advance(3600);
    section->refreshStatus();
    QCOMPARE(section->statusText(), u"Synced 1 h ago"_s);

    // A hidden window keeps no timer.
    settings->window.hide();
    QVERIFY(!section->liveTimer().isActive());

    // Nothing moves once the status has no time in it.
    settings->window.show();
    // WrongCredentials carries no time, so showing the window again does not restart the timer.
    m_service->setStatus(statusOf(SyncStatus::Kind::WrongCredentials));
    QVERIFY(!section->liveTimer().isActive());
}

void SyncSettingsTest::connectForwardsExactlyTheTypedValues_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QUrl>("url");
    // The password keeps its trailing space and non-ASCII letter, and the URL is forwarded
    // unchanged.
    QTest::newRow("https") << u"https://dav.example.org/remote.php/dav"_s << u"anna"_s
                           << u"p@ss wörd "_s << QUrl(u"https://dav.example.org/remote.php/dav"_s);
    // No scheme means https, never plain http.
    QTest::newRow("no scheme") << u"dav.example.org"_s << u" anna@example.org"_s << u"x"_s
                               << QUrl(u"https://dav.example.org"_s);
    QTest::newRow("spaces around the address")
        << u"  https://dav.example.org:8443/  "_s << u"Anna"_s << QString()
        << QUrl(u"https://dav.example.org:8443/"_s);
    // Plain http to this computer needs no confirmation.
    QTest::newRow("loopback http")
        << u"http://127.0.0.1:5232/"_s << u"anna"_s << u"pw"_s << QUrl(u"http://127.0.0.1:5232/"_s);
    QTest::newRow("localhost http")
        << u"http://localhost:5232"_s << u"anna"_s << u"pw"_s << QUrl(u"http://localhost:5232"_s);
    QTest::newRow("ipv6 loopback")
        << u"http://[::1]:5232/"_s << u"anna"_s << u"pw"_s << QUrl(u"http://[::1]:5232/"_s);
}

void SyncSettingsTest::connectForwardsExactlyTheTypedValues()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QUrl, url);
    const auto settings = openSettings();
    QVERIFY(settings);
    // No account yet, so the section opens on the form.
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncServer"_s), server);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), user);
    auto *passwordField = settings->find<QLineEdit>(u"syncPassword"_s);
    // The password is masked.
    QCOMPARE(passwordField->echoMode(), QLineEdit::Password);
    typeText(passwordField, password);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncConnect"_s), Qt::LeftButton);

    QCOMPARE(m_service->discoveries.size(), 1);
    const FakeSyncService::Discovery &asked = m_service->discoveries.first();
    QCOMPARE(asked.server, url);
    QCOMPARE(asked.user, user);
    QCOMPARE(asked.password, password);
    // False for the loopback rows too: loopback goes through without the confirmation that sets
    // this flag.
    QVERIFY(!asked.allowPlainHttp);
    // Waiting for the answer: no second request, the fields stay as typed.
    QVERIFY(!settings->find<QAbstractButton>(u"syncConnect"_s)->isEnabled());
    QCOMPARE(settings->find<QLabel>(u"syncFormStatus"_s)->text(), u"Connecting…"_s);
    // Return in a field would normally connect. While waiting it sends nothing more, so the count
    // stays 1.
    QTest::keyClick(passwordField, Qt::Key_Return);
    QCOMPARE(m_service->discoveries.size(), 1);
}

void SyncSettingsTest::connectWaitsForAnAddressAndName()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    auto *connectButton = settings->find<QAbstractButton>(u"syncConnect"_s);
    // Disabled while both fields are empty.
    QVERIFY(!connectButton->isEnabled());
    QTest::keyClicks(settings->find<QLineEdit>(u"syncServer"_s), u"ftp://dav.example.org"_s);
    // An address alone is not enough, and its scheme is not checked for enabling.
    QVERIFY(!connectButton->isEnabled());
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    // Enabled as soon as both fields have text, even with an ftp address. The scheme is checked
    // only on connect.
    QVERIFY(connectButton->isEnabled());
    // Return in a field connects, as the button does; an address that is no http(s) says so.
    QTest::keyClick(settings->find<QLineEdit>(u"syncUser"_s), Qt::Key_Return);
    QVERIFY(m_service->discoveries.isEmpty());
    auto *status = settings->find<QLabel>(u"syncFormStatus"_s);
    QVERIFY(status->isVisible());
    // The message names the accepted scheme and is announced as an alert, and nothing is sent.
    QVERIFY2(status->text().contains(u"https://"_s), qPrintable(status->text()));
    QVERIFY(alerted(status));
}

void SyncSettingsTest::plainHttpAsksFirst()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    // Plain http to a host other than this computer.
    QTest::keyClicks(settings->find<QLineEdit>(u"syncServer"_s), u"http://dav.example.org/"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncPassword"_s), u"secret"_s);
    auto *connectButton = settings->find<QAbstractButton>(u"syncConnect"_s);
    QTest::mouseClick(connectButton, Qt::LeftButton);

    // Nothing is sent before the user has said yes.
    QVERIFY(m_service->discoveries.isEmpty());
    auto *confirm = settings->find<QWidget>(u"syncPlainHttp"_s);
    QVERIFY(confirm->isVisible());
    // The question names the host, is announced, and replaces the Connect button.
    QVERIFY(settings->find<QLabel>(u"syncPlainHttpText"_s)->text().contains(u"dav.example.org"_s));
    QVERIFY(alerted(settings->find<QLabel>(u"syncPlainHttpText"_s)));
    QVERIFY(!connectButton->isVisible());
    // The safe answer has the focus.
    QCOMPARE(QApplication::focusWidget(), settings->find<QWidget>(u"syncCancelPlainHttp"_s));

    // Space on the focused cancel answer closes the question without sending.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!confirm->isVisible());
    QVERIFY(m_service->discoveries.isEmpty());

    // Connecting again asks again, because the earlier refusal is not remembered.
    QTest::mouseClick(connectButton, Qt::LeftButton);
    QVERIFY(confirm->isVisible());
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncConnectAnyway"_s), Qt::LeftButton);
    QCOMPARE(m_service->discoveries.size(), 1);
    QCOMPARE(m_service->discoveries.first().server, QUrl(u"http://dav.example.org/"_s));
    // The URL goes unchanged, and the flag records the user's consent.
    QVERIFY(m_service->discoveries.first().allowPlainHttp);
}

void SyncSettingsTest::discoveryFailureIsShownAndAnnounced()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncServer"_s), u"https://dav.example.org"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncPassword"_s), u"wrong"_s);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncConnect"_s), Qt::LeftButton);
    // Cleared after connecting, so only the failure's own events are checked.
    heard.clear();

    // The fake emits the service's signal directly, standing for the service's answer.
    Q_EMIT m_service->discoveryFailed(statusOf(SyncStatus::Kind::WrongCredentials));
    auto *status = settings->find<QLabel>(u"syncFormStatus"_s);
    QCOMPARE(status->text(), u"Wrong user name or password"_s);
    QVERIFY(alerted(status));
    // The accessible name equals the text, so a screen reader reads the message itself.
    QCOMPARE(accessibleName(status), status->text());
    // The form is open again for a corrected password.
    auto *passwordField = settings->find<QLineEdit>(u"syncPassword"_s);
    QVERIFY(!passwordField->isReadOnly());
    QVERIFY(settings->find<QAbstractButton>(u"syncConnect"_s)->isEnabled());
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);

    // An unreachable server during discovery has no next try to tell of.
    SyncStatus unreachable = statusOf(SyncStatus::Kind::Unreachable);
    // The retry time is set but ignored on the form: the text carries no "trying again".
    unreachable.retryAt = kNow + 300;
    Q_EMIT m_service->discoveryFailed(unreachable);
    QCOMPARE(status->text(), u"Server not reachable"_s);
}

void SyncSettingsTest::startConnecting(const Settings &settings)
{
    // Typed through the keyboard path a user takes: fill the fields, Tab into the password, press
    // Return.
    QTest::keyClicks(settings.find<QLineEdit>(u"syncServer"_s), u"https://dav.example.org"_s);
    QTest::keyClicks(settings.find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    auto *password = settings.find<QLineEdit>(u"syncPassword"_s);
    password->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(password, u"secret"_s);
    QTest::keyClick(password, Qt::Key_Return);
    // The form is left waiting for the service, with Cancel shown.
    QCOMPARE(settings.find<QLabel>(u"syncFormStatus"_s)->text(), u"Connecting…"_s);
}

void SyncSettingsTest::eachFailureSaysWhy_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("text");
    using K = SyncStatus::Kind;
    using C = SyncStatus::Cause;
    // The cause chooses the wording. With no known cause, Unreachable falls back to the general
    // text in the last row.
    QTest::newRow("connection refused")
        << int(K::Unreachable) << int(C::ConnectionRefused)
        << u"The server refused the connection — check the address and port"_s;
    QTest::newRow("host not found")
        << int(K::Unreachable) << int(C::HostNotFound) << u"Server not found — check the address"_s;
    QTest::newRow("no answer in time")
        << int(K::Unreachable) << int(C::NoAnswer) << u"The server did not answer in time"_s;
    QTest::newRow("certificate not trusted")
        << int(K::CertificateUntrusted) << int(C::Unknown) << u"Certificate not trusted"_s;
    QTest::newRow("not a CalDAV server")
        << int(K::Failed) << int(C::NotCalDav) << u"No CalDAV server at this address"_s;
    QTest::newRow("wrong credentials")
        << int(K::WrongCredentials) << int(C::Unknown) << u"Wrong user name or password"_s;
    // A reset or a network that is down: no more is known.
    QTest::newRow("unreachable otherwise")
        << int(K::Unreachable) << int(C::Unknown) << u"Server not reachable"_s;
}

void SyncSettingsTest::eachFailureSaysWhy()
{
    QFETCH(int, kind);
    QFETCH(int, cause);
    QFETCH(QString, text);
    const auto settings = openSettings();
    QVERIFY(settings);
    startConnecting(*settings);
    heard.clear();
    SyncStatus why = statusOf(SyncStatus::Kind(kind));
    why.cause = SyncStatus::Cause(cause);
    // Technical detail that the form must not show.
    why.detail = u"PROPFIND https://dav.example.org/: technical words"_s;
    Q_EMIT m_service->discoveryFailed(why);
    auto *status = settings->find<QLabel>(u"syncFormStatus"_s);
    QCOMPARE(status->text(), text);
    QVERIFY(alerted(status));
    // After the failure the form is editable again, and Cancel hides because nothing is running.
    QVERIFY(!settings->find<QLineEdit>(u"syncServer"_s)->isReadOnly());
    auto *cancel = settings->find<QWidget>(u"syncCancelConnect"_s);
    QVERIFY(cancel);
    QVERIFY(!cancel->isVisible());
}

void SyncSettingsTest::anAttemptCanBeStopped_data()
{
    // How the user stops it: the Cancel button, Escape, or closing the window.
    QTest::addColumn<QString>("how");
    // Whether the attempt is the making of a new list rather than the discovery.
    QTest::addColumn<bool>("makingList");
    QTest::newRow("Cancel while connecting") << u"cancel"_s << false;
    QTest::newRow("Escape while connecting") << u"escape"_s << false;
    QTest::newRow("window closed while connecting") << u"close"_s << false;
    QTest::newRow("Escape while the list is made") << u"escape"_s << true;
    QTest::newRow("window closed while the list is made") << u"close"_s << true;
}

void SyncSettingsTest::anAttemptCanBeStopped()
{
    QFETCH(QString, how);
    QFETCH(bool, makingList);
    const auto settings = openSettings();
    QVERIFY(settings);
    auto *server = settings->find<QLineEdit>(u"syncServer"_s);
    auto *connectButton = settings->find<QAbstractButton>(u"syncConnect"_s);
    auto *cancel = settings->find<QAbstractButton>(u"syncCancelConnect"_s);
    QVERIFY(cancel);
    // No Cancel while nothing runs.
    QVERIFY(!cancel->isVisible());
    startConnecting(*settings);
    // While waiting, the fields are read-only, Connect is disabled and Cancel is offered.
    QVERIFY(server->isReadOnly());
    QVERIFY(!connectButton->isEnabled());
    QVERIFY(cancel->isVisible() && cancel->isEnabled());
    if (makingList) {
        // Nothing was found, so the lists page offers only the new list. Choosing it sends one
        // creation request, which is the attempt then stopped.
        Q_EMIT m_service->listsFound({});
        QTest::mouseClick(settings->find<QAbstractButton>(u"syncUseList"_s), Qt::LeftButton);
        QCOMPARE(m_service->created, QStringList { u"Tollo"_s });
    }

    if (how == u"cancel"_s)
        QTest::mouseClick(cancel, Qt::LeftButton);
    else if (how == u"escape"_s)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        settings->window.close();
    // Exactly one cancel, whichever way the attempt was stopped.
    QCOMPARE(m_service->cancels, 1);

    // The form is open again, as typed, for another try.
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);
    QVERIFY(!server->isReadOnly());
    QCOMPARE(server->text(), u"https://dav.example.org"_s);
    QVERIFY(connectButton->isEnabled());
    QVERIFY(settings->find<QLabel>(u"syncFormStatus"_s)->text().isEmpty());
    // A closed window gets no focus or typing checks.
    if (how == u"close"_s) {
        QVERIFY(!settings->window.isVisible());
        return;
    }
    QVERIFY(!cancel->isVisible());
    QVERIFY(settings->window.isVisible());
    // Focus returns to the server field so the user can correct the address.
    QCOMPARE(QApplication::focusWidget(), server);
    // The appended text lands at the end, which shows the field is editable and the cursor is at
    // the end.
    typeText(server, u"/dav"_s);
    QCOMPARE(server->text(), u"https://dav.example.org/dav"_s);
    // Once nothing runs, Escape closes the window, as ever.
    QTest::keyClick(server, Qt::Key_Escape);
    QVERIFY(!settings->window.isVisible());
    QCOMPARE(m_service->cancels, 1);
}

void SyncSettingsTest::listsFoundOfferEachAndANewOne()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    const QList<SyncService::TaskList> lists {
        { QUrl(u"https://dav.example.org/dav/anna/home/"_s), u"Home"_s },
        { QUrl(u"https://dav.example.org/dav/anna/work/"_s), u"Work"_s },
    };
    Q_EMIT m_service->listsFound(lists);
    QCOMPARE(settings->section()->page(), SyncSection::Page::Lists);
    auto *picker = settings->find<QComboBox>(u"syncListPicker"_s);
    QVERIFY(picker->isVisible());
    // The two found lists come first, and the new-list entry is always last.
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->itemText(0), u"Home"_s);
    QCOMPARE(picker->itemText(1), u"Work"_s);
    QCOMPARE(picker->itemText(2), u"New list “Tollo”"_s);
    QVERIFY(!settings->find<QWidget>(u"syncForm"_s)->isVisible());

    picker->setFocus();
    // Down moves from the first entry to the second, so Use sends the "Work" list.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncUseList"_s), Qt::LeftButton);
    QCOMPARE(m_service->chosen, QList<SyncService::TaskList> { lists.at(1) });
    QVERIFY(m_service->created.isEmpty());

    // Refused (say the list went away meanwhile): said, and the choice can be made again.
    Q_EMIT m_service->discoveryFailed(statusOf(SyncStatus::Kind::Failed));
    auto *status = settings->find<QLabel>(u"syncListsStatus"_s);
    QCOMPARE(status->text(), u"Sync failed"_s);
    QVERIFY(alerted(status));
    // End picks the last entry, the new list, so one creation goes out and no second choice does.
    QTest::keyClick(picker, Qt::Key_End);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncUseList"_s), Qt::LeftButton);
    QCOMPARE(m_service->created, QStringList { u"Tollo"_s });
    QCOMPARE(m_service->chosen.size(), 1);

    // Connected: the section shows the account.
    m_service->setAccount(anAccount());
    QCOMPARE(settings->section()->page(), SyncSection::Page::Connected);
    QVERIFY(!picker->isVisible());
}

void SyncSettingsTest::noListsOfferOnlyANewOne()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    Q_EMIT m_service->listsFound({});
    auto *picker = settings->find<QComboBox>(u"syncListPicker"_s);
    // Only the new-list entry.
    QCOMPARE(picker->count(), 1);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncUseList"_s), Qt::LeftButton);
    QCOMPARE(m_service->created, QStringList { u"Tollo"_s });

    // Cancel goes back to the form, open for another try: the last one is over.
    auto *cancel = settings->find<QAbstractButton>(u"syncCancelLists"_s);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);
    auto *server = settings->find<QLineEdit>(u"syncServer"_s);
    // The form was never filled in this test, so the full address is typed now.
    QTest::keyClicks(server, u"https://dav.example.org"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    auto *connectButton = settings->find<QAbstractButton>(u"syncConnect"_s);
    QTest::mouseClick(connectButton, Qt::LeftButton);
    // A new discovery request goes out, so the earlier creation request left nothing blocked.
    QCOMPARE(m_service->discoveries.size(), 1);
    Q_EMIT m_service->listsFound({});
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);
    QVERIFY(connectButton->isEnabled());
    QVERIFY(!server->isReadOnly());
    // The form's status label stays hidden, because no "Connecting…" or failure is left over.
    QVERIFY(!settings->find<QLabel>(u"syncFormStatus"_s)->isVisible());
}

void SyncSettingsTest::formTakesTextFromAssistiveTechnology_data()
{
    QTest::addColumn<TextEntry>("how");
    QTest::newRow("value") << TextEntry::Value;
    QTest::newRow("replaced text") << TextEntry::Replace;
    QTest::newRow("inserted text") << TextEntry::Insert;
}

void SyncSettingsTest::formTakesTextFromAssistiveTechnology()
{
    QFETCH(TextEntry, how);
    const auto settings = openSettings();
    QVERIFY(settings);
    auto *server = settings->find<QLineEdit>(u"syncServer"_s);
    auto *user = settings->find<QLineEdit>(u"syncUser"_s);
    auto *connectButton = settings->find<QAbstractButton>(u"syncConnect"_s);
    // Every field in this test is filled through the same accessible route.
    const auto enter = [how](QWidget *field, const QString &text) { enterText(field, how, text); };

    // An address that needs confirming: the question goes once the address changes.
    enter(server, u"http://dav.example.org"_s);
    // The user name is still empty, so Connect stays disabled.
    QVERIFY(!connectButton->isEnabled());
    enter(user, u"anna"_s);
    QVERIFY(connectButton->isEnabled());
    // The accessible press triggers the button's animated click, which takes effect only after a
    // short timer, so the results below are polled.
    pressAccessibly(connectButton);
    auto *confirm = settings->find<QWidget>(u"syncPlainHttp"_s);
    QTRY_VERIFY(confirm->isVisible());
    // Changing the address withdraws the question and brings back Connect.
    enter(server, u"https://dav.example.org/dav"_s);
    QVERIFY(!confirm->isVisible());
    QVERIFY(connectButton->isVisible());

    // Without a name there is nothing to connect; with one, the values go as given.
    enter(user, QString());
    // Clearing the user name through the accessible route disables Connect, as typing would.
    QVERIFY(!connectButton->isEnabled());
    enter(user, u"anna"_s);
    enter(settings->find<QLineEdit>(u"syncPassword"_s), u"p@ss wörd"_s);
    pressAccessibly(connectButton);
    QTRY_COMPARE(m_service->discoveries.size(), 1);
    const FakeSyncService::Discovery &asked = m_service->discoveries.first();
    QCOMPARE(asked.server, QUrl(u"https://dav.example.org/dav"_s));
    QCOMPARE(asked.user, u"anna"_s);
    QCOMPARE(asked.password, u"p@ss wörd"_s);
    // The https address needs no consent.
    QVERIFY(!asked.allowPlainHttp);
}

void SyncSettingsTest::listChosenThroughAssistiveTechnology_data()
{
    QTest::addColumn<bool>("popupOpen");
    QTest::addColumn<QString>("item");
    // The picker's index afterwards; the last is the new list.
    QTest::addColumn<int>("index");
    // The third column is the picker's index after the choice. "Home" is already current, so index
    // 0 tests choosing the chosen entry again.
    QTest::newRow("another list") << false << u"Work"_s << 1;
    QTest::newRow("the chosen list again") << false << u"Home"_s << 0;
    QTest::newRow("from the open popup") << true << u"New list “Tollo”"_s << 2;
}

void SyncSettingsTest::listChosenThroughAssistiveTechnology()
{
    QFETCH(bool, popupOpen);
    QFETCH(QString, item);
    QFETCH(int, index);
    const auto settings = openSettings();
    QVERIFY(settings);
    const QList<SyncService::TaskList> lists {
        { QUrl(u"https://dav.example.org/dav/anna/home/"_s), u"Home"_s },
        { QUrl(u"https://dav.example.org/dav/anna/work/"_s), u"Work"_s },
    };
    Q_EMIT m_service->listsFound(lists);
    auto *picker = settings->find<QComboBox>(u"syncListPicker"_s);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(face && face->actionInterface());
    if (popupOpen) {
        // Opens the popup the way assistive technology does.
        face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(picker->view()->isVisible());
        // The arrow keys only move the highlight there.
        QTest::keyClick(picker->view(), Qt::Key_Down);
        // The highlight moves to row 1, but the picker's current index stays 0 until an item is
        // chosen.
        QCOMPARE(picker->view()->currentIndex().row(), 1);
        QCOMPARE(picker->currentIndex(), 0);
    }

    QAccessibleInterface *choice = accessibleItem(picker, item);
    QVERIFY(choice && choice->actionInterface());
    QVERIFY(choice->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    // The toggle action on an item chooses it, whether or not the popup is open.
    choice->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(picker->currentIndex(), index);
    // A choice closes the popup.
    QTRY_VERIFY(!picker->view()->isVisible());
    // What assistive technology reads back is what was chosen; a chosen list stays chosen.
    QCOMPARE(face->text(QAccessible::Value), item);
    QVERIFY(accessibleItem(picker, item)->state().selected);

    pressAccessibly(settings->find<QWidget>(u"syncUseList"_s));
    // Indexes 0 and 1 are found lists and send a choice. Index 2 is the new list and sends a
    // creation.
    if (index < lists.size()) {
        QTRY_COMPARE(m_service->chosen, QList<SyncService::TaskList> { lists.at(index) });
        QVERIFY(m_service->created.isEmpty());
    } else {
        QTRY_COMPARE(m_service->created, QStringList { u"Tollo"_s });
        QVERIFY(m_service->chosen.isEmpty());
    }
}

void SyncSettingsTest::connectedStates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("passwordRow");
    QTest::addColumn<bool>("syncNow");
    using K = SyncStatus::Kind;
    // Columns are: problem dot, progress bar, password row, and whether Sync now is enabled.
    QTest::newRow("synced") << int(K::Synced) << false << false << false << true;
    // Syncing shows progress and disables Sync now, since a sync is already running.
    QTest::newRow("syncing, first") << int(K::Syncing) << false << true << false << false;
    // A corrected password can be given at once.
    QTest::newRow("wrong credentials") << int(K::WrongCredentials) << true << false << true << true;
    QTest::newRow("unreachable") << int(K::Unreachable) << true << false << false << true;
    QTest::newRow("certificate") << int(K::CertificateUntrusted) << true << false << false << true;
    // NeedsPassword shows the password row and disables Sync now until a password is given.
    QTest::newRow("needs password") << int(K::NeedsPassword) << true << false << true << false;
    QTest::newRow("failed") << int(K::Failed) << true << false << false << true;
}

void SyncSettingsTest::connectedStates()
{
    QFETCH(int, kind);
    QFETCH(bool, dot);
    QFETCH(bool, progress);
    QFETCH(bool, passwordRow);
    QFETCH(bool, syncNow);
    SyncStatus status = statusOf(SyncStatus::Kind(kind));
    // Both times are set for every row, so whichever one a kind's text uses is present.
    status.lastSynced = kNow - 10;
    status.retryAt = kNow + 300;
    if (status.kind == SyncStatus::Kind::Syncing) {
        // 120 of 500, which the bar must show as its value and maximum.
        status.done = 120;
        status.total = 500;
    }
    m_service->setAccount(anAccount());
    m_service->setStatus(status);
    const auto settings = openSettings();
    QVERIFY(settings);
    QCOMPARE(settings->section()->page(), SyncSection::Page::Connected);
    QVERIFY(!settings->find<QWidget>(u"syncForm"_s)->isVisible());
    QCOMPARE(settings->find<QLabel>(u"syncAccount"_s)->text(), u"anna at dav.example.org"_s);
    QCOMPARE(settings->find<QLabel>(u"syncList"_s)->text(), u"List: Tasks"_s);
    // The section shows exactly the text that SyncStatusText::line gives.
    QCOMPARE(settings->find<QLabel>(u"syncStatus"_s)->text(), SyncStatusText::line(status, kNow));
    QCOMPARE(settings->find<QWidget>(u"syncStatusDot"_s)->isVisible(), dot);
    auto *bar = settings->find<QProgressBar>(u"syncProgress"_s);
    QCOMPARE(bar->isVisible(), progress);
    if (progress) {
        QCOMPARE(bar->maximum(), 500);
        QCOMPARE(bar->value(), 120);
    }
    QCOMPARE(settings->find<QWidget>(u"syncPasswordRow"_s)->isVisible(), passwordRow);
    QCOMPARE(settings->find<QAbstractButton>(u"syncNow"_s)->isEnabled(), syncNow);
    QVERIFY(settings->find<QAbstractButton>(u"syncDisconnect"_s)->isEnabled());

    // A problem that appears while the window is open is announced; the same one again is not.
    if (dot) {
        // Leaving the problem first makes the next setStatus a new appearance of it.
        m_service->setStatus(statusOf(SyncStatus::Kind::Synced));
        heard.clear();
        m_service->setStatus(status);
        QVERIFY(alerted(settings->find<QLabel>(u"syncStatus"_s)));
        heard.clear();
        // The same status a second time is a repeat and is not announced.
        m_service->setStatus(status);
        QVERIFY(!alerted(settings->find<QLabel>(u"syncStatus"_s)));
    }
}

void SyncSettingsTest::connectedActionsForward()
{
    SyncStatus status = statusOf(SyncStatus::Kind::Synced);
    status.lastSynced = kNow - 10;
    m_service->setAccount(anAccount());
    m_service->setStatus(status);
    const auto settings = openSettings();
    QVERIFY(settings);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncNow"_s), Qt::LeftButton);
    QCOMPARE(m_service->syncs, 1);
    QTest::mouseClick(settings->find<QAbstractButton>(u"syncDisconnect"_s), Qt::LeftButton);
    // Each button sends exactly one request.
    QCOMPARE(m_service->disconnects, 1);
    // The section follows the service, not the click.
    QCOMPARE(settings->section()->page(), SyncSection::Page::Connected);

    // The service reports the disconnect, and only then does the page change.
    m_service->setStatus(statusOf(SyncStatus::Kind::Off));
    m_service->setAccount(std::nullopt);
    QCOMPARE(settings->section()->page(), SyncSection::Page::Form);
    // Connecting again needs only the password.
    QCOMPARE(settings->find<QLineEdit>(u"syncServer"_s)->text(), u"https://dav.example.org/dav/"_s);
    QCOMPARE(settings->find<QLineEdit>(u"syncUser"_s)->text(), u"anna"_s);
    QVERIFY(settings->find<QLineEdit>(u"syncPassword"_s)->text().isEmpty());
    QVERIFY(settings->find<QAbstractButton>(u"syncConnect"_s)->isEnabled());
}

void SyncSettingsTest::passwordForThisSession()
{
    m_service->setAccount(anAccount());
    m_service->setStatus(statusOf(SyncStatus::Kind::NeedsPassword));
    const auto settings = openSettings();
    QVERIFY(settings);
    auto *field = settings->find<QLineEdit>(u"syncRunPassword"_s);
    auto *use = settings->find<QAbstractButton>(u"syncUsePassword"_s);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // Disabled while the field is empty.
    QVERIFY(!use->isEnabled());
    typeText(field, u" sécret "_s);
    QVERIFY(use->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    // The password keeps its spaces and is sent exactly as typed.
    QCOMPARE(m_service->passwords, QStringList { u" sécret "_s });
    // Not left in the window once handed over.
    QVERIFY(field->text().isEmpty());

    QTest::keyClicks(field, u"again"_s);
    // Clicking Use sends a second password the same way Return did.
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(m_service->passwords.size(), 2);

    m_service->setStatus(statusOf(SyncStatus::Kind::Syncing));
    // Hidden while a sync runs.
    QVERIFY(!settings->find<QWidget>(u"syncPasswordRow"_s)->isVisible());

    // After a refusal the same field takes the corrected password.
    m_service->setStatus(statusOf(SyncStatus::Kind::WrongCredentials));
    QVERIFY(field->isVisible());
    // The field has its own accessible name.
    QCOMPARE(accessibleName(field), u"Password"_s);
    QTest::keyClicks(field, u"right"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(m_service->passwords.last(), u"right"_s);
}

void SyncSettingsTest::keyboardOrder()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    settings->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&settings->window));
    // Starts at the appearance picker and presses Tab once per expected name, recording each
    // focused widget's objectName.
    const auto walk = [&settings](const QStringList &names) {
        QWidget *picker = settings->window.view()->appearancePicker();
        picker->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < names.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget()->objectName());
        }
        return reached;
    };
    // Filling both fields enables Connect, so it is in the tab chain.
    QTest::keyClicks(settings->find<QLineEdit>(u"syncServer"_s), u"https://dav.example.org"_s);
    QTest::keyClicks(settings->find<QLineEdit>(u"syncUser"_s), u"anna"_s);
    // The snooze length comes between the appearance and the sync section, as shown.
    const QStringList form { u"snoozeLengthPicker"_s, u"syncServer"_s, u"syncUser"_s,
        u"syncPassword"_s, u"syncConnect"_s };
    QCOMPARE(walk(form), form);

    Q_EMIT m_service->listsFound({ { QUrl(u"https://dav.example.org/l/"_s), u"L"_s } });
    // The form's fields leave the chain while the lists page shows.
    const QStringList lists { u"snoozeLengthPicker"_s, u"syncListPicker"_s, u"syncCancelLists"_s,
        u"syncUseList"_s };
    QCOMPARE(walk(lists), lists);

    // NeedsPassword shows the password row. Typing enables Use, so it takes focus.
    m_service->setAccount(anAccount());
    m_service->setStatus(statusOf(SyncStatus::Kind::NeedsPassword));
    QTest::keyClicks(settings->find<QLineEdit>(u"syncRunPassword"_s), u"pw"_s);
    // Sync now is absent because it is disabled in NeedsPassword. After Disconnect the chain wraps
    // back to the appearance picker.
    const QStringList connected { u"snoozeLengthPicker"_s, u"syncRunPassword"_s,
        u"syncUsePassword"_s, u"syncDisconnect"_s, u"appearancePicker"_s };
    QCOMPARE(walk(connected), connected);
}

void SyncSettingsTest::everyControlHasAName()
{
    const auto settings = openSettings();
    QVERIFY(settings);
    // Visiting each page in turn makes the widgets of all of them exist.
    Q_EMIT m_service->listsFound({});
    m_service->setAccount(anAccount());
    m_service->setStatus(statusOf(SyncStatus::Kind::NeedsPassword));
    const QList<QWidget *> controls = settings->section()->findChildren<QWidget *>();
    int named = 0;
    for (QWidget *control : controls) {
        // Only widgets that can take focus must be named.
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        // A failure names the widget by its objectName.
        QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName()));
        ++named;
    }
    // At least 10 named controls, so the loop cannot pass with almost nothing found.
    QVERIFY(named >= 10);
    QCOMPARE(accessibleName(settings->find<QWidget>(u"syncServer"_s)), u"Server address"_s);
    QCOMPARE(accessibleName(settings->find<QWidget>(u"syncPassword"_s)), u"Password"_s);
}

void SyncSettingsTest::mainWindowLineOnlyWhenNeeded()
{
    StoreFixture f(kNow);
    m_service->setAccount(anAccount());
    MainWindow window(*f.store, m_service.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Returns nullptr when the notice has not been built yet or is hidden.
    const auto line = [&window]() -> QWidget * {
        QWidget *notice = window.syncNotice();
        return notice && notice->isVisible() ? notice : nullptr;
    };
    using K = SyncStatus::Kind;
    // These kinds need no action from the user, so they show no line.
    for (const K quiet : { K::Off, K::Syncing, K::Synced, K::Unreachable, K::Failed }) {
        m_service->setStatus(statusOf(quiet));
        QVERIFY2(!line(), qPrintable(QString::number(int(quiet))));
    }
    // Built only once it is needed.
    QVERIFY(!window.syncNotice());

    struct Needed
    {
        K kind;
        bool keyringAnswers;
        QString text;
    };
    // keyringAnswers decides between the session-only wording and the plain one.
    const QList<Needed> needed {
        { K::WrongCredentials, false, u"Sync stopped: wrong user name or password."_s },
        { K::CertificateUntrusted, false,
            u"Sync stopped: the server's certificate is not trusted."_s },
        { K::NeedsPassword, false, u"Sync needs your password for this session."_s },
        { K::NeedsPassword, true, u"Sync needs your password."_s },
    };
    for (const auto &[kind, keyringAnswers, text] : needed) {
        // Synced between rows clears the line, so each row is a fresh appearance with its own
        // alert.
        m_service->setStatus(statusOf(K::Synced));
        heard.clear();
        SyncStatus status = statusOf(kind);
        status.keyringAnswers = keyringAnswers;
        m_service->setStatus(status);
        QTRY_VERIFY(line());
        auto *message = line()->findChild<QLabel *>(u"syncNoticeMessage"_s);
        QCOMPARE(message->text(), text);
        QVERIFY(alerted(message));
    }
    // Directly under the top bar, across the window, above the column.
    QWidget *notice = line();
    ContentView *content = window.contentView();
    // QRect::bottom() is top + height - 1, so +1 is the first row below the top bar.
    QTRY_COMPARE(
        notice->mapTo(content, QPoint(0, 0)).y(), content->topBar()->geometry().bottom() + 1);
    QCOMPARE(notice->width(), content->width());
    // The scroll area starts right where the notice ends, so nothing overlaps.
    QCOMPARE(content->scrollArea()->geometry().top(),
        notice->mapTo(content, QPoint(0, 0)).y() + notice->height());
    // Tab reaches its button just before the composer's field.
    QWidget *button = notice->findChild<QWidget *>(u"syncNoticeSettings"_s);
    QCOMPARE(accessibleName(button), u"Sync settings"_s);
    QWidget *field = content->findChild<QWidget *>(u"composerField"_s);
    QVERIFY(field);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    // Tab and Backtab between the button and the composer field show the two are neighbours in the
    // tab order.
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button);

    m_service->setStatus(statusOf(K::Synced));
    // Returning to Synced hides the line again.
    QTRY_VERIFY(!line());
}

void SyncSettingsTest::mainWindowLineOpensTheSettings()
{
    StoreFixture f(kNow);
    AppearanceSetting setting(m_dir->filePath(u"Tollo.ini"_s));
    m_service->setAccount(anAccount());
    // The status is set before the app is built, so the line is needed as soon as the window
    // shows.
    m_service->setStatus(statusOf(SyncStatus::Kind::NeedsPassword));
    TolloApp app(*f.store, setting, m_service.get());
    app.showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
    QVERIFY(app.mainWindow()->syncNotice());
    QTest::mouseClick(app.mainWindow()->syncNotice()->settingsButton(), Qt::LeftButton);
    // The check also covers the settings window not existing until the button asks for it.
    QTRY_VERIFY(app.settingsWindow() && app.settingsWindow()->isVisible());
    SyncSection *section = app.settingsWindow()->view()->syncSection();
    QVERIFY(section);
    QCOMPARE(section->page(), SyncSection::Page::Connected);
    // The button leads straight to the field where the password is typed.
    QVERIFY(app.settingsWindow()->findChild<QWidget *>(u"syncRunPassword"_s)->isVisible());
}

QTEST_MAIN(SyncSettingsTest)
#include "tst_syncsettings.moc"
