#pragma once

#include <QWidget>

class AppearanceSetting;
class Clock;
class SettingsView;
class SyncService;

/// The small window holding the settings view; sized to it, closed with Escape (which first
/// stops a connection attempt that runs).
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    /// With a sync service (and the clock for its status line), the view has the sync section.
    explicit SettingsWindow(AppearanceSetting &setting, SyncService *sync = nullptr,
        const Clock *clock = nullptr, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }
    void present();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void applyPalette();

    SettingsView *m_view;
};
