#pragma once

#include <QString>

/// Creates the missing levels of `folder` with mode 0700, whatever the umask says; levels that
/// exist are left as they are. Returns whether `folder` is a folder afterwards.
bool ensurePrivateFolder(const QString &folder);
