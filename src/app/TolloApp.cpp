#include "app/TolloApp.h"

#include "app/AfterFirstFrame.h"
#include "app/AppLog.h"
#include "app/AppearanceSetting.h"
#include "app/CaretBlinkLimit.h"
#include "app/FirstFrameLog.h"
#include "app/GlobalShortcut.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/PluralTranslator.h"
#include "app/SettingsWindow.h"
#include "app/SharedStore.h"
#include "app/SingleInstance.h"
#include "base/DBusNames.h"
#include "cli/ReminderBusAdaptor.h"
#include "delivery/Autostart.h"
#include "delivery/ReminderDelivery.h"
#include "delivery/SessionCenter.h"
#include "design/AppearanceState.h"
#include "design/CorvaneFont.h"
#include "design/DesktopTextScale.h"
#include "design/Resources.h"
#include "design/TextScale.h"
#include "store/NotificationCenter.h"
#include "store/ReminderStore.h"
#include "store/SnoozeSetting.h"
#include "sync/BackgroundSyncTimer.h"
#include "sync/CalDavSyncService.h"
#include "sync/DeferredPasswordKeeper.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "sync/FirstSyncWait.h"
#include "views/ContentView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A Tollo started by the bus for a snooze stays this long after its last call, in case more
// follow, before it ends.
constexpr int kBackgroundIdleMs = 10000;
// QtDBus tells nobody that its connection ended; a Tollo serving in the background looks.
constexpr int kBusWatchMs = 1000;
// How long the launch's catch-up of missed reminders waits for the first sync at most.
constexpr std::chrono::seconds kFirstSyncWait { 10 };

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> *heldMessages = nullptr;

// While the platform plugin starts, Qt reports a missing display with a few warnings and then
// aborts. Hold the warnings and turn the abort into one line and an ordinary failure exit.
void holdDuringStartup(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("WAYLAND_DISPLAY").isEmpty()
            ? qgetenv("DISPLAY")
            : qgetenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "tollo: cannot open a window: no display could be opened%s%s\n",
            display.isEmpty() ? "" : " at ", display.constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (heldMessages)
        heldMessages->append({ type, QByteArray(context.category), text });
}

std::unique_ptr<QApplication> startGui(int &argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("tollo: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY "
                   "is set)\n",
            stderr);
        return nullptr;
    }
    QList<HeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdDuringStartup);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

} // namespace

