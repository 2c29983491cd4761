/*
 * Presents the permission matrix as a list model of permissions, each row carrying one value per
 * role column, and a surrounding model that holds the filter, the focus and the content state. The
 * lists themselves stay in the admin domain; the rows keep pointers to them plus positions into
 * them, so a changed list has to be followed by a rebuild. Filter changes rebuild the rows, focus
 * changes rebuild the columns, and a permitted toggle is handed to the domain.
 */
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/staff/RestaurantAdminNavigation.h"
#include "restaurant/views/staff/RestaurantRoleMatrixRules.h"

#include <QtCore/QPointer>

#include <algorithm>

using Rules = RestaurantRoleMatrixRules;

// ---- Rows ----------------------------------------------------------------------------------

RestaurantPermissionRows::RestaurantPermissionRows(QObject *parent) : QAbstractListModel(parent) {}

// Only the pointer is stored, so the list has to stay alive until another reset() replaces it, and
// the positions must belong to it. The old count is taken first so that countChanged() goes out
// only when the number of rows differs; a new filter may give other rows of the same number.
void RestaurantPermissionRows::reset(const QList<RestaurantPermission> *permissions, QList<qsizetype> rows)
{
    const int before = count();
    beginResetModel();
    m_permissions = permissions;
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

// Columns are no part of the list's structure, so a change needs no model reset: the rows stay and
// only their cell values are announced as changed.
void RestaurantPermissionRows::setColumns(const QList<RestaurantRole> *roles, QList<qsizetype> columns)
{
    m_roles = roles;
    m_columns = std::move(columns);
    refreshCells();
}

const RestaurantPermission *RestaurantPermissionRows::permissionAt(int row) const
{
    if (!m_permissions || row < 0 || row >= count())
        return nullptr;
    // The list may have shrunk since the positions were computed; a position past its end gives
    // null until the next rebuild.
    const qsizetype at = m_rows.at(row);
    return at < m_permissions->size() ? &m_permissions->at(at) : nullptr;
}

bool RestaurantPermissionRows::granted(int row, int column) const
{
    const RestaurantPermission *p = permissionAt(row);
    // The stored position is checked against the present role list as well, for the same reason as
    // in permissionAt(). A cell that cannot be resolved counts as not granted.
    if (!p || !m_roles || column < 0 || column >= m_columns.size() || m_columns.at(column) >= m_roles->size())
        return false;
    return m_roles->at(m_columns.at(column)).hasPermission(p->id);
}

// Without a callback from setMayChange() no cell is changeable.
bool RestaurantPermissionRows::changeable(int row, int column) const
{
    const RestaurantPermission *p = permissionAt(row);
    if (!p || !m_roles || !m_mayChange || column < 0 || column >= m_columns.size()
        || m_columns.at(column) >= m_roles->size())
        return false;
    return m_mayChange(m_roles->at(m_columns.at(column)), *p);
}

void RestaurantPermissionRows::refreshCells()
{
    // With no rows there is no valid index to name, so nothing is emitted. Listing the two roles
    // spares views from reading names and badges again.
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {GrantedRole, ChangeableRole});
}

int RestaurantPermissionRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant RestaurantPermissionRows::data(const QModelIndex &index, int role) const
{
    const RestaurantPermission *p = permissionAt(index.row());
    if (!p)
        return {};
    switch (role) {
    case PermissionIdRole:
        return p->id;
    case NameRole:
        return p->name();
    case BadgeTextRole:
        return Rules::actionBadge(p->name()).text;
    case BadgeColorRole:
        return Rules::actionBadge(p->name()).color;
    case GroupRole:
        return p->resolvedGroup();
    // One bool for each shown column: entry c belongs to entry c of
    // RestaurantRolePermissionsModel::columns(), as both follow the order of Rules::columns().
    case GrantedRole: {
        QVariantList out;
        for (int c = 0; c < m_columns.size(); ++c)
            out.append(granted(index.row(), c));
        return out;
    }
    case ChangeableRole: {
        QVariantList out;
        for (int c = 0; c < m_columns.size(); ++c)
            out.append(changeable(index.row(), c));
        return out;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantPermissionRows::roleNames() const
{
    return {{PermissionIdRole, "permissionId"}, {NameRole, "name"},   {BadgeTextRole, "badgeText"},
            {BadgeColorRole, "badgeColor"},     {GroupRole, "group"}, {GrantedRole, "granted"},
            {ChangeableRole, "changeable"}};
}

// ---- Matrix --------------------------------------------------------------------------------

RestaurantRolePermissionsModel::RestaurantRolePermissionsModel(QObject *parent)
    : RestaurantRolePermissionsModel(quenmora::views::appDomains(), parent)
{
}

RestaurantRolePermissionsModel::RestaurantRolePermissionsModel(const quenmora::views::Domains &domains,
                                                               QObject *parent)
    : QObject(parent), m_session(domains.session), m_admin(domains.admin),
      m_selectedCategory(Rules::allCategories), m_rows(new RestaurantPermissionRows(this)),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the roles and their permissions"), this))
{
    // The built-in roles that stand in for a matrix never loaded are no list from before.
    m_loadNotice->follow(m_admin, &AdminDomain::rolesLoad, &AdminDomain::rolesLoadChanged, nullptr, [] { return false; });

    attach();
}

void RestaurantRolePermissionsModel::attach()
{
    // The rows ask the domain each time a cell is read and store no answer, so a change of the
    // user's rights needs just the refreshCells() connections below.
    m_rows->setMayChange([this](const RestaurantRole &role, const RestaurantPermission &permission) {
        return m_admin.mayChange(role, permission);
    });
    connect(&m_admin, &AdminDomain::userPermissionsChanged, m_rows, &RestaurantPermissionRows::refreshCells);
    connect(&m_admin, &AdminDomain::userIsAdministratorChanged, m_rows, &RestaurantPermissionRows::refreshCells);
    // The roles shown follow the list and whether it ever loaded.
    const auto rolesMoved = [this] {
        // Columns are rebuilt first, so that listeners to the two signals find the rows already
        // pointing at the current role list.
        rebuildColumns();
        Q_EMIT rolesChanged();
        Q_EMIT contentChanged();
    };
    connect(m_admin.rolesModel(), &RestaurantListModel::changed, this, rolesMoved);
    connect(&m_admin, &AdminDomain::rolesLoadChanged, this, rolesMoved);
    connect(m_admin.permissionsModel(), &RestaurantListModel::changed, this,
        &RestaurantRolePermissionsModel::rebuildRows);
    connect(&m_admin, &AdminDomain::isRolesLoadingChanged, this, &RestaurantRolePermissionsModel::contentChanged);
    // First fill from whatever the domain already holds, since no signal would announce it.
    rebuildRows();
    rebuildColumns();
}

void RestaurantRolePermissionsModel::rebuildRows()
{
    const QList<RestaurantPermission> &permissions = m_admin.permissions().items();
    QList<qsizetype> rows = Rules::rows(permissions, m_searchQuery, m_selectedCategory);
    m_sectionCounts.clear();
    // Counts cover only the rows that pass the filter, and are ready before the reset so that
    // captions read during it match the new rows.
    for (qsizetype at : rows)
        ++m_sectionCounts[permissions.at(at).resolvedGroup()];
    m_rows->reset(&permissions, std::move(rows));
}

const QList<RestaurantRole> &RestaurantRolePermissionsModel::roles() const
{
    return Rules::loadedRoles(m_admin.roles().items(), m_admin.rolesLoad());
}

void RestaurantRolePermissionsModel::rebuildColumns()
{
    const QList<RestaurantRole> &roles = this->roles();
    // roles() returns a reference, so the rows get the address of the list itself and not of a
    // local copy. With role ids 4, 7, 9 and focus 7 the positions are just [1].
    m_rows->setColumns(&roles, Rules::columns(roles, m_selectedRoleId));
    Q_EMIT columnsChanged();
    Q_EMIT chipsChanged();
}

void RestaurantRolePermissionsModel::setInitialRoleName(const QString &name)
{
    if (m_initialRoleName == name)
        return;
    m_initialRoleName = name;
    // Chips and columns both carry a highlight worked out from this name, so both must be read
    // again.
    Q_EMIT initialRoleNameChanged();
    Q_EMIT chipsChanged();
    Q_EMIT columnsChanged();
}

void RestaurantRolePermissionsModel::setSearchQuery(const QString &query)
{
    // An unchanged text stops here, sparing views a full model reset.
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    Q_EMIT filterChanged();
    rebuildRows();
}

void RestaurantRolePermissionsModel::setSelectedCategory(const QString &category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    Q_EMIT filterChanged();
    rebuildRows();
}

// The focus narrows the columns only; the rows and the filter stay as they are.
void RestaurantRolePermissionsModel::setSelectedRoleId(std::optional<qint64> id)
{
    if (m_selectedRoleId == id)
        return;
    m_selectedRoleId = id;
    Q_EMIT focusChanged();
    rebuildColumns();
}

QVariant RestaurantRolePermissionsModel::selectedRoleIdValue() const
{
    return m_selectedRoleId ? QVariant::fromValue(*m_selectedRoleId) : QVariant::fromValue(nullptr);
}

void RestaurantRolePermissionsModel::setSelectedRoleIdValue(const QVariant &id)
{
    // Undefined and null from QML both mean no focus, which shows all roles.
    if (!id.isValid() || id.isNull())
        setSelectedRoleId(std::nullopt);
    else
        setSelectedRoleId(id.toLongLong());
}

QStringList RestaurantRolePermissionsModel::categories() const
{
    return Rules::categoryList();
}

QString RestaurantRolePermissionsModel::roleCountText() const
{
    // No count of roles that never loaded.
    return m_loadNotice->countText(Rules::roleCountText(roles().size()));
}

QString RestaurantRolePermissionsModel::subtitle() const
{
    return Rules::subtitle(m_initialRoleName);
}

// Chips cover all shown roles whatever the focus, so another role can be picked while the matrix
// is down to one column; columns() does apply the focus.
QVariantList RestaurantRolePermissionsModel::roleChips() const
{
    QVariantList out;
    for (const RestaurantRole &role : roles()) {
        out.append(QVariantMap{{QStringLiteral("roleId"), role.id},
                               {QStringLiteral("label"), Rules::roleLabel(role)},
                               {QStringLiteral("count"), role.permissionIds.size()},
                               {QStringLiteral("selected"), m_selectedRoleId == role.id},
                               {QStringLiteral("highlighted"), Rules::namesRole(role, m_initialRoleName)}});
    }
    return out;
}

QVariantList RestaurantRolePermissionsModel::columns() const
{
    const QList<RestaurantRole> &roles = this->roles();
    QVariantList out;
    for (qsizetype at : Rules::columns(roles, m_selectedRoleId)) {
        const RestaurantRole &role = roles.at(at);
        const QString label = Rules::roleLabel(role);
        out.append(QVariantMap{{QStringLiteral("roleId"), role.id},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("title"), label.toUpper()},
                               {QStringLiteral("highlighted"), Rules::namesRole(role, m_initialRoleName)}});
    }
    return out;
}

RestaurantRolePermissionsModel::Content RestaurantRolePermissionsModel::content() const
{
    // Roles already present win over a running reload, so the matrix stays visible meanwhile. Only
    // an empty list leads to the question whether loading runs, and then whether the list is
    // unknown or really empty.
    if (!roles().isEmpty())
        return Content::Matrix;
    if (m_admin.isRolesLoading())
        return Content::Loading;
    // Roles never loaded: the failure says so, in place of "No Roles Found".
    return m_loadNotice->listUnknown() ? Content::NotLoaded : Content::Empty;
}

// Starts firstLoad() without waiting for it; exceptions are logged here, since no caller could
// catch them. As a parameter, self lives in the coroutine frame.
void RestaurantRolePermissionsModel::start()
{
    [](QPointer<RestaurantRolePermissionsModel> self) -> QCoro::Task<> {
        try {
            co_await self->firstLoad();
        } catch (const std::exception &e) {
            quenmora::controller::logFailure("rolePermissionsFirstLoad", QString::fromUtf8(e.what()));
        }
    }(this);
}

QCoro::Task<> RestaurantRolePermissionsModel::firstLoad()
{
    QPointer<RestaurantRolePermissionsModel> self(this);
    // Either object may go away during the fetch, so both are watched and tested before further
    // use.
    QPointer<AdminDomain> admin(&m_admin);
    co_await admin->fetchRolesAndPermissions();
    if (!self || !admin)
        co_return;
    // A name set on this model goes before the one selected in the domain.
    const QString name = !m_initialRoleName.isEmpty() ? m_initialRoleName : admin->selectedRoleName();
    if (name.isEmpty())
        co_return;
    // A name that matches no role leaves the focus unchanged.
    if (const auto id = Rules::roleIdNamed(admin->roles().items(), name))
        setSelectedRoleId(*id);
}

// Unlike firstLoad(), this applies no focus afterwards; new lists reach the matrix through the
// signals connected in attach().
void RestaurantRolePermissionsModel::refresh()
{
    DomainBase::startDetached(m_admin.fetchRolesAndPermissions(), "fetchRolesAndPermissions");
}

void RestaurantRolePermissionsModel::openStaffRoster()
{
    quenmora::admin::openModule(m_session, m_admin, this, quenmora::screens::staff);
}

void RestaurantRolePermissionsModel::toggle(qint64 roleId, qint64 permissionId)
{
    // A cell the user may not change sends nothing, nor one of a role never loaded.
    const QList<RestaurantRole> &shown = roles();
    const auto role = std::find_if(shown.cbegin(), shown.cend(), [roleId](const RestaurantRole &r) { return r.id == roleId; });
    const qsizetype permission
        = m_admin.permissions().indexWhere([permissionId](const RestaurantPermission &p) { return p.id == permissionId; });
    if (role == shown.cend() || permission < 0)
        return;
    // The same test feeds the changeable cells; it is repeated at the tap because the rights may
    // have changed since the cell was drawn.
    if (!m_admin.mayChange(*role, m_admin.permissions().at(permission)))
        return;
    DomainBase::startDetached(m_admin.togglePermission(roleId, permissionId), "togglePermission");
}

// Counts the shown columns, not all roles: one focused role needs 520, and a larger available
// width is used in full.
qreal RestaurantRolePermissionsModel::matrixWidth(qreal availableWidth) const
{
    return Rules::matrixWidth(
        Rules::columns(roles(), m_selectedRoleId).size(), availableWidth);
}

bool RestaurantRolePermissionsModel::headerInOneRow(qreal width) const
{
    // The limit itself counts as wide enough: 720 gives one row, 719 does not.
    return width >= Rules::headerRowWidth;
}

QString RestaurantRolePermissionsModel::toggleTooltip(bool granted, const QString &permissionName,
                                                      const QString &roleLabel) const
{
    return Rules::toggleTooltip(granted, permissionName, roleLabel);
}

QString RestaurantRolePermissionsModel::lockedTooltip(qint64 roleId, const QString &permissionName, bool granted) const
{
    // An id that is not in the list gives an empty text.
    const qsizetype at = m_admin.roles().indexWhere([roleId](const RestaurantRole &r) { return r.id == roleId; });
    if (at < 0)
        return {};
    const RestaurantRole &role = m_admin.roles().at(at);
    return Rules::lockedTooltip(role.isAdministrator(), granted, permissionName, Rules::roleLabel(role));
}

QString RestaurantRolePermissionsModel::sectionIcon(const QString &groupKey) const
{
    return Rules::categoryIcon(groupKey);
}

QString RestaurantRolePermissionsModel::sectionCaption(const QString &groupKey) const
{
    // A group without passing rows has no entry and reads as 0.
    return Rules::sectionCaption(m_sectionCounts.value(groupKey));
}
