#include "store/SnoozeSetting.h"

#include <QSettings>
#include <memory>

namespace {

std::unique_ptr<QSettings> open(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
            QStringLiteral("Tollo"), QStringLiteral("Tollo"));
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

} // namespace

QList<int> SnoozeSetting::choices()
{
    return { 5, 10, 15, 30, 60 };
}

QString SnoozeSetting::key()
{
    return QStringLiteral("snoozeMinutes");
}

SnoozeSetting::SnoozeSetting() = default;

SnoozeSetting::SnoozeSetting(QString iniPath)
    : m_iniPath(std::move(iniPath))
{ }

int SnoozeSetting::minutes() const
{
    // Read afresh each time: the window may have changed it since this process started.
    bool ok = false;
    const int stored = open(m_iniPath)->value(key()).toInt(&ok);
    return ok && choices().contains(stored) ? stored : kDefaultMinutes;
}

bool SnoozeSetting::setMinutes(int minutes)
{
    if (!choices().contains(minutes))
        return false;
    const auto settings = open(m_iniPath);
    // A user who never chose keeps a file without the key, as before.
    if (!settings->contains(key()) && minutes == kDefaultMinutes)
        return true;
    settings->setValue(key(), minutes);
    settings->sync();
    return settings->status() == QSettings::NoError;
}
