#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

/// The sync account's password in the desktop's Secret Service, through QtKeychain; never in a
/// file. Asynchronous: each answer runs on the calling thread's event loop.
class PasswordKeeper : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        /// Nothing kept under that account.
        NotFound,
        /// No Secret Service answers on this session (or it refused).
        NoSecretService,
    };

    using QObject::QObject;

    /// `account` names the entry (the server and user); the service name is the app id.
    void read(const QString &account,
        std::function<void(Outcome, std::optional<QString> password)> done);
    void write(const QString &account, const QString &password, std::function<void(Outcome)> done);
    void remove(const QString &account, std::function<void(Outcome)> done);
};
