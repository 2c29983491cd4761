/*
 * Keeps credentials in the keyring through asynchronous jobs, and changes to a hash in memory for
 * the rest of the object's life once a job fails for another reason than a missing entry. Each
 * operation makes a job, awaits its end and then reads its error. The operation that met the
 * failure goes on into the memory branch, so its caller still gets an answer.
 */
#include "KeychainSecureStore.h"

#include <QCoro/QCoroSignal>
#include <QtCore/QDebug>
#include <qt6keychain/keychain.h>

#include <memory>

namespace quenmora::host {

namespace {

struct JobDeleter {
    // The coroutine may resume from inside the job's own finished signal, where a plain delete
    // would destroy the sender during its emission.
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template <typename JobT>
std::unique_ptr<JobT, JobDeleter> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobT, JobDeleter> job(new JobT(service));
    // A job that deleted itself on finishing would be gone before its error and text are read
    // after the await.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<void> run(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(const QString &service, bool memoryOnly, QObject *parent)
    : SecureStore(parent), m_service(service), m_memoryOnly(memoryOnly)
{
}

void KeychainSecureStore::fallBackToMemory()
{
    if (m_memoryOnly)
        return;
    m_memoryOnly = true;
    // The keyring's own reason is of no help here (often just "Unknown error").
    qDebug().noquote() << noKeyringMessage;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    if (!m_memoryOnly) {
        auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
        co_await run(job.get());
        if (job->error() == QKeychain::NoError)
            co_return job->textData();
        // A missing entry is an answer from a working keyring, so it must not cause the change to
        // memory.
        if (job->error() == QKeychain::EntryNotFound)
            co_return std::nullopt;
        fallBackToMemory();
    }
    const auto it = m_memory.constFind(key);
    if (it == m_memory.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<bool> KeychainSecureStore::write(QString key, QString value)
{
    if (!m_memoryOnly) {
        auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
        job->setTextData(value);
        co_await run(job.get());
        if (job->error() == QKeychain::NoError)
            co_return true;
        fallBackToMemory();
    }
    m_memory.insert(key, value);
    co_return true;
}

QCoro::Task<bool> KeychainSecureStore::remove(QString key)
{
    m_memory.remove(key);
    if (!m_memoryOnly) {
        auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
        co_await run(job.get());
        // Removing a key that is not there counts as success, since the wanted state is reached.
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
            co_return true;
        fallBackToMemory();
    }
    co_return true;
}

}  // namespace quenmora::host
