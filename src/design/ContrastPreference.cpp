/*
 * Stores two optional contrast readings and reports high contrast, with the portal's value taking
 * precedence over GNOME's.
 */
#include "design/ContrastPreference.h"

void ContrastPreference::setPortalContrast(std::optional<quint32> value)
{
    m_portal = value;
}

void ContrastPreference::setGnomeHighContrast(std::optional<bool> value)
{
    m_gnome = value;
}

bool ContrastPreference::isHigh() const
{
    if (m_portal)
        return *m_portal == 1;
    return m_gnome.value_or(false);
}
