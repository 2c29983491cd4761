#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// A staff role with the ids of the permissions it holds.
struct RestaurantRole {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QVariant internalName READ internalNameValue)
    Q_PROPERTY(bool isDefault MEMBER isDefault)
    Q_PROPERTY(QList<qint64> permissionIds MEMBER permissionIds)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString displayName;                  // already cleaned by cleanRoleName
    std::optional<QString> internalName;  // the server's spelling; none for the built-in roles
    bool isDefault = false;
    QList<qint64> permissionIds;          // all above 0
    QStringList permissionNames;          // as the server names them, when it does

    RestaurantRole() = default;
    RestaurantRole(qint64 id, QString displayName, bool isDefault, QList<qint64> permissionIds,
                   std::optional<QString> internalName = std::nullopt)
        : id(id), displayName(std::move(displayName)), internalName(std::move(internalName)),
          isDefault(isDefault), permissionIds(std::move(permissionIds))
    {
    }

    static RestaurantRole fromJson(const Json &json);

    // Tidies a role name for display: "branch_head_2" gives "Branch Head".
    static QString cleanRoleName(const QString &name);

    // The built-in administrator role, known by its identity: one of the roles a restaurant
    // starts with, named "admin" inside. No other role is, whatever it is called.
    static bool isAdministratorRole(const std::optional<QString> &internalName, bool isDefault)
    {
        return isDefault && internalName == QLatin1String("admin");
    }
    bool isAdministrator() const { return isAdministratorRole(internalName, isDefault); }

    Q_INVOKABLE bool hasPermission(qint64 permissionId) const { return permissionIds.contains(permissionId); }

    bool operator==(const RestaurantRole &) const = default;

    QVariant internalNameValue() const { return quenmora::records::optionalVariant(internalName); }
};

// A permission as the role-permission matrix shows it.
struct RestaurantPermission {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString rawName MEMBER rawName)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString guardName MEMBER guardName)
    Q_PROPERTY(QVariant group READ groupValue)
    Q_PROPERTY(QVariant moduleId READ moduleIdValue)
    Q_PROPERTY(bool isAssigned MEMBER isAssigned)
    Q_PROPERTY(QString resolvedGroup READ resolvedGroup)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString rawName;
    QString guardName = QStringLiteral("web");
    std::optional<QString> group;
    std::optional<qint64> moduleId;
    bool isAssigned = false;

    RestaurantPermission() = default;
    RestaurantPermission(qint64 id, QString rawName, QString guardName, std::optional<QString> group,
                         std::optional<qint64> moduleId, bool isAssigned)
        : id(id), rawName(std::move(rawName)), guardName(std::move(guardName)), group(std::move(group)),
          moduleId(moduleId), isAssigned(isAssigned)
    {
    }

    static RestaurantPermission fromJson(const Json &json);

    // The same rule as RestaurantRole::cleanRoleName.
    static QString cleanPermissionName(const QString &name) { return RestaurantRole::cleanRoleName(name); }

    // The name to show; never rawName.
    QString name() const { return cleanPermissionName(rawName); }
    // The group heading under which the matrix lists the permission.
    QString resolvedGroup() const;

    bool operator==(const RestaurantPermission &) const = default;

    QVariant groupValue() const { return quenmora::records::optionalVariant(group); }
    QVariant moduleIdValue() const { return quenmora::records::optionalVariant(moduleId); }
};
