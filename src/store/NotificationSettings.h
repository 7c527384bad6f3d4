#pragma once

#include <QByteArrayView>
#include <QStringList>

/// Opening the desktop's notification settings.
namespace NotificationSettings {

/// The program and arguments that open the notification settings of the desktop named by
/// `currentDesktop` (the colon-separated `XDG_CURRENT_DESKTOP`); empty for an unknown desktop.
QStringList command(QByteArrayView currentDesktop);

/// Starts `command(XDG_CURRENT_DESKTOP)` as a detached process, without a shell. Returns
/// whether a process was started.
bool open();

} // namespace NotificationSettings
