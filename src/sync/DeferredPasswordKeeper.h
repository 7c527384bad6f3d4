#pragma once

#include "sync/PasswordKeeper.h"

#include <QObject>
#include <memory>

/// The network module's keeper, made on the first call, so that no Secret Service library is
/// loaded while no account asks for a password. Where the module cannot be loaded, every call
/// answers `NoSecretService`.
class DeferredPasswordKeeper final : public QObject, public PasswordKeeper
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DeferredPasswordKeeper() override;

    void read(const QString &account,
        std::function<void(Outcome, std::optional<QString> password)> done) override;
    void write(const QString &account, const QString &password,
        std::function<void(Outcome)> done) override;
    void remove(const QString &account, std::function<void(Outcome)> done) override;

private:
    PasswordKeeper *keeper();

    std::unique_ptr<PasswordKeeper> m_keeper;
    bool m_tried = false;
};
