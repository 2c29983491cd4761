/*
 * Backs a dialog that creates and deletes roles on top of the admin domain's role list. Table rows
 * and copy options are worked out from that list on each read, and rolesChanged() tells views when
 * to read again. Creation runs as a coroutine: reset() clears the inputs and restarts the
 * submission, create() starts createRole(), and a role that comes back takes the focus of the
 * linked matrix before created() is emitted.
 */
#include "restaurant/views/staff/RestaurantRoleManagementModel.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/staff/RestaurantRoleMatrixRules.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"

#include <algorithm>

using Rules = RestaurantRoleMatrixRules;

RestaurantRoleManagementModel::RestaurantRoleManagementModel(QObject *parent)
    : RestaurantRoleManagementModel(quenmora::views::appDomains(), parent)
{
}

RestaurantRoleManagementModel::RestaurantRoleManagementModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_admin(domains.admin)
{
    // shownRoles() depends on both the list and its load state, so either signal alone can change
    // the table and the copy options.
    connect(m_admin.rolesModel(), &RestaurantListModel::changed, this,
        &RestaurantRoleManagementModel::rolesChanged);
    connect(&m_admin, &AdminDomain::rolesLoadChanged, this, &RestaurantRoleManagementModel::rolesChanged);
}

const QList<RestaurantRole> &RestaurantRoleManagementModel::shownRoles() const
{
    return Rules::loadedRoles(m_admin.roles().items(), m_admin.rolesLoad());
}

void RestaurantRoleManagementModel::setMatrix(RestaurantRolePermissionsModel *matrix)
{
    if (m_matrix == matrix)
        return;
    m_matrix = matrix;
    Q_EMIT changed();
}

QVariant RestaurantRoleManagementModel::copyFromRoleIdValue() const
{
    // An empty optional becomes a null variant rather than an invalid one, so QML reads null and
    // not undefined, the same value the first copy option carries.
    return m_copyFromRoleId ? QVariant::fromValue(*m_copyFromRoleId) : QVariant::fromValue(nullptr);
}

void RestaurantRoleManagementModel::setCopyFromRoleIdValue(const QVariant &id)
{
    std::optional<qint64> value;
    // Both undefined and null from QML clear the choice.
    if (id.isValid() && !id.isNull())
        value = id.toLongLong();
    if (value == m_copyFromRoleId)
        return;
    m_copyFromRoleId = value;
    Q_EMIT changed();
}

QVariantList RestaurantRoleManagementModel::copyOptions() const
{
    QVariantList out{QVariantMap{{QStringLiteral("value"), QVariant::fromValue(nullptr)},
                                 {QStringLiteral("text"), QStringLiteral("Don't copy permissions")}}};
    // Copying grants the copied role's permissions: only a role the user may give is offered.
    for (const RestaurantRole &role : shownRoles()) {
        if (m_admin.mayGiveRole(role))
            out.append(QVariantMap{{QStringLiteral("value"), role.id}, {QStringLiteral("text"), Rules::roleLabel(role)}});
    }
    return out;
}

QVariantList RestaurantRoleManagementModel::tableRows() const
{
    QVariantList out;
    // Counts from 1 in list order, apart from the id: roles with ids 7 and 9 get positions 1 and
    // 2.
    int position = 1;
    for (const RestaurantRole &role : shownRoles()) {
        out.append(QVariantMap{{QStringLiteral("roleId"), role.id},
                               {QStringLiteral("position"), position++},
                               {QStringLiteral("label"), Rules::roleLabel(role)},
                               {QStringLiteral("isDefault"), role.isDefault}});
    }
    return out;
}

void RestaurantRoleManagementModel::reset()
{
    m_submission.restart();
    Q_EMIT busyChanged();
    // Both inputs are cleared before the single changed() below, so its listeners never see an
    // empty name beside an old copy choice.
    m_roleName.clear();
    m_copyFromRoleId.reset();
    Q_EMIT changed();
}

void RestaurantRoleManagementModel::create()
{
    // The pointer is a parameter because parameters are copied into the coroutine frame, while a
    // capture would die with the temporary lambda. Nobody awaits this task, so its exceptions end
    // in the log here.
    [](QPointer<RestaurantRoleManagementModel> self) -> QCoro::Task<> {
        try {
            co_await self->createRole();
        } catch (const std::exception &e) {
            quenmora::controller::logFailure("createRole", QString::fromUtf8(e.what()));
        }
    }(this);
}

QCoro::Task<bool> RestaurantRoleManagementModel::createRole()
{
    const QString name = m_roleName.trimmed();
    if (name.isEmpty()) {
        RestaurantSnackbar::error(Rules::noNameText);
        co_return false;
    }
    // One role per opening: not while it is created, nor once it was.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT busyChanged();
    // The model can be destroyed while the request runs, so after co_await its members are reached
    // only once self has been checked; name is a local copy and stays valid.
    QPointer<RestaurantRoleManagementModel> self(this);
    const std::optional<qint64> copyFrom = m_copyFromRoleId;
    const std::optional<RestaurantRole> role = co_await m_admin.createRoleApi(name, copyFrom);
    if (self) {
        self->m_submission.end(role.has_value());
        Q_EMIT self->busyChanged();
    }
    if (!role)
        co_return false;
    RestaurantSnackbar::success(Rules::createdText(name));
    if (self) {
        // Focus moves before created() goes out, so a handler of that signal finds a linked matrix
        // already on the new role.
        if (m_matrix)
            m_matrix->setSelectedRoleId(role->id);
        Q_EMIT self->created();
    }
    co_return true;
}

void RestaurantRoleManagementModel::deleteRole(qint64 roleId)
{
    // Only a role the server listed: a built-in stand-in's id names another role there.
    const QList<RestaurantRole> &roles = shownRoles();
    if (std::none_of(roles.cbegin(), roles.cend(), [roleId](const RestaurantRole &r) { return r.id == roleId; }))
        return;
    DomainBase::startDetached(m_admin.deleteRoleApi(roleId), "deleteRoleApi");
}
