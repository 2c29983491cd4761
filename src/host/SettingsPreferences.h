#pragma once
#include "platform/PlatformServices.h"

#include <QtCore/QSettings>
#include <memory>

namespace quenmora::host {

// Key-value preferences in a QSettings file.
class SettingsPreferences : public platform::Preferences {
    Q_OBJECT
public:
    // An empty file path uses the user's standard configuration location.
    explicit SettingsPreferences(const QString &filePath = {}, QObject *parent = nullptr);

    std::optional<QString> getString(const QString &key) const override;
    bool setString(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;
    QStringList keys() const override;

private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace quenmora::host
