#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSettings;

/// The stored user setting "appearance" ("system", "light" or "dark"; anything else reads as
/// written and means "system"). Writes reach the file at once and every reader in the process
/// through `changed`.
class AppearanceSetting : public QObject
{
    Q_OBJECT

public:
    /// The user's settings: `$XDG_CONFIG_HOME/Tollo/Tollo.ini`.
    explicit AppearanceSetting(QObject *parent = nullptr);
    /// An INI file of the caller's choosing (tests).
    explicit AppearanceSetting(const QString &iniPath, QObject *parent = nullptr);
    ~AppearanceSetting() override;

    static QString key();
    /// The settings file, which other settings of the user share.
    QString fileName() const;
    static QString defaultValue();

    /// The stored text, or "system" when nothing is stored.
    QString value() const;
    /// Stores `value` (an equal value writes nothing) and emits `changed`.
    void setValue(const QString &value);

Q_SIGNALS:
    void changed(const QString &value);

private:
    std::unique_ptr<QSettings> m_settings;
};
