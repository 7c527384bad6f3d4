#pragma once

#include "sync/PasswordKeeper.h"

#include <QObject>

/// The password in the Secret Service through QtKeychain, with its plain-file fallback off.
class KeychainPasswordKeeper final : public QObject, public PasswordKeeper
{
    Q_OBJECT

public:
    using QObject::QObject;

    void read(const QString &account,
        std::function<void(Outcome, std::optional<QString> password)> done) override;
    void write(const QString &account, const QString &password,
        std::function<void(Outcome)> done) override;
    void remove(const QString &account, std::function<void(Outcome)> done) override;
};
