/*
 * Presents the controller's staff list through a search text and a role choice, without copying
 * the list. RestaurantStaffRows keeps a borrowed pointer to the list and the positions that pass
 * the filter; RestaurantStaffDirectoryModel holds the filter, the texts and the actions. A change
 * of the list, the load state or the filter leads to refilter(), which renews the positions, then
 * the load notice, and then emits listChanged. Loads and deletions are started detached, so
 * nothing here waits for them and a changed list arrives by signal.
 */
#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"
#include "restaurant/views/staff/RestaurantAdminNavigation.h"
#include "restaurant/views/staff/RestaurantStaffRules.h"

// ---- Rows ----------------------------------------------------------------------------------

RestaurantStaffRows::RestaurantStaffRows(QObject *parent) : QAbstractListModel(parent) {}

// Stores a borrowed pointer and resets nothing: the old positions still stand, so a refilter()
// must follow before the rows match the new list.
void RestaurantStaffRows::setSource(const QList<RestaurantStaff> *members)
{
    m_members = members;
}

void RestaurantStaffRows::refilter(const QString &searchText, const QString &selectedRole)
{
    // A model reset does not notify the count property, so the old count is kept for comparison.
    // Going from 5 rows to 5 others resets the views without countChanged; going from 5 to 2 sends
    // both.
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

// Two steps without a check of their own: row to position, position to member. The caller needs a
// source and a row below count(); data() tests both before it calls.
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
        // The whole record travels as a copy inside the QVariant, so a delegate may keep it after
        // the list has changed.
        return QVariant::fromValue(m);
    default:
        return {};
    }
}

// Delegates find the roles by these strings, so an entry renamed here must be renamed in QML too;
// the C++ compiler does not check it.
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
    : RestaurantStaffDirectoryModel(quenmora::views::appDomains(), parent)
{
}

// The rights object gets a callback that passes its news on as permissionsChanged. attach() runs
// in the body because it needs the rows and the notice to exist.
RestaurantStaffDirectoryModel::RestaurantStaffDirectoryModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_people(domains.people), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_selectedRole(RestaurantStaffRules::allRoles), m_rows(new RestaurantStaffRows(this)),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the staff list"), this))
{
    attach();
}

// Connects the signals and also fills the chips and rows once by hand, because a list loaded
// earlier sends no change signal for this new model.
void RestaurantStaffDirectoryModel::attach()
{
    m_rows->setSource(&m_people.staffMembers().items());
    connect(m_people.staffMembersModel(), &RestaurantListModel::changed, this, [this] {
        // The list may have been created by this change: point at it again.
        m_rows->setSource(&m_people.staffMembers().items());
        updateFilterChips();
        refilter();
    });
    connect(&m_people, &PeopleDomain::staffRoleOptionsChanged, this, &RestaurantStaffDirectoryModel::updateFilterChips);
    // offersAdd depends on both the permission and the notice, so a change of either is passed on
    // as addOfferChanged.
    connect(this, &RestaurantStaffDirectoryModel::permissionsChanged, this, &RestaurantStaffDirectoryModel::addOfferChanged);
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantStaffDirectoryModel::addOfferChanged);
    updateFilterChips();
    // isLoading and showsLoadingOnly notify through listChanged. The loading flag does not affect
    // which members pass the filter, so the rows need no reset here.
    connect(&m_people, &PeopleDomain::isStaffLoadingChanged, this, &RestaurantStaffDirectoryModel::listChanged);
    connect(&m_people, &PeopleDomain::staffLoadChanged, this, &RestaurantStaffDirectoryModel::refilter);
    refilter();
}

// listChanged goes last: the properties read on it use the row count and the notice, so both must
// be current by then. The notice is told whether the unfiltered list has members, not whether any
// row passes the filter.
void RestaurantStaffDirectoryModel::refilter()
{
    m_rows->refilter(m_searchText, m_selectedRole);
    m_loadNotice->show(m_people.staffLoad(), !m_people.staffMembers().isEmpty());
    Q_EMIT listChanged();
}