int TolloApp::run(int argc, char *argv[])
{
    const auto app = startGui(argc, argv);
    if (!app)
        return EXIT_FAILURE;
    QApplication::setApplicationName(QStringLiteral("tollo"));
    QApplication::setApplicationVersion(QStringLiteral(TOLLO_VERSION));
    QGuiApplication::setDesktopFileName(DBusNames::kAppId);
    // English plural forms first: the user's language, installed after, is looked up before it.
    PluralTranslator::install(*app);
    Language::apply(QLocale::system());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A small reminder application."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption(
        QStringLiteral("settings"), QStringLiteral("Open the settings window."));
    parser.addOption(settingsOption);
    const QCommandLineOption newOption(QStringLiteral("new"),
        QStringLiteral("Open the main window with the text field of a new reminder focused."));
    parser.addOption(newOption);
    // How the session bus starts Tollo for a call (the D-Bus service file): no window of its own.
    QCommandLineOption serviceOption(QStringLiteral("gapplication-service"));
    serviceOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(serviceOption);
    parser.process(*app);
    const bool wantsSettings = parser.isSet(settingsOption);
    const bool wantsNew = parser.isSet(newOption);
    const bool asService = parser.isSet(serviceOption);

    SingleInstance instance(QDBusConnection::sessionBus());
    // The command line's interface, there before the name is claimed; the store it serves is
    // loaded only after the claim.
    new ReminderBusAdaptor(&instance, []() -> ReminderStore & { return SharedStore::store(); });
    const auto request = asService ? SingleInstance::Request::Serve
        : wantsSettings            ? SingleInstance::Request::OpenSettings
        : wantsNew                 ? SingleInstance::Request::NewReminder
                                   : SingleInstance::Request::ShowWindow;
    switch (instance.claim(request)) {
    case SingleInstance::Outcome::HandedOver:
        return EXIT_SUCCESS;
    case SingleInstance::Outcome::OwnerNotAnswering:
        std::fputs("tollo: Tollo is already running but does not answer\n", stderr);
        return EXIT_FAILURE;
    case SingleInstance::Outcome::Primary:
    case SingleInstance::Outcome::NoBus:
        break;
    }

    // The faces must be known before the first view is built.
    CorvaneFont::registerBundled(Resources::directory());
    // Read once, before the first view measures its text.
    TextScale::setFactor(DesktopTextScale::read(QDBusConnection::sessionBus()));

    AppearanceSetting setting;
    ReminderStore &store = SharedStore::store();
    DeferredPasswordKeeper keeper;
    CalDavSyncService sync(store, keeper);
    // The timer runs the sync while no window does; it exists only while an account is connected.
    BackgroundSyncTimer backgroundSync(
        QDBusConnection::sessionBus(), deliveryProgram(QCoreApplication::applicationFilePath()));
    sync.setBackgroundTimer([&backgroundSync](bool installed) {
        const auto logged = [installed](const std::optional<QString> &failure) {
            if (failure)
                qCWarning(lcApp) << "the background sync timer was not"
                                 << (installed ? "installed:" : "removed:") << *failure;
        };
        if (installed)
            backgroundSync.install(logged);
        else
            backgroundSync.remove(logged);
    });
    TolloApp tollo(store, setting, &sync);

    QObject::connect(
        &instance, &SingleInstance::showWindowRequested, &tollo, &TolloApp::showMainWindow);
    QObject::connect(
        &instance, &SingleInstance::settingsRequested, &tollo, &TolloApp::openSettings);
    QObject::connect(
        &instance, &SingleInstance::newReminderRequested, &tollo, &TolloApp::newReminder);
    // A desktop-wide key for a new reminder where the desktop's portal offers one.
    GlobalShortcut shortcut(QDBusConnection::sessionBus());
    QObject::connect(&shortcut, &GlobalShortcut::activated, &tollo, &TolloApp::newReminder);
    QObject::connect(&instance, &SingleInstance::snoozeRequested, &tollo, &TolloApp::snooze);
    QObject::connect(
        &instance, &SingleInstance::acknowledgeRequested, &tollo, &TolloApp::acknowledge);
    QObject::connect(
        &instance, &SingleInstance::advanceRequested, &tollo, &TolloApp::advanceSeries);
    // The background sync asks the running Tollo, the one writer of the store, to sync instead.
    QObject::connect(&instance, &SingleInstance::syncRequested, &sync, &SyncService::syncNow);

    QObject::connect(SharedStore::delivery().get(), &ReminderDelivery::openWindowRequested, &tollo,
        &TolloApp::showMainWindow);
    QObject::connect(app.get(), &QGuiApplication::applicationStateChanged, &store,
        [&store](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                store.refreshPermission();
        });
    CaretBlinkLimit caret;

    // Nothing of this is seen in the first frame: the notification centre's answers, the
    // requests and the login entry can all come a moment later.
    AfterFirstFrame::run(tollo.mainWindow()->contentView(), [&store, &caret, &sync, &shortcut] {
        shortcut.bind();
        sync.start();
        // A reminder answered on another device while this one was off is no missed one: the
        // catch-up waits for what the first sync brings (a little, where the server is slow).
        FirstSyncWait::then(sync, kFirstSyncWait, [&store] { store.start(); });
        caret.followDesktop();
        Autostart::ensureResyncEntry(QCoreApplication::applicationFilePath());
    });
    FirstFrameLog::watch(tollo.mainWindow()->contentView());
    if (asService) {
        tollo.serveInBackground();
        return app->exec();
    }
    if (wantsNew)
        tollo.newReminder();
    else
        tollo.showMainWindow();
    if (wantsSettings)
        tollo.openSettings();
    return app->exec();
}

