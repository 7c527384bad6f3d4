#pragma once

#include <QObject>
#include <optional>

class QDBusVariant;

/// Whether the desktop asks for no animations, read through the settings portal: GNOME's
/// `org.gnome.desktop.interface` `enable-animations` off, or the Qt desktop's own
/// `org.kde.kdeglobals.KDE` `AnimationDurationFactor` at 0. Where it does, list changes and fades
/// end at once.
class ReducedMotion : public QObject
{
    Q_OBJECT

public:
    /// The one instance, created on first use (needs a QGuiApplication); starts watching the
    /// portal on creation.
    static ReducedMotion &instance();

    bool isActive() const;
    /// Overrides what the portal reported (nothing: the portal has no say); used by the portal
    /// watcher and by tests.
    void setDesktopAnimations(std::optional<bool> enabled);

Q_SIGNALS:
    void changed();

public Q_SLOTS:
    // Receives the portal's SettingChanged; QtDBus only connects signals to public slots.
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    explicit ReducedMotion(QObject *parent = nullptr);
    void watchPortal();
    void read(const QString &group, const QString &key);
    void apply(const QString &group, const QString &key, const QVariant &value);

    std::optional<bool> m_desktopAnimations;
    std::optional<double> m_durationFactor;
};
