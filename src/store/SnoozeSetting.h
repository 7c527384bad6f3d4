#pragma once

#include <QList>
#include <QString>

/// The user's snooze length, in whole minutes: one of `choices()`, 10 unless the user chose
/// another. Kept in the user's settings (`$XDG_CONFIG_HOME/Tollo/Tollo.ini`, key
/// `snoozeMinutes`), which the window writes and the delivery program reads at each snooze, so a
/// notification's button and its snooze agree whichever process handles them.
class SnoozeSetting
{
public:
    static constexpr int kDefaultMinutes = 10;

    /// The lengths offered: 5, 10, 15 and 30 minutes and an hour.
    static QList<int> choices();
    static QString key();

    /// The user's settings.
    SnoozeSetting();
    /// An INI file of the caller's choosing (tests).
    explicit SnoozeSetting(QString iniPath);

    /// The stored length; the default where none is stored or what is stored is not a choice.
    int minutes() const;
    double seconds() const { return minutes() * 60.0; }
    /// Stores `minutes` where it is a choice (false otherwise) and writes the file at once.
    bool setMinutes(int minutes);

private:
    QString m_iniPath;
};
