/*
 * Plays a sound by running the configured program with "--play-sound" and the event id, one
 * QProcess per sound as a child of the player. It reports through `done` once: nothing on a normal
 * exit with code 0, otherwise a message.
 */
#include "delivery/ProcessSoundPlayer.h"

#include "delivery/CentersLogging.h"

#include <QProcess>
#include <memory>

ProcessSoundPlayer::ProcessSoundPlayer(QString program, QObject *parent)
    : SoundPlayer(parent)
    , m_program(std::move(program))
{ }

void ProcessSoundPlayer::play(
    const QString &eventId, std::function<void(std::optional<QString>)> done)
{
    auto *process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments({ QStringLiteral("--play-sound"), eventId });
    // Standard input is the null device, so the child never waits for input.
    process->setStandardInputFile(QProcess::nullDevice());
    // The child's output goes straight to this process's own stdout and stderr.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Either signal may come first or alone; answer once.
    auto answer = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
    // The shared callback is emptied by std::exchange on the first answer, so a start failure and
    // a later finished signal still report only once. Each path schedules the process for
    // deletion.
    const auto reply = [process, answer](std::optional<QString> failure) {
        process->deleteLater();
        if (!*answer)
            return;
        if (failure)
            qCDebug(lcCenters) << "sound process:" << *failure;
        std::exchange(*answer, {})(std::move(failure));
    };
    connect(process, &QProcess::finished, this,
        [reply, process](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0)
                return reply(std::nullopt);
            reply(QStringLiteral("ended with %1").arg(code));
            Q_UNUSED(process);
        });
    connect(
        process, &QProcess::errorOccurred, this, [reply, process](QProcess::ProcessError error) {
            // Only a failure to start is answered here; a crash arrives through finished with
            // CrashExit and is reported there with its code.
            if (error == QProcess::FailedToStart)
                reply(process->errorString());
        });
    process->start();
}
