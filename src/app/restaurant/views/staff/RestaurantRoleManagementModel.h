#pragma once
// The view model of the role management dialog: the typed name, the role to copy from, the
// roles table, creating a role (busy until the answer, so a role is never created twice) and
// deleting one.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <optional>

class AdminDomain;

class RestaurantRoleManagementModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roleName MEMBER m_roleName NOTIFY changed)
    // The role to copy permissions from, or null.
    Q_PROPERTY(QVariant copyFromRoleId READ copyFromRoleIdValue WRITE setCopyFromRoleIdValue NOTIFY changed)
    // {value, text}: "Don't copy permissions" (null), then one entry per role the user may give.
    Q_PROPERTY(QVariantList copyOptions READ copyOptions NOTIFY rolesChanged)
    // {roleId, position, label, isDefault} per role, in list order.
    Q_PROPERTY(QVariantList tableRows READ tableRows NOTIFY rolesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The matrix whose focus a created role takes.
    Q_PROPERTY(RestaurantRolePermissionsModel *matrix READ matrix WRITE setMatrix NOTIFY changed)

public:
    explicit RestaurantRoleManagementModel(QObject *parent = nullptr);
    RestaurantRoleManagementModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    std::optional<qint64> copyFromRoleId() const { return m_copyFromRoleId; }
    QVariant copyFromRoleIdValue() const;
    void setCopyFromRoleIdValue(const QVariant &id);
    QVariantList copyOptions() const;
    QVariantList tableRows() const;
    // Sent, or created: "Create Role" takes no tap until the dialog is filled anew.
    bool busy() const { return m_submission.busy(); }
    RestaurantRolePermissionsModel *matrix() const { return m_matrix; }
    void setMatrix(RestaurantRolePermissionsModel *matrix);
    void setRoleName(const QString &name) { m_roleName = name; }

    // Fresh values for an opening of the dialog.
    Q_INVOKABLE void reset();
    // "Create Role": a blank name is refused with a message; otherwise the role is created and,
    // when the reloaded list has it, created() follows and the matrix focuses it.
    Q_INVOKABLE void create();
    QCoro::Task<bool> createRole();
    // The delete icon of a row (no confirmation).
    Q_INVOKABLE void deleteRole(qint64 roleId);

Q_SIGNALS:
    void changed();
    void rolesChanged();
    void busyChanged();
    void created();

private:
    // The roles as loaded: none while they never were.
    const QList<RestaurantRole> &shownRoles() const;

    AdminDomain &m_admin;
    QPointer<RestaurantRolePermissionsModel> m_matrix;
    QString m_roleName;
    std::optional<qint64> m_copyFromRoleId;
    quenmora::controller::FormSubmission m_submission;
};
