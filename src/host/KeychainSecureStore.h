#pragma once
#include "platform/PlatformServices.h"

#include <QtCore/QHash>

namespace quenmora::host {

// The secure credential store on the desktop keyring (Secret Service). When no keyring is
// reachable the values are kept in memory for this run only: a secret is never written
// in the clear.
class KeychainSecureStore : public platform::SecureStore {
    Q_OBJECT
public:
    explicit KeychainSecureStore(const QString &service, bool memoryOnly = false, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    bool isMemoryOnly() const { return m_memoryOnly; }

    // The log line when the keyring cannot be reached.
    static inline const QString noKeyringMessage =
        QStringLiteral("🔐 [SecureStore] No keyring is available: the session lasts for this run only");

private:
    void fallBackToMemory();

    QString m_service;
    bool m_memoryOnly;
    QHash<QString, QString> m_memory;
};

}  // namespace quenmora::host
