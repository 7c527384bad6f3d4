/*
 * Stops a running QProcess, terminating first and killing only after ten seconds.
 */
#include "support/ProcessEnd.h"

#include <QProcess>

void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
