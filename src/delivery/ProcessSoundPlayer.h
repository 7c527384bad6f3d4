#pragma once

#include "delivery/SoundPlayer.h"

#include <QString>

/// Plays each sound in a short-lived process of its own (`<program> --play-sound <event id>`),
/// so that a process that then waits for hours never holds the sound server's libraries and
/// threads in its memory.
class ProcessSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    /// `program` is a Tollo executable with the "--play-sound" mode.
    explicit ProcessSoundPlayer(QString program, QObject *parent = nullptr);

    void play(const QString &eventId, std::function<void(std::optional<QString>)> done) override;

private:
    QString m_program;
};
