#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

/// Plays the desktop's event sounds (the freedesktop sound theme). Answers arrive on the thread
/// that owns the player; a sound that cannot play is silent to the user.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SoundPlayer() override = default;

    /// Starts the theme's sound for `eventId` (such as "message-new-instant"). `done` runs once,
    /// after the sound has finished, with nothing, or with the reason it could not play.
    virtual void play(const QString &eventId, std::function<void(std::optional<QString>)> done) = 0;
};
