#include "app/SettingsWindow.h"

#include "app/SettingsView.h"
#include "app/SyncSection.h"
#include "delivery/WakeComputer.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"

#include <QApplication>
#include <QDBusConnection>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(
    AppearanceSetting &setting, SyncService *sync, const Clock *clock, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(new SettingsView(setting, sync, clock, this))
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(tr("Tollo Settings"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The appearance setting is the main window's; this window follows the desktop.
    AppearanceState::setFollowsSystem(this);
    // Grounds and inks from the palette's tokens, so the controls and the token-coloured
    // labels and buttons agree whatever palette the platform gives.
    applyPalette();
    connect(&AppearanceState::instance(), &AppearanceState::changed, this,
        &SettingsWindow::applyPalette);

    // Whether the user manager may wake the machine does not change while it runs.
    m_view->setWakeUnavailable(WakeComputer::unavailableReason(QDBusConnection::sessionBus()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape first stops a connection attempt; once nothing runs, it closes the window.
        if (SyncSection *sync = m_view->syncSection(); sync && sync->cancelAttempt())
            return;
        close();
    });
    auto *close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    // A connection attempt ends with the window: nothing of it is kept.
    if (SyncSection *sync = m_view->syncSection())
        sync->cancelAttempt();
    QWidget::closeEvent(event);
}

void SettingsWindow::applyPalette()
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPalette palette = QApplication::palette(this);
    const auto set = [&palette, appearance](QPalette::ColorRole role, const DynamicColor &token) {
        palette.setColor(role, token.resolve(appearance));
    };
    set(QPalette::Window, Corvane::canvasSoft);
    set(QPalette::Base, Corvane::canvas);
    set(QPalette::AlternateBase, Corvane::canvasSoft);
    set(QPalette::Button, Corvane::canvas);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text,
             QPalette::ButtonText, QPalette::BrightText })
        set(role, Corvane::ink);
    set(QPalette::PlaceholderText, Corvane::inkWhisper);
    for (const QPalette::ColorRole role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, Corvane::inkWhisper.resolve(appearance));
    setPalette(palette);
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}
