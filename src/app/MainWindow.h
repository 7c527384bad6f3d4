#pragma once

#include <QWidget>

class ContentView;
class ReminderStore;

/// The one main window: frameless, its ground the canvas, holding the content view.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize defaultWindowSize { 440, 640 };
    static constexpr QSize minimumWindowSize { 400, 520 };

    explicit MainWindow(ReminderStore &store, QWidget *parent = nullptr);

    ContentView *contentView() const { return m_content; }

    /// Shows the window (again), brings it to the front and gives it the focus.
    void present();
    void toggleFullScreen();

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

private:
    ContentView *m_content;
};
