#pragma once

class QProcess;

/// Ends a process a test started: asks it to terminate, then kills it if it has not ended
/// within a generous while (a sanitizer build on a busy machine is slow to exit).
void endProcess(QProcess &process);
