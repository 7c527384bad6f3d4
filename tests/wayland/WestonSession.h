#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Weston compositor of the test's own, on a socket in a private XDG_RUNTIME_DIR, stopped when
// the object goes away. Headless, or nested in an Xvfb of its own: Weston's headless backend has
// no input devices, its X11 backend takes pointer and keyboard from the X server, where xdotool
// can drive them.
class WestonSession
{
public:
    enum class Backend { Headless, NestedInXvfb };
    static constexpr int width = 1000;
    static constexpr int height = 760;

    explicit WestonSession(Backend backend);
    ~WestonSession();

    /// Empty when the compositor runs, else why it could not be started.
    QString failure() const { return m_failure; }
    /// The failure is a tool this machine lacks, not a fault.
    bool toolMissing() const { return m_toolMissing; }
    QString runtimeDir() const { return m_runtime.path(); }
    QString socketName() const { return QStringLiteral("tollo-test"); }
    /// The X display Weston's window is on (nested backend only).
    QString xDisplay() const { return m_xDisplay; }
    /// Environment for a Wayland client of this compositor: no X display, no forced platform.
    QProcessEnvironment clientEnvironment() const;
    /// The whole output, through Weston's screenshooter (needs --debug, which the session sets).
    QImage screenshot();
    /// Runs xdotool on the nested backend's X display; false if it failed.
    bool xdotool(const QStringList &arguments);

private:
    bool startXvfb();

    QTemporaryDir m_runtime;
    QProcess m_xvfb;
    QProcess m_weston;
    QString m_xDisplay;
    QString m_failure;
    bool m_toolMissing = false;
    int m_shots = 0;
};