// A search without a match in a loaded list of 12 gives true. The same zero rows while the list is
// unknown give false, which leaves the word to the notice.
bool RestaurantStaffDirectoryModel::showsNothingFound() const
{
    return isEmpty() && !m_loadNotice->listUnknown();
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

// The chips are built from the role options and the members, so a change of either leads here. An
// equal result is dropped to spare the screen a rebuild.
void RestaurantStaffDirectoryModel::updateFilterChips()
{
    QStringList chips = RestaurantStaffRules::filterChips(m_people.staffRoleOptions(), m_people.staffMembers().items());
    if (chips == m_filterChips)
        return;
    m_filterChips = std::move(chips);
    Q_EMIT filterChipsChanged();
}

bool RestaurantStaffDirectoryModel::offersAdd() const
{
    return canCreate() && !m_loadNotice->listUnknown();
}

// With 12 members of whom 3 pass the filter, this text and totalText() are built from 12,
// showingText() from 3.
QString RestaurantStaffDirectoryModel::membersText() const
{
    if (m_loadNotice->listUnknown())
        return QStringLiteral("Not loaded");
    return RestaurantStaffRules::membersText(m_people.staffMembers().size());
}

QString RestaurantStaffDirectoryModel::showingText() const
{
    if (m_loadNotice->listUnknown())
        return {};
    return RestaurantStaffRules::showingText(m_rows->count());
}

QString RestaurantStaffDirectoryModel::totalText() const
{
    if (m_loadNotice->listUnknown())
        return QStringLiteral("Not loaded");
    return RestaurantStaffRules::totalText(m_people.staffMembers().size());
}

bool RestaurantStaffDirectoryModel::isLoading() const { return m_people.isStaffLoading(); }

bool RestaurantStaffDirectoryModel::showsLoadingOnly() const
{
    return isLoading() && m_people.staffMembers().isEmpty();
}

void RestaurantStaffDirectoryModel::start()
{
    refresh();
}

// Returns at once; the outcome reaches the screen later through the signals connected in attach().
void RestaurantStaffDirectoryModel::refresh()
{
    DomainBase::startDetached(m_people.fetchStaffApi(), "fetchStaffApi");
}

bool RestaurantStaffDirectoryModel::usesTable(qreal width) const
{
    return RestaurantStaffRules::usesTable(width);
}

QString RestaurantStaffDirectoryModel::exportText() const
{
    return RestaurantStaffRules::csv(m_people.staffMembers().items());
}

// The banner counts the whole list, so its number matches the exported text even while a filter
// hides rows.
void RestaurantStaffDirectoryModel::exportToClipboard()
{
    RestaurantClipboard::setText(exportText());
    RestaurantSnackbar::success(RestaurantStaffRules::exportedText(m_people.staffMembers().size()));
}

void RestaurantStaffDirectoryModel::openRolesAndPermissions()
{
    // The step handed in clears the selected role name. A name left from an earlier visit would
    // make the matrix focus that role when it starts.
    quenmora::admin::openModule(m_session, m_admin, this, quenmora::screens::rolePermissions,
                                [this] { m_admin.setSelectedRoleName(QString()); });
}

// The permission is looked up from the screen, as the staff form does before it leads to the
// matrix, so both follow one rule.
bool RestaurantStaffDirectoryModel::canManageRoles() const
{
    return m_rights.allows(RestaurantModuleDirectory::permissionForSubView(quenmora::screens::rolePermissions));
}

// The right is enforced here as well as offered through canDelete, since it may have gone after
// the button was shown. An id that is not in the list has no record to check and still goes to
// deleteStaff().
void RestaurantStaffDirectoryModel::deleteMember(const QString &staffId)
{
    if (!m_rights.enforce(quenmora::permissions::deleteStaff))
        return;
    const qsizetype at
        = m_people.staffMembers().indexWhere([&](const RestaurantStaff &s) { return s.id == staffId; });
    // Nobody deletes their own account.
    if (at >= 0 && !RestaurantStaffRules::canDelete(m_people.staffMembers().at(at)))
        return;
    DomainBase::startDetached(m_people.deleteStaff(staffId), "deleteStaff");
}

QString RestaurantStaffDirectoryModel::deleteQuestion(const QString &name) const
{
    return RestaurantStaffRules::deleteQuestion(name);
}
