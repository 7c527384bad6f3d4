#pragma once

#include <QString>
#include <functional>
#include <optional>

/// Where the sync account's password is kept: the desktop's Secret Service, never a file.
/// Asynchronous: each answer runs on the calling thread's event loop.
class PasswordKeeper
{
public:
    enum class Outcome {
        Done,
        /// Nothing kept under that account.
        NotFound,
        /// No Secret Service answers on this session (or it refused).
        NoSecretService,
    };

    PasswordKeeper() = default;
    PasswordKeeper(const PasswordKeeper &) = delete;
    PasswordKeeper &operator=(const PasswordKeeper &) = delete;
    virtual ~PasswordKeeper() = default;

    /// `account` names the entry (the server and user); the service name is the app id.
    virtual void read(
        const QString &account, std::function<void(Outcome, std::optional<QString> password)> done)
        = 0;
    virtual void write(
        const QString &account, const QString &password, std::function<void(Outcome)> done)
        = 0;
    virtual void remove(const QString &account, std::function<void(Outcome)> done) = 0;
};
