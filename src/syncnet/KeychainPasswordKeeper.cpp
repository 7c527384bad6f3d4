#include "syncnet/KeychainPasswordKeeper.h"

#include "base/DBusNames.h"

#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

namespace {

Q_LOGGING_CATEGORY(lcKeeper, "tollo.sync.password", QtWarningMsg)

QString serviceName()
{
    return QString(DBusNames::kAppId);
}

// Everything but a missing entry means the password cannot be kept here: no Secret Service on
// the bus, a locked or refusing one, a D-Bus failure. The caller then asks at each start.
PasswordKeeper::Outcome outcomeOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return PasswordKeeper::Outcome::Done;
    case QKeychain::EntryNotFound:
        return PasswordKeeper::Outcome::NotFound;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        break;
    }
    qCInfo(lcKeeper) << "Secret Service:" << job.error() << job.errorString();
    return PasswordKeeper::Outcome::NoSecretService;
}

// A job that reports back only while its keeper lives; it deletes itself once finished.
template <typename JobType>
JobType *startJob(KeychainPasswordKeeper *keeper, const QString &account,
    std::function<void(const JobType &)> finished)
{
    auto *job = new JobType(serviceName());
    // Never a plain-text file: where no Secret Service answers, the job fails instead.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(account);
    QObject::connect(job, &QKeychain::Job::finished, keeper,
        [job, finished = std::move(finished)](QKeychain::Job *) { finished(*job); });
    return job;
}

} // namespace

void KeychainPasswordKeeper::read(
    const QString &account, std::function<void(Outcome, std::optional<QString>)> done)
{
    auto *job = startJob<QKeychain::ReadPasswordJob>(
        this, account, [done = std::move(done)](const QKeychain::ReadPasswordJob &job) {
            const Outcome outcome = outcomeOf(job);
            if (outcome == Outcome::Done)
                done(outcome, job.textData());
            else
                done(outcome, std::nullopt);
        });
    job->start();
}

void KeychainPasswordKeeper::write(
    const QString &account, const QString &password, std::function<void(Outcome)> done)
{
    auto *job = startJob<QKeychain::WritePasswordJob>(this, account,
        [done = std::move(done)](const QKeychain::WritePasswordJob &job) { done(outcomeOf(job)); });
    job->setTextData(password);
    job->start();
}

void KeychainPasswordKeeper::remove(const QString &account, std::function<void(Outcome)> done)
{
    auto *job = startJob<QKeychain::DeletePasswordJob>(
        this, account, [done = std::move(done)](const QKeychain::DeletePasswordJob &job) {
            done(outcomeOf(job));
        });
    job->start();
}
