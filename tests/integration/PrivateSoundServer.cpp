/*
 * Runs a private PulseAudio server with a null sink, and records that sink's monitor through parec
 * so a test can tell when something played. start() writes a startup script and starts pulseaudio
 * with its own home and runtime folders. It waits for the server's socket, then starts parec
 * against it and waits for the first recorded block. collect() runs from parec's output signal and
 * from start(). It cuts the raw stream into 10 ms blocks and stores each block's arrival time and
 * peak. firstSoundAfter() scans those blocks, which grow only while an event loop or a wait lets
 * collect() run.
 */
#include "integration/PrivateSoundServer.h"

#include "support/ProcessEnd.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <cstring>

namespace {

// Samples quieter than this count as silence (16-bit, full scale 32767).
constexpr int kAudiblePeak = 300;
// Small blocks, so each one's arrival time says when it was played.
constexpr int kBlockBytes = 882; // 10 ms of 16-bit mono at 44.1 kHz

} // namespace

PrivateSoundServer::~PrivateSoundServer()
{
    stop();
}

std::optional<QString> PrivateSoundServer::unavailableReason()
{
    // Both tools are needed, and the first one missing is named.
    for (const char *tool : { "pulseaudio", "parec" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    }
    return std::nullopt;
}

std::optional<QString> PrivateSoundServer::start(const QString &runtimeDir)
{
    // Everything lives under the caller's runtime folder, so removing that folder removes the
    // server's files too.
    const QString folder = runtimeDir + QStringLiteral("/pulse");
    const QString home = runtimeDir + QStringLiteral("/pulse-home");
    QDir().mkpath(folder);
    QDir().mkpath(home);
    m_socket = folder + QStringLiteral("/native");
    const QString script = runtimeDir + QStringLiteral("/pulse.pa");
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the sound server's script");
        // auth-anonymous lets parec connect without a cookie. Making the null sink the default
        // sends players there.
        file.write(QStringLiteral("load-module module-native-protocol-unix socket=%1 "
                                  "auth-anonymous=1\n"
                                  "load-module module-null-sink sink_name=tollo_null\n"
                                  "set-default-sink tollo_null\n")
                       .arg(m_socket)
                       .toUtf8());
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    // With no bus address in its environment, the server has no session bus to reach.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_server.setProcessEnvironment(env);
    m_server.setStandardOutputFile(runtimeDir + QStringLiteral("/pulse.log"));
    m_server.setStandardErrorFile(runtimeDir + QStringLiteral("/pulse.log"));
    // -n: only our script, no system configuration; never exit while idle.
    m_server.start(QStringLiteral("pulseaudio"),
        { QStringLiteral("-n"), QStringLiteral("-F"), script, QStringLiteral("--daemonize=no"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--disable-shm=yes") });
    if (!m_server.waitForStarted(5000))
        return QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
    // Polls every 20 ms for up to 10 s for the socket file, and fails early if pulseaudio exits.
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(m_socket)) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired())
            return QStringLiteral("pulseaudio did not open its socket");
        QThread::msleep(20);
    }

    // PULSE_SERVER points parec at this server alone.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
    m_recorder.setProcessEnvironment(env);
    // The recorder is the context object, so the connection ends with it.
    QObject::connect(
        &m_recorder, &QProcess::readyReadStandardOutput, &m_recorder, [this] { collect(); });
    // Raw 16-bit little-endian mono at 44.1 kHz, the layout collect() parses and kBlockBytes
    // assumes.
    m_recorder.start(QStringLiteral("parec"),
        { QStringLiteral("--device=tollo_null.monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10") });
    if (!m_recorder.waitForStarted(5000))
        return QStringLiteral("parec did not start: ") + m_recorder.errorString();
    // The monitor delivers blocks (of silence) from the start: wait for the first.
    const QDeadlineTimer first(10000);
    while (m_blocks.isEmpty()) {
        if (m_recorder.state() == QProcess::NotRunning || first.hasExpired())
            return QStringLiteral("parec recorded nothing: ")
                + QString::fromUtf8(m_recorder.readAllStandardError());
        // waitForReadyRead() also emits the signal that runs collect(). The explicit call then
        // picks up whatever output is left.
        m_recorder.waitForReadyRead(100);
        collect();
    }
    return std::nullopt;
}

void PrivateSoundServer::stop()
{
    endProcess(m_recorder);
    endProcess(m_server);
}

void PrivateSoundServer::collect()
{
    m_pending += m_recorder.readAllStandardOutput();
    // One timestamp per read. Blocks that arrive together share a time, so precision depends on
    // how often collect() runs.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qsizetype offset = 0;
    // Only whole blocks are taken; the rest waits in m_pending for the next read. For example,
    // 2000 bytes make two blocks (1764 bytes) and leave 236.
    while (m_pending.size() - offset >= kBlockBytes) {
        int peak = 0;
        for (int i = 0; i < kBlockBytes; i += 2) {
            qint16 sample = 0;
            // memcpy reads the sample whatever the buffer's alignment.
            std::memcpy(&sample, m_pending.constData() + offset + i, sizeof sample);
            // Taking abs of the sample as an int turns -32768 into 32768 without overflow.
            peak = std::max(peak, std::abs(int(sample)));
        }
        m_blocks.append({ now, peak });
        offset += kBlockBytes;
    }
    m_pending.remove(0, offset);
}

std::optional<qint64> PrivateSoundServer::firstSoundAfter(qint64 sinceMs) const
{
    for (const Block &block : m_blocks) {
        // The first block at or after sinceMs whose peak reaches kAudiblePeak. Its arrival time is
        // when collect() ran, not the exact moment the sound played.
        if (block.arrivedMs >= sinceMs && block.peak >= kAudiblePeak)
            return block.arrivedMs;
    }
    return std::nullopt;
}
