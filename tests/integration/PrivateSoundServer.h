#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <optional>

/// A private PulseAudio sound server for one test: a null sink as the default output, its
/// socket at `$XDG_RUNTIME_DIR/pulse/native` (where clients of the session look), and a
/// recording of the sink's monitor. Stops what it started.
class PrivateSoundServer
{
public:
    PrivateSoundServer() = default;
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    /// Why this machine cannot host one, if it cannot.
    static std::optional<QString> unavailableReason();

    /// Starts the server for the session whose runtime folder is `runtimeDir`, then records
    /// what is played. The error says what failed.
    std::optional<QString> start(const QString &runtimeDir);
    void stop();

    /// Reads what has been recorded so far (also done whenever the event loop turns).
    void collect();
    /// Wall-clock time (Unix ms) at which the first audible block at or after `sinceMs`
    /// arrived from the recorder, if any.
    std::optional<qint64> firstSoundAfter(qint64 sinceMs) const;

private:
    struct Block
    {
        qint64 arrivedMs = 0;
        int peak = 0;
    };

    QProcess m_server;
    QProcess m_recorder;
    QString m_socket;
    QByteArray m_pending;
    QList<Block> m_blocks;
};
