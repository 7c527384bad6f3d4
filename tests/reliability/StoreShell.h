#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// The store worker in shell mode. As root its data folder is a tmpfs of its own in a private
// mount namespace: the test reaches it through /proc/<pid>/root and changes the mount with
// nsenter, and nothing outside the namespace changes. Otherwise the folder is an ordinary
// temporary one, which can only be made read-only (by its mode) and not filled.
class StoreShell
{
public:
    StoreShell();
    ~StoreShell();
    StoreShell(const StoreShell &) = delete;
    StoreShell &operator=(const StoreShell &) = delete;

    /// Why this machine cannot host the namespace, if it cannot.
    static std::optional<QString> namespaceUnavailableReason();

    /// Starts the worker, in the namespace on a tmpfs of `sizeKiB` where it can. The error says
    /// what failed.
    std::optional<QString> start(int sizeKiB);

    /// Sends one command and returns its one-line answer (empty on timeout or exit).
    QString command(const QString &line);
    /// The worker's list in memory, or nothing if it did not answer.
    std::optional<ReminderList> list();
    /// Sends quit; the worker's exit code, or -1 if it did not end cleanly.
    int quit();
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    /// The data folder as this process sees it, and the store file in it.
    QString folder() const;
    QString file() const;

    bool isNamespaced() const { return m_namespaced; }
    /// Fills the tmpfs up to its last byte; false if it could not.
    bool fill();
    /// Frees what fill() took.
    void unfill();
    /// Remounts the tmpfs read-only or read-write again (without the namespace: takes away or
    /// gives back the write permission of the data folder).
    bool setReadOnly(bool readOnly);

private:
    QString mountView() const;

    QTemporaryDir m_dir;
    bool m_namespaced = false;
    QProcess m_process;
    QString m_mountPoint;
};
