#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

class AppearanceSetting;
class MainWindow;
class QWidget;
class ReminderStore;
class SettingsWindow;
class SingleInstance;
class SyncService;

/// The application: one per session, the store, the main window and the settings window.
class TolloApp : public QObject
{
    Q_OBJECT

public:
    /// Runs the windowed application (after the headless modes were ruled out) and returns the
    /// process's exit code.
    static int run(int argc, char *argv[]);

    /// `sync`, where given, is shown in the settings window and, when it needs the user, in the
    /// main window; it outlives the application object.
    TolloApp(ReminderStore &store, AppearanceSetting &setting, SyncService *sync = nullptr,
        QObject *parent = nullptr);
    ~TolloApp() override;

    MainWindow *mainWindow() const { return m_window.get(); }
    SettingsWindow *settingsWindow() const { return m_settings.get(); }

    void showMainWindow();
    void openSettings();
    /// Shows the main window with the text field of a new reminder focused.
    void newReminder();
    /// Snoozes the reminder with this id (the notification's action).
    void snooze(const QString &identifier);
    void acknowledge(const QString &identifier);
    /// Moves the repeating reminders whose occurrence has come on, and saves them.
    void advanceSeries();
    /// Runs without a window, as when the bus started Tollo for a call: ends once idle unless
    /// a window is asked for meanwhile.
    void serveInBackground();

private:
    void addAppShortcuts(QWidget *window);
    void quitIfIdleInBackground();

    ReminderStore &m_store;
    AppearanceSetting &m_setting;
    SyncService *m_sync;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<SettingsWindow> m_settings;
    bool m_inBackground = false;
    QTimer m_backgroundIdle;
    /// While serving in the background: nothing is left to serve once the bus has gone.
    QTimer m_busWatch;
};
