#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/staff/RestaurantAdminNavigation.h"
#include "restaurant/views/staff/RestaurantStaffRules.h"

// ---- Rows ----------------------------------------------------------------------------------

RestaurantStaffRows::RestaurantStaffRows(QObject *parent) : QAbstractListModel(parent) {}

void RestaurantStaffRows::setSource(const QList<RestaurantStaff> *members)
{
    m_members = members;
}

void RestaurantStaffRows::refilter(const QString &searchText, const QString &selectedRole)
{
    const int before = count();
    beginResetModel();
    m_positions.clear();
    if (m_members) {
        const QString query = RestaurantStaffRules::query(searchText);
        for (qsizetype i = 0; i < m_members->size(); ++i) {
            if (RestaurantStaffRules::passes(m_members->at(i), query, selectedRole))
                m_positions.append(i);
        }
    }
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

const RestaurantStaff &RestaurantStaffRows::member(int row) const
{
    return m_members->at(m_positions.at(row));
}

int RestaurantStaffRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RestaurantStaffRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count() || !m_members)
        return {};
    // Positions are renewed right after every change of the list; never read past its end.
    if (m_positions.at(index.row()) >= m_members->size())
        return {};
    const RestaurantStaff &m = member(index.row());
    switch (role) {
    case StaffIdRole:
        return m.id;
    case NameRole:
        return m.name;
    case EmailRole:
        return m.email;
    case EmailTextRole:
        return m.email.isEmpty() ? QStringLiteral("—") : m.email;
    case RoleNameRole:
        return m.roleName;
    case PhoneTextRole:
        return RestaurantStaffRules::phoneText(m.phoneCode, m.phone);
    case InitialRole:
        return RestaurantStaffRules::initial(m.name);
    case RoleColorRole:
        return RestaurantStaffRules::roleColors(m.roleName).text;
    case RoleBackgroundRole:
        return RestaurantStaffRules::roleColors(m.roleName).background;
    case IsSelfRole:
        return m.isSelf;
    case CanDeleteRole:
        return RestaurantStaffRules::canDelete(m);
    case RecordRole:
        return QVariant::fromValue(m);
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantStaffRows::roleNames() const
{
    return {{StaffIdRole, "staffId"},       {NameRole, "name"},
            {EmailRole, "email"},           {EmailTextRole, "emailText"},
            {RoleNameRole, "roleName"},     {PhoneTextRole, "phoneText"},
            {InitialRole, "initial"},       {RoleColorRole, "roleColor"},
            {RoleBackgroundRole, "roleBackground"}, {IsSelfRole, "isSelf"},
            {CanDeleteRole, "canDelete"},   {RecordRole, "record"}};
}

// ---- Directory -----------------------------------------------------------------------------

RestaurantStaffDirectoryModel::RestaurantStaffDirectoryModel(QObject *parent)
    : RestaurantStaffDirectoryModel(nullptr, parent)
{
}

RestaurantStaffDirectoryModel::RestaurantStaffDirectoryModel(RestaurantController *controller, QObject *parent)
    : QObject(parent), m_controller(&quenmora::admin::controllerOf(controller)),
      m_selectedRole(RestaurantStaffRules::allRoles), m_rows(new RestaurantStaffRows(this))
{
    attach();
}

RestaurantController &RestaurantStaffDirectoryModel::controller() const
{
    return quenmora::admin::controllerOf(m_controller.data());
}

void RestaurantStaffDirectoryModel::attach()
{
    RestaurantController &c = controller();
    m_rows->setSource(&c.people().staffMembers().items());
    connect(c.people().staffMembersModel(), &RestaurantListModel::changed, this, [this] {
        // The list may have been created by this change: point at it again.
        m_rows->setSource(&controller().people().staffMembers().items());
        refilter();
    });
    connect(&c.people(), &PeopleDomain::isStaffLoadingChanged, this, &RestaurantStaffDirectoryModel::listChanged);
    refilter();
}

void RestaurantStaffDirectoryModel::refilter()
{
    m_rows->refilter(m_searchText, m_selectedRole);
    Q_EMIT listChanged();
}

void RestaurantStaffDirectoryModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT filterChanged();
    refilter();
}

void RestaurantStaffDirectoryModel::setSelectedRole(const QString &role)
{
    if (m_selectedRole == role)
        return;
    m_selectedRole = role;
    Q_EMIT filterChanged();
    refilter();
}

QStringList RestaurantStaffDirectoryModel::filterChips() const
{
    return QStringList{RestaurantStaffRules::allRoles} + RestaurantStaffRules::roleOptions();
}

QString RestaurantStaffDirectoryModel::membersText() const
{
    return RestaurantStaffRules::membersText(controller().people().staffMembers().size());
}

QString RestaurantStaffDirectoryModel::showingText() const
{
    return RestaurantStaffRules::showingText(m_rows->count());
}

QString RestaurantStaffDirectoryModel::totalText() const
{
    return RestaurantStaffRules::totalText(controller().people().staffMembers().size());
}

bool RestaurantStaffDirectoryModel::isLoading() const { return controller().people().isStaffLoading(); }

bool RestaurantStaffDirectoryModel::showsLoadingOnly() const
{
    return isLoading() && controller().people().staffMembers().isEmpty();
}

void RestaurantStaffDirectoryModel::start()
{
    refresh();
}

void RestaurantStaffDirectoryModel::refresh()
{
    DomainBase::startDetached(controller().people().fetchStaffApi(), "fetchStaffApi");
}

bool RestaurantStaffDirectoryModel::usesTable(qreal width) const
{
    return RestaurantStaffRules::usesTable(width);
}

QString RestaurantStaffDirectoryModel::exportText() const
{
    return RestaurantStaffRules::csv(controller().people().staffMembers().items());
}

void RestaurantStaffDirectoryModel::exportToClipboard()
{
    RestaurantClipboard::setText(exportText());
    RestaurantSnackbar::success(RestaurantStaffRules::exportedText(controller().people().staffMembers().size()));
}

void RestaurantStaffDirectoryModel::openRolesAndPermissions()
{
    RestaurantController &c = controller();
    quenmora::admin::openModule(c, this, quenmora::screens::rolePermissions, [&c] { c.admin().setSelectedRoleName(QString()); });
}

void RestaurantStaffDirectoryModel::deleteMember(const QString &staffId)
{
    RestaurantController &c = controller();
    const qsizetype at
        = c.people().staffMembers().indexWhere([&](const RestaurantStaff &s) { return s.id == staffId; });
    // Nobody deletes their own account.
    if (at >= 0 && !RestaurantStaffRules::canDelete(c.people().staffMembers().at(at)))
        return;
    DomainBase::startDetached(c.people().deleteStaff(staffId), "deleteStaff");
}

QString RestaurantStaffDirectoryModel::deleteQuestion(const QString &name) const
{
    return RestaurantStaffRules::deleteQuestion(name);
}
