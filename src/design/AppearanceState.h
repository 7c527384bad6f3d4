#pragma once

#include "design/Appearance.h"
#include "design/ContrastPreference.h"

#include <QObject>
#include <QString>

class QDBusVariant;
class QWidget;

/// The application-wide appearance: the desktop's light/dark and contrast preferences and the
/// stored "appearance" setting. Emits changed() whenever the appearance of any window may have
/// changed, and repaints every widget of the application when it does.
class AppearanceState : public QObject
{
    Q_OBJECT
public:
    /// The one instance, created on first use (needs a QGuiApplication). Starts watching the
    /// desktop's colour scheme on creation.
    static AppearanceState &instance();

    /// Applies a stored "appearance" value: "light" and "dark" force that variant; "system" and
    /// every other value (including "Dark") follow the desktop.
    void setMode(const QString &storedValue);
    QString mode() const;

    /// The desktop's appearance (portal colour-scheme, or the platform palette without a portal).
    Appearance systemAppearance() const;
    /// Overrides what the desktop reported; used by the portal watcher and by tests.
    void setSystemAppearance(Appearance appearance);

    /// Whether the desktop asks for high contrast (ContrastPreference); follows the portal live.
    bool highContrast() const;
    /// Overrides what the desktop reported; used by the portal watcher and by tests.
    void setContrast(const ContrastPreference &contrast);

    /// The appearance of windows that follow the setting (the main window): the forced variant,
    /// or the desktop's; in high contrast where the desktop asks for it, whatever the setting.
    Appearance appearance() const;

    /// The appearance `widget` is drawn in: its window's, which is appearance() unless the window
    /// was marked with setFollowsSystem(); a null widget gets appearance().
    Appearance appearanceFor(const QWidget *widget) const;

    /// Marks a top-level window (the settings window) as following the desktop, not the setting.
    static void setFollowsSystem(QWidget *window, bool follows = true);

Q_SIGNALS:
    void changed();

public Q_SLOTS:
    // Receives the portal's SettingChanged; QtDBus only connects signals to public slots.
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    explicit AppearanceState(QObject *parent = nullptr);
    void watchPortal();
    void read(const QString &group, const QString &key);
    void applyPortalValue(const QString &group, const QString &key, const QVariant &value);
    void notifyIfChanged(Appearance oldMain, Appearance oldSystem);
    void repaintAll();

    QString m_mode = QStringLiteral("system");
    Appearance m_system = Appearance::Light;
    ContrastPreference m_contrast;
};
