#pragma once

#include <QWidget>

class ContentView;
class ReminderStore;
class SyncNotice;
class SyncService;

/// The one main window: frameless, its ground the canvas, holding the content view.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize defaultWindowSize { 440, 640 };
    static constexpr QSize minimumWindowSize { 400, 520 };

    /// With a sync service, a line under the top bar tells when sync needs the user.
    explicit MainWindow(
        ReminderStore &store, SyncService *sync = nullptr, QWidget *parent = nullptr);

    ContentView *contentView() const { return m_content; }
    /// The sync line, once sync has first needed the user.
    SyncNotice *syncNotice() const { return m_syncNotice; }

    /// Shows the window (again), brings it to the front and gives it the focus.
    void present();
    void toggleFullScreen();

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

private:
    void followSync();
    void followContentWidth();

    ContentView *m_content;
    SyncService *m_sync;
    SyncNotice *m_syncNotice = nullptr;
};
