/*
 * Starts a dbus-daemon that listens on a socket in the object's temporary folder and reads the
 * address it prints. If starting or reading times out, the address stays empty, which isRunning
 * reports.
 */
#include "PrivateBus.h"

PrivateBus::PrivateBus()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1"),
            QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus")) });
    if (!m_daemon.waitForStarted(5000))
        return;
    if (!m_daemon.waitForReadyRead(5000))
        return;
    // The daemon writes its address as its first line on standard output, as --print-address=1
    // asks.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // The daemon is asked to stop first and is killed only if it is still running after three
        // seconds.
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
        m_daemon.waitForFinished(1000);
    }
}
