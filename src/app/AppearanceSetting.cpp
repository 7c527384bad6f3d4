/*
 * Keeps one string under the key "appearance" in an INI file, either the user's own or one at a
 * given path. Reads fall back to "system" when the key is absent, and each real write is flushed
 * to disk at once and announced through changed.
 */
#include "app/AppearanceSetting.h"

#include <QSettings>

AppearanceSetting::AppearanceSetting(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
          QStringLiteral("Tollo"), QStringLiteral("Tollo")))
{ }

AppearanceSetting::AppearanceSetting(const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{ }

AppearanceSetting::~AppearanceSetting() = default;

QString AppearanceSetting::fileName() const
{
    return m_settings->fileName();
}

QString AppearanceSetting::key()
{
    return QStringLiteral("appearance");
}

QString AppearanceSetting::defaultValue()
{
    return QStringLiteral("system");
}

QString AppearanceSetting::value() const
{
    return m_settings->value(key(), defaultValue()).toString();
}

void AppearanceSetting::setValue(const QString &value)
{
    // A write and the signal are skipped only when the key already exists with an equal value. An
    // unstored key set to "system" is still written, even though value() already reports "system"
    // as the default.
    if (m_settings->contains(key()) && value == this->value())
        return;
    m_settings->setValue(key(), value);
    // The settings window promises the choice is kept at once, not at exit.
    m_settings->sync();
    Q_EMIT changed(value);
}