TolloApp::TolloApp(
    ReminderStore &store, AppearanceSetting &setting, SyncService *sync, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_setting(setting)
    , m_sync(sync)
{
    // Closing the window leaves the store, its clock and the in-process centre running.
    QApplication::setQuitOnLastWindowClosed(false);

    AppearanceState &appearance = AppearanceState::instance();
    appearance.setMode(m_setting.value());
    connect(&m_setting, &AppearanceSetting::changed, &appearance, &AppearanceState::setMode);

    m_backgroundIdle.setSingleShot(true);
    m_backgroundIdle.setInterval(kBackgroundIdleMs);
    connect(&m_backgroundIdle, &QTimer::timeout, this, &TolloApp::quitIfIdleInBackground);
    m_busWatch.setInterval(kBusWatchMs);
    connect(&m_busWatch, &QTimer::timeout, this, [this] {
        if (m_inBackground && !QDBusConnection::sessionBus().isConnected())
            QCoreApplication::quit();
    });

    m_window = std::make_unique<MainWindow>(m_store, m_sync);
    addAppShortcuts(m_window.get());
    connect(m_window.get(), &MainWindow::settingsRequested, this, &TolloApp::openSettings);
    connect(m_window.get(), &MainWindow::quitRequested, qApp, &QCoreApplication::quit,
        Qt::QueuedConnection);
}

TolloApp::~TolloApp() = default;

void TolloApp::showMainWindow()
{
    m_inBackground = false;
    m_backgroundIdle.stop();
    m_window->present();
}

void TolloApp::newReminder()
{
    showMainWindow();
    if (Composer *composer = m_window->findChild<Composer *>())
        composer->field()->setFocus(Qt::OtherFocusReason);
}

void TolloApp::snooze(const QString &identifier)
{
    m_store.snooze(identifier, SnoozeSetting().seconds());
    if (m_inBackground)
        m_backgroundIdle.start();
}

void TolloApp::acknowledge(const QString &identifier)
{
    m_store.acknowledge(identifier);
    if (m_inBackground)
        m_backgroundIdle.start();
}

void TolloApp::advanceSeries()
{
    m_store.advanceSeries();
    // A place in the request window may have come free, and the series' next occurrence waits
    // for its request.
    m_store.refill();
    if (m_inBackground)
        m_backgroundIdle.start();
}

void TolloApp::serveInBackground()
{
    m_inBackground = true;
    m_backgroundIdle.start();
    m_busWatch.start();
}

void TolloApp::quitIfIdleInBackground()
{
    if (!m_inBackground)
        return;
    // The in-process centre fires reminders only while Tollo runs; systemd's timers do not
    // need it once the manager has taken every change.
    NotificationCenter *center = m_store.center();
    switch (center->keeping()) {
    case NotificationCenter::Keeping::NotYetKnown:
        // The session's centre is chosen a moment after the start: ask again once it is.
        return m_backgroundIdle.start();
    case NotificationCenter::Keeping::WhileRunning:
        return;
    case NotificationCenter::Keeping::BeyondProcess:
        break;
    }
    QPointer<TolloApp> self(this);
    center->whenIdle([self] {
        if (self && self->m_inBackground && !self->m_backgroundIdle.isActive())
            QCoreApplication::quit();
    });
}

void TolloApp::openSettings()
{
    m_inBackground = false;
    m_backgroundIdle.stop();
    if (!m_settings) {
        m_settings = std::make_unique<SettingsWindow>(m_setting, m_sync, &m_store.clock());
        addAppShortcuts(m_settings.get());
    }
    m_settings->present();
}

void TolloApp::addAppShortcuts(QWidget *window)
{
    auto *quit = new QShortcut(QKeySequence::Quit, window);
    connect(quit, &QShortcut::activated, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    auto *settings = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), window);
    connect(settings, &QShortcut::activated, this, &TolloApp::openSettings);
}
