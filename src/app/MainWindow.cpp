#include "app/MainWindow.h"

#include "app/SyncNotice.h"
#include "design/WindowChrome.h"
#include "design/WindowFrameHelper.h"
#include "sync/SyncService.h"
#include "views/ContentView.h"
#include "views/EyebrowButton.h"
#include "views/TopBar.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

MainWindow::MainWindow(ReminderStore &store, SyncService *sync, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_content(new ContentView(store, this))
    , m_sync(sync)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Tollo"));
    // Closing only hides: the application, its store and clock keep running.
    setAttribute(Qt::WA_DeleteOnClose, false);
    followContentWidth();
    connect(
        m_content, &ContentView::minimumContentWidthChanged, this, &MainWindow::followContentWidth);
    resize(defaultWindowSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_content);

    new WindowFrameHelper(this);

    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &MainWindow::toggleFullScreen);
    auto *close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // The window's own controls take no focus: each has a key, named where it is shown.
    WindowChrome *chrome = m_content->topBar()->chrome();
    const auto keyFor = [this, chrome](WindowChrome::Button button, const QKeySequence &keys) {
        QAbstractButton *control = chrome->button(button);
        const QString keyText = keys.toString(QKeySequence::NativeText);
        control->setToolTip(
            tr("%1 (%2)", "window control, its key").arg(control->accessibleName(), keyText));
        control->setAccessibleDescription(tr("Key %1").arg(keyText));
        if (button == WindowChrome::Close)
            return;
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, control, &QAbstractButton::click);
    };
    keyFor(WindowChrome::Close, close->key());
    keyFor(WindowChrome::Minimise, QKeySequence(Qt::CTRL | Qt::Key_M));
    keyFor(WindowChrome::Zoom, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));

    connect(m_content, &ContentView::settingsRequested, this, &MainWindow::settingsRequested);
    connect(m_content, &ContentView::quitRequested, this, &MainWindow::quitRequested);
    if (m_sync) {
        connect(m_sync, &SyncService::statusChanged, this, &MainWindow::followSync);
        followSync();
    }
}

void MainWindow::followSync()
{
    // Built the first time sync needs the user (most sessions never do); it then follows the
    // status itself.
    if (m_syncNotice || !m_sync->status().needsUser())
        return;
    m_syncNotice = new SyncNotice(*m_sync, m_content);
    connect(m_syncNotice, &SyncNotice::settingsRequested, this, &MainWindow::settingsRequested);
    m_content->addLineUnderTopBar(m_syncNotice, m_syncNotice->settingsButton());
}

void MainWindow::present()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::followContentWidth()
{
    // Larger text widens the clock, the chips and the buttons: the window then keeps them whole
    // rather than cutting them.
    setMinimumSize(minimumWindowSize.expandedTo(QSize(m_content->minimumContentWidth(), 0)));
}
