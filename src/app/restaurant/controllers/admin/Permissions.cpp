// Permissions and roles: the permission test and gate, the user's permissions, the role matrix
// with its built-in defaults, and one matrix cell.
#include "restaurant/controllers/admin/AdminDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QSet>
#include <algorithm>
#include <vector>

using namespace quenmora::controller;
using quenmora::wire::present;

// Answers permission questions from the signed-in user's state and keeps the role matrix loaded
// and editable. fetchUserPermissionsApi fills the user's permission names and administrator flag,
// which hasUserPermission reads; the gate and the two "may" tests build on that one check.
// fetchRolesAndPermissions loads roles and permissions, passes the role names to the staff forms
// and fills lists that are still empty with built-in defaults. togglePermission changes a cell
// first and asks the server afterwards, undoing the change on failure. Code that resumes after a
// wait in the matrix load checks its ticket before touching shared state.
AdminDomain::AdminDomain(PeopleDomain &people, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_people(people)
{
}

// Defined here because the header only forward-declares the record types its lists hold.
AdminDomain::~AdminDomain() = default;

// Drops what belongs to the session, in step with the properties in the header: a new session
// property needs a line here or its value reaches the next session. The busy flags are left to
// resetBusyFlags; the session hooks and the settle time are wiring and stay.
void AdminDomain::clearSessionState()
{
    setUserPermissions({});
    setUserRoles({});
    setUserRoleNames({});
    // Must go together with the names above: while this flag is set, hasUserPermission passes
    // every name, even with an empty permission list.
    setUserIsAdministrator(false);
    m_roles.clear();
    m_permissions.clear();
    setRolesLoad({});
    setTaxesLoad({});
    setSelectedRoleName({});
    setWhatsAppStatus(QStringLiteral("unknown"));
    setWhatsAppQr({});
    setWhatsAppInfo(Json::object());
    setWhatsAppAccountName({});
    setRestaurantSettings({});
    setSettingsLoad({});
    m_taxRecords.clear();
}

// A busy flag added to the domain needs a line here too, or its spinner could stay on after a
// reset.
void AdminDomain::resetBusyFlags()
{
    setIsRolesLoading(false);
    setIsUserPermissionsLoading(false);
    setIsWhatsAppStatusLoading(false);
    setIsWhatsAppTestSending(false);
    setIsWhatsAppRestarting(false);
    setIsWhatsAppLoggingOut(false);
    setIsSettingsLoading(false);
    setIsSettingsSaving(false);
    setIsTaxesLoading(false);
}

bool AdminDomain::hasUserPermission(const QString &name) const
{
    if (m_userIsAdministrator)
        return true;
    // Both sides are trimmed and lowered, so " show menu" matches a stored "Show Menu". The match
    // is on the whole name: "Show Menu" does not grant "Show Menu Item".
    const QString wanted = name.trimmed().toLower();
    for (const QString &permission : m_userPermissions) {
        if (permission.trimmed().toLower() == wanted)
            return true;
    }
    return false;
}

void AdminDomain::enforcePermission(QObject *context, const QString &name, const std::function<void()> &action)
{
    if (hasUserPermission(name)) {
        // Calling an empty std::function throws, so a missing action is skipped; the permission
        // counts as held and no dialog is asked for.
        if (action)
            action();
        return;
    }
    showPermissionDeniedDialog(context, name);
}

QString AdminDomain::permissionDeniedTitle() { return QStringLiteral("Access Denied"); }

QString AdminDomain::permissionDeniedText(const QString &name)
{
    return QStringLiteral("You do not have permission to perform this action.\n\nRequired: ") + name
           + QStringLiteral("\n\nPlease contact your Restaurant Admin.");
}

void AdminDomain::showPermissionDeniedDialog(QObject *context, const QString &name)
{
    // The domain opens no window itself; context travels with the signal so that the receiver can
    // tell where the request came from.
    Q_EMIT permissionDenied(context, permissionDeniedTitle(), permissionDeniedText(name));
}

QCoro::Task<> AdminDomain::fetchUserPermissionsApi()
{
    return runLoad({.name = "fetchUserPermissionsApi", .busy = [this](bool on) { setIsUserPermissionsLoading(on); }},
                      [](RestaurantApiService &api) { return api.getUserPermissions(); },
                      [this](const Json &reply) {
                          const Json *roles = present(reply, "roles");
                          const Json *permissions = present(reply, "permissions");
                          // A reply without a success status still counts when it carries either
                          // list; with neither, the user's state stays as it was.
                          if (!passes(reply, SuccessTest::status) && !roles && !permissions)
                              return;
                          // Each part is applied on its own: a reply with permissions but no roles
                          // updates the permissions and leaves the earlier roles in place.
                          if (const auto names = trimmedTexts(roles))
                              setUserRoles(*names);
                          if (const auto names = trimmedTexts(permissions))
                              setUserPermissions(*names);
                          // RestaurantAuthUser reads the role from a user record, so the bare role
                          // object is wrapped under "role" again. Without a role object in the
                          // reply the administrator flag keeps its value.
                          if (const Json *role = quenmora::wire::object(reply, {"role"}))
                              setUserIsAdministrator(RestaurantAuthUser::fromJson(Json{{"role", *role}}).isAdmin());
                      });
}

bool AdminDomain::mayGiveRole(const RestaurantRole &role) const
{
    // Settles both administrator cases at once: an administrator may give any role, and anyone
    // else is refused the administrator role before its permissions are looked at.
    if (role.isAdministrator() || m_userIsAdministrator)
        return m_userIsAdministrator;
    QStringList names = role.permissionNames;
    // Fewer names than ids means the names are incomplete, so they are rebuilt from the ids
    // through the loaded permissions. With 5 ids and 3 names, checking the names alone would pass
    // over two permissions.
    if (names.size() < role.permissionIds.size()) {
        names.clear();
        for (qint64 id : role.permissionIds) {
            const qsizetype at = m_permissions.indexWhere([id](const RestaurantPermission &p) { return p.id == id; });
            // An id without a loaded permission cannot be compared with the user's names, so the
            // role is refused rather than the id skipped.
            if (at < 0)
                return false;
            names.append(m_permissions.at(at).rawName);
        }
    }
    return std::all_of(names.begin(), names.end(), [this](const QString &name) { return hasUserPermission(name); });
}

bool AdminDomain::mayChange(const RestaurantRole &role, const RestaurantPermission &permission) const
{
    // The administrator role is ruled out first, since hasUserPermission would let an
    // administrator change it.
    return !role.isAdministrator() && hasUserPermission(permission.rawName);
}

namespace {

// "assigned_permission_ids" as ids above 0: integers directly, other values through their text.
std::optional<QList<qint64>> assignedIds(const Json &answer)
{
    const Json *list = present(answer, "assigned_permission_ids");
    // No list at all gives no value, which differs from a list that is present but empty.
    if (!list || !list->is_array())
        return std::nullopt;
    QList<qint64> ids;
    for (const Json &e : *list) {
        // 7 and "7" both give 7; text that is no number falls back to 0 and is dropped by the test
        // below.
        const qint64 id = e.is_number_integer() ? e.get<qint64>()
                                                : quenmora::wire::parseIntegerText(quenmora::wire::textForm(e)).value_or(0);
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

}  // namespace

QCoro::Task<> AdminDomain::fetchRolesAndPermissions()
{
    BusyFlag busy([this](bool on) { setIsRolesLoading(on); }, true, &m_answers);
    // Taken before the first wait. Each later use of current() asks whether this load's answers
    // may still be applied.
    const AnswerGuard::Ticket asked = m_answers.ticket();
    // Fills only lists that are empty, so defaults never replace loaded data. It runs last, after
    // a success as well as after a failure.
    auto applyDefaults = [this] {
        if (m_permissions.isEmpty())
            m_permissions.replace(defaultPermissions());
        if (m_roles.isEmpty())
            m_roles.replace(defaultRoles());
    };
    try {
        co_await ensureApiServiceRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        const quenmora::api::Reply answer = co_await api.getRoles();
        const int rolesStatus = answer.httpStatus();

        // Results gather in locals and reach the lists only after the ticket test, so a load
        // overtaken during its waits leaves no half-filled matrix.
        QList<RestaurantRole> parsed;
        const Json *entries = present(answer, "data");
        if (!entries || !entries->is_array())
            entries = present(answer, "roles");
        // Only an answer that carries a role list replaces the roles: a failed request keeps
        // the matrix that was loaded (its role ids are the server's).
        const bool answered = entries && entries->is_array();
        if (answered) {
            for (const Json &e : *entries) {
                if (e.is_object())
                    parsed.append(RestaurantRole::fromJson(e));
            }
        }

        QList<RestaurantPermission> collected;
        if (!parsed.isEmpty()) {
            // All role requests run at once; their answers are applied in role order.
            std::vector<QCoro::Task<quenmora::api::Reply>> requests;
            requests.reserve(size_t(parsed.size()));
            for (const RestaurantRole &role : parsed)
                requests.push_back(api.getRolePermissions(role.id));
            // Several roles share permissions, so the catalogue keeps one entry for an id. The
            // first role to bring it wins, and as answers are read in role order the result does
            // not depend on which arrives first.
            QSet<qint64> seen;
            for (qsizetype i = 0; i < parsed.size(); ++i) {
                // Stays an empty object if the request fails: that role then adds nothing to the
                // catalogue and keeps the ids from its own record, while the other roles go on.
                Json roleAnswer = Json::object();
                try {
                    roleAnswer = co_await std::move(requests[size_t(i)]);
                } catch (...) {
                    logLine(QStringLiteral("⚠️ Error fetching permissions for role ") + QString::number(parsed[i].id)
                            + QStringLiteral(": ") + errorText(std::current_exception()));
                }
                // Only a list with usable ids replaces those read from the role record.
                if (const auto ids = assignedIds(roleAnswer); ids && !ids->isEmpty())
                    parsed[i].permissionIds = *ids;
                const Json *list = present(roleAnswer, "permissions");
                if (list && list->is_array()) {
                    for (const Json &e : *list) {
                        if (!e.is_object())
                            continue;
                        RestaurantPermission p = RestaurantPermission::fromJson(e);
                        // Ids start at 1, so a lower one marks an entry that cannot be matched to
                        // a role's ids.
                        if (p.id < 1 || seen.contains(p.id))
                            continue;
                        seen.insert(p.id);
                        collected.append(std::move(p));
                    }
                }
            }
        }
        // The role requests were waited for above, so the ticket is tested again before the first
        // list changes.
        if (!asked.current())
            co_return;
        // If no role brought a permission, the catalogue from an earlier load stays.
        if (!collected.isEmpty())
            m_permissions.replace(collected);
        // An answer with an empty role list does count: it clears the roles here, and
        // applyDefaults then puts the three built-in ones in.
        if (answered)
            m_roles.replace(parsed);
        setRolesLoad(answered ? rolesLoad().taken()
                              : rolesLoad().notTaken(answer, rolesStatus, QStringLiteral("Failed to load roles")));

        // Reached with an empty catalogue only when no role brought a permission and no earlier
        // load left any; the extra request is spent just then.
        if (m_permissions.isEmpty()) {
            try {
                const Json all = co_await api.getAllPermissions();
                const Json *list = present(all, "data");
                if (!list || !list->is_array())
                    list = present(all, "permissions");
                // The ticket is tested inside the condition because another wait has just ended.
                if (asked.current() && list && list->is_array() && !list->empty()) {
                    QList<RestaurantPermission> permissions;
                    for (const Json &e : *list) {
                        if (e.is_object())
                            permissions.append(RestaurantPermission::fromJson(e));
                    }
                    m_permissions.replace(permissions);
                }
            } catch (...) {
                // The catalogue is optional: the built-in permissions follow.
            }
        }
        if (!asked.current())
            co_return;

        // The names come from this answer's roles only: built-in roles kept from an earlier
        // load never reach the staff forms.
        QStringList options;
        for (const RestaurantRole &role : parsed) {
            const QString name = RestaurantRole::cleanRoleName(role.displayName);
            // Two roles whose cleaned names are equal give one choice in the staff forms.
            if (!options.contains(name))
                options.append(name);
        }
        // Without roles in this answer the staff forms keep the choices they have.
        if (!options.isEmpty()) {
            m_people.setStaffRoleOptions(options);
            m_people.setStaffRoles(parsed);
            // Starts from the map already held, so names from earlier loads stay and names of this
            // load are overwritten. A role without an internal name maps to its own display name.
            QVariantMap internal = m_people.roleInternalNames();
            for (const RestaurantRole &role : parsed) {
                const QString name = RestaurantRole::cleanRoleName(role.displayName);
                internal.insert(name, role.internalName.value_or(name));
            }
            m_people.setRoleInternalNames(internal);
        }
        applyDefaults();
        co_return;
    } catch (...) {
        const QString error = errorText(std::current_exception());
        logFailure("fetchRolesAndPermissions", error);
        // Records the error without clearing the lists, so a matrix loaded before stays visible.
        if (asked.current())
            setRolesLoad(rolesLoad().erred(error));
    }
    if (asked.current())
        applyDefaults();
}

QCoro::Task<bool> AdminDomain::togglePermission(qint64 roleId, qint64 permissionId)
{
    const qsizetype index = m_roles.indexWhere([roleId](const RestaurantRole &r) { return r.id == roleId; });
    if (index < 0)
        co_return false;
    // One change at a time for a cell of the matrix, claimed before the change shows.
    const WriteHold hold =
        WriteGate::claim(u"togglePermission", QString::number(roleId) + QLatin1Char('/') + QString::number(permissionId));
    if (!hold)
        co_return false;
    // A copy is edited and written back through update, so the list hears of the change.
    RestaurantRole role = m_roles.at(index);
    // The state before the change steers everything below: the edit, its undo, the value sent and
    // the read-back test.
    const bool had = role.hasPermission(permissionId);
    if (had)
        role.permissionIds.removeOne(permissionId);
    else
        role.permissionIds.append(permissionId);
    m_roles.update(index, role);

    // Undoes this change only, on the role as it is by then.
    auto undo = [this, roleId, permissionId, had] {
        // Looked up again by id, because a reload during the request may have moved or removed the
        // role and the earlier index would then point elsewhere.
        const qsizetype i = m_roles.indexWhere([roleId](const RestaurantRole &r) { return r.id == roleId; });
        if (i < 0)
            return;
        RestaurantRole current = m_roles.at(i);
        if (had)
            current.permissionIds.append(permissionId);
        else
            current.permissionIds.removeOne(permissionId);
        m_roles.update(i, current);
    };
    // The role read back holds the permission as this change left it.
    const Match holdsChange = [permissionId, granted = !had](const Json &held) {
        const Json *ids = present(held, "assigned_permission_ids");
        if (!ids || !ids->is_array())
            return false;
        // Comparing with the wanted state serves both directions: after a grant the id must be in
        // the list, after a withdrawal it must be missing.
        const bool holds = std::any_of(ids->begin(), ids->end(), [&](const Json &id) {
            return quenmora::wire::integerOf(id) == permissionId;
        });
        return holds == granted;
    };
    // The cell was claimed above, before the optimistic edit, and claimed passes that on to
    // runOperation. The read-back settles a write whose answer was lost by looking at this role on
    // the server.
    const Operation op{.name = "togglePermission",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::none,
                       .refusal = Chain::messageError,
                       .failureText = QStringLiteral("Failed to update permission"),
                       .logException = true,
                       .undo = undo,
                       .claimed = true,
                       .readBack = changed(recordIn(_rolesOnServer(), QString::number(roleId)), holdsChange,
                                           ReadBack::Kind::action),
                       .subject = QStringLiteral("The permission of ")
                                  + RestaurantRole::cleanRoleName(role.displayName)};
    Request request = [roleId, permissionId, had](RestaurantApiService &api) {
        // Sends the wanted state, not a flip: if the role lacked the permission, had is false and
        // true is sent.
        return api.toggleRolePermission(roleId, permissionId, !had);
    };
    // Built outside the co_await (see ControllerOperation.h).
    auto run = runOperation(op, std::move(request));
    co_return co_await std::move(run);
}

QList<RestaurantRole> AdminDomain::defaultRoles()
{
    // Ids 1 to 37 are the positions in defaultPermissions; a permission added there needs this
    // bound raised, or Branch Head would lack it.
    QList<qint64> all;
    for (qint64 id = 1; id <= 37; ++id)
        all.append(id);
    return {
        RestaurantRole(1, QStringLiteral("Branch Head"), true, all),
        RestaurantRole(2, QStringLiteral("Waiter"), true, {2, 6, 10, 13, 14, 16, 19, 20, 21, 24, 26}),
        RestaurantRole(3, QStringLiteral("Chef"), true, {2, 6, 20, 21, 24}),
    };
}

const QList<RestaurantPermission> &AdminDomain::defaultPermissions()
{
    // Built once, on the first call, so the returned reference stays valid for the life of the
    // program.
    static const QList<RestaurantPermission> permissions = [] {
        struct Entry {
            const char *name;
            const char *group;
        };
        // The order is the data: ids are counted from 1 down this table, so "Show Menu" is 2 and
        // "Print KOT / Bill" is 24. An entry put in the middle would shift the ids after it and
        // give the Waiter and Chef roles other permissions; add new ones at the end.
        static constexpr Entry entries[] = {
            {"Create Menu", "MENU"},
            {"Show Menu", "MENU"},
            {"Update Menu", "MENU"},
            {"Delete Menu", "MENU"},
            {"Create Menu Item", "MENU ITEM"},
            {"Show Menu Item", "MENU ITEM"},
            {"Update Menu Item", "MENU ITEM"},
            {"Delete Menu Item", "MENU ITEM"},
            {"Create Table", "TABLE"},
            {"Show Table", "TABLE"},
            {"Update Table", "TABLE"},
            {"Delete Table", "TABLE"},
            {"Show Waiter Request", "WAITER REQUEST"},
            {"Update Waiter Request", "WAITER REQUEST"},
            {"Create Reservation", "RESERVATION"},
            {"Show Reservation", "RESERVATION"},
            {"Update Reservation", "RESERVATION"},
            {"Delete Reservation", "RESERVATION"},
            {"Create Order", "ORDER"},
            {"Show Order", "ORDER"},
            {"Update Order", "ORDER"},
            {"Delete Order", "ORDER"},
            {"Settle Payment", "ORDER"},
            {"Print KOT / Bill", "ORDER"},
            {"Create Customer", "CUSTOMER"},
            {"Show Customer", "CUSTOMER"},
            {"Update Customer", "CUSTOMER"},
            {"Delete Customer", "CUSTOMER"},
            {"Create Staff", "STAFF"},
            {"Show Staff", "STAFF"},
            {"Update Staff", "STAFF"},
            {"Delete Staff", "STAFF"},
            {"Show Reports", "REPORTS"},
            {"Export Reports", "REPORTS"},
            {"Manage Expenses", "EXPENSES"},
            {"Manage Settings", "SETTINGS"},
            {"Manage Roles", "SETTINGS"},
        };
        QList<RestaurantPermission> list;
        qint64 id = 1;
        for (const Entry &e : entries)
            list.append(RestaurantPermission(id++, QString::fromUtf8(e.name), QStringLiteral("web"),
                                             QString::fromUtf8(e.group), std::nullopt, false));
        return list;
    }();
    return permissions;
}
