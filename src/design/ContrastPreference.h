#pragma once

#include <QtGlobal>
#include <optional>

/// The desktop's wish for high contrast, from two sources: the settings portal's own
/// `org.freedesktop.appearance` `contrast` key (1 asks for high contrast, 0 has no preference),
/// which decides wherever the portal offers it, else GNOME's
/// `org.gnome.desktop.a11y.interface` `high-contrast`. Neither known: normal contrast.
class ContrastPreference
{
public:
    /// The portal's `contrast` value; nothing where the portal does not offer the key.
    void setPortalContrast(std::optional<quint32> value);
    /// GNOME's `high-contrast`; nothing where it is unknown.
    void setGnomeHighContrast(std::optional<bool> value);

    bool isHigh() const;

private:
    std::optional<quint32> m_portal;
    std::optional<bool> m_gnome;
};
