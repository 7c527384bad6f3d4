#include "app/MainWindow.h"

#include "design/WindowFrameHelper.h"
#include "views/ContentView.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

MainWindow::MainWindow(ReminderStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_content(new ContentView(store, this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Tollo"));
    // Closing only hides: the application, its store and clock keep running.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(minimumWindowSize);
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

    connect(m_content, &ContentView::settingsRequested, this, &MainWindow::settingsRequested);
    connect(m_content, &ContentView::quitRequested, this, &MainWindow::quitRequested);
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
