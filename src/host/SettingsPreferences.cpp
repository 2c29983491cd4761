/*
 * Keeps string preferences in an INI file through one QSettings object. Every change is synced at
 * once, so the returned status covers the writing of the file and not just the change in memory.
 */
#include "SettingsPreferences.h"

namespace quenmora::host {

SettingsPreferences::SettingsPreferences(const QString &filePath, QObject *parent)
    : Preferences(parent)
    , m_settings(filePath.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("Quenmora"), QStringLiteral("preferences"))
                     : std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

std::optional<QString> SettingsPreferences::getString(const QString &key) const
{
    // An absent key gives an invalid QVariant, which sets it apart from a key stored with an empty
    // string.
    const QVariant v = m_settings->value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

bool SettingsPreferences::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SettingsPreferences::remove(const QString &key)
{
    // QSettings also removes the keys below this one: "a" takes "a/b" with it.
    m_settings->remove(key);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QStringList SettingsPreferences::keys() const { return m_settings->allKeys(); }

}  // namespace quenmora::host
