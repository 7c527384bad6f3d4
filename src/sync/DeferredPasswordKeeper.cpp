#include "sync/DeferredPasswordKeeper.h"

#include "sync/SyncNetwork.h"

#include <QTimer>

DeferredPasswordKeeper::~DeferredPasswordKeeper() = default;

PasswordKeeper *DeferredPasswordKeeper::keeper()
{
    // Only one attempt is made: a null keeper stays null and is not tried again on later calls.
    if (!m_tried) {
        m_tried = true;
        m_keeper = SyncNetwork::makeKeeper();
    }
    return m_keeper.get();
}

void DeferredPasswordKeeper::read(
    const QString &account, std::function<void(Outcome, std::optional<QString>)> done)
{
    if (PasswordKeeper *real = keeper())
        return real->read(account, std::move(done));
    // The timer belongs to this object, so no answer arrives once the object is destroyed.
    QTimer::singleShot(
        0, this, [done = std::move(done)] { done(Outcome::NoSecretService, std::nullopt); });
}

void DeferredPasswordKeeper::write(
    const QString &account, const QString &password, std::function<void(Outcome)> done)
{
    if (PasswordKeeper *real = keeper())
        return real->write(account, password, std::move(done));
    QTimer::singleShot(0, this, [done = std::move(done)] { done(Outcome::NoSecretService); });
}

void DeferredPasswordKeeper::remove(const QString &account, std::function<void(Outcome)> done)
{
    if (PasswordKeeper *real = keeper())
        return real->remove(account, std::move(done));
    QTimer::singleShot(0, this, [done = std::move(done)] { done(Outcome::NoSecretService); });
}
