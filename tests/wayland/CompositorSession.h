#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Wayland compositor of the test's own, on a socket in a private XDG_RUNTIME_DIR, stopped when
// the object goes away. Weston headless; Weston nested in an Xvfb of its own, since Weston's
// headless backend has no input devices and its X11 backend takes pointer and keyboard from the
// X server, where xdotool drives them; or sway headless, which (unlike Weston 10) offers
// xdg-activation.
class CompositorSession
{
public:
    enum class Backend { Weston, WestonInXvfb, Sway };
    static constexpr int width = 1000;
    static constexpr int height = 760;

    explicit CompositorSession(Backend backend);
    ~CompositorSession();

    /// Empty when the compositor runs, else why it could not be started.
    QString failure() const { return m_failure; }
    /// The failure is a tool this machine lacks, not a fault.
    bool toolMissing() const { return m_toolMissing; }
    /// Environment for a Wayland client of this compositor: no X display, no forced platform.
    QProcessEnvironment clientEnvironment() const;
    /// The whole output, through Weston's screenshooter (needs --debug, which the session sets).
    QImage screenshot();
    /// Runs xdotool on the nested backend's X display; false if it failed.
    bool xdotool(const QStringList &arguments);

private:
    bool needs(const QStringList &programs);
    bool startXvfb();
    void startWeston(Backend backend);
    void startSway();
    void waitForSocket(const QString &readyLine);

    QTemporaryDir m_runtime;
    QProcess m_xvfb;
    QProcess m_compositor;
    QString m_socket;
    QString m_xDisplay;
    QString m_failure;
    bool m_toolMissing = false;
    int m_shots = 0;
};
