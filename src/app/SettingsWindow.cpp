#include "app/SettingsWindow.h"

#include "app/SettingsView.h"
#include "design/AppearanceState.h"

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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto *close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}
