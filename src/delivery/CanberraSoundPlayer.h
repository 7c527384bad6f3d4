#pragma once

#include "delivery/SoundPlayer.h"

#include <QHash>

struct ca_context;

/// Plays event sounds through libcanberra, which finds the file in the desktop's sound theme
/// and hands it to the desktop's sound server. The connection is open only while sounds play.
class CanberraSoundPlayer : public SoundPlayer
{
    Q_OBJECT

public:
    explicit CanberraSoundPlayer(QObject *parent = nullptr);
    /// Cancels sounds still playing; their `done` is not called.
    ~CanberraSoundPlayer() override;

    void play(const QString &eventId, std::function<void(std::optional<QString>)> done) override;

private:
    static void finished(ca_context *context, uint32_t id, int error, void *userdata);
    void finish(uint32_t id, int error);

    ca_context *m_context = nullptr;
    uint32_t m_nextId = 1;
    QHash<uint32_t, std::function<void(std::optional<QString>)>> m_waiting;
};
