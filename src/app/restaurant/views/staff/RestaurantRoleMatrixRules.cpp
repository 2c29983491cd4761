/*
 * Turns role and permission records into what the matrix and its dialog show: which rows and
 * columns appear, in which order, and with what labels, colours and texts. Rows and columns are
 * returned as positions into the caller's lists, not as copies, so they hold only as long as those
 * lists stay unchanged. Nothing is kept between calls apart from constant tables.
 */
#include "restaurant/views/staff/RestaurantRoleMatrixRules.h"

#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/models/RestaurantRole.h"

#include <QtCore/QHash>

#include <algorithm>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

const QStringList &RestaurantRoleMatrixRules::categoryList()
{
    // The chip texts double as filter values: passes() compares them with a permission's group
    // exactly, so spelling and case here must agree with the groups.
    static const QStringList list{
        QStringLiteral("ALL"),         QStringLiteral("MENU"),     QStringLiteral("MENU ITEM"),
        QStringLiteral("TABLE"),       QStringLiteral("WAITER REQUEST"), QStringLiteral("RESERVATION"),
        QStringLiteral("ORDER"),       QStringLiteral("CUSTOMER"), QStringLiteral("STAFF"),
        QStringLiteral("REPORTS"),     QStringLiteral("EXPENSES"), QStringLiteral("SETTINGS")};
    return list;
}

// A key outside the table, "ALL" included, gets the "layers" icon.
QString RestaurantRoleMatrixRules::categoryIcon(const QString &groupKey)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("MENU"), QStringLiteral("menuCard")},
        {QStringLiteral("MENU ITEM"), QStringLiteral("fastFood")},
        {QStringLiteral("TABLE"), QStringLiteral("table")},
        {QStringLiteral("WAITER REQUEST"), QStringLiteral("serviceBell")},
        {QStringLiteral("RESERVATION"), QStringLiteral("calendar")},
        {QStringLiteral("ORDER"), QStringLiteral("receipt")},
        {QStringLiteral("CUSTOMER"), QStringLiteral("people")},
        {QStringLiteral("STAFF"), QStringLiteral("badge")},
        {QStringLiteral("REPORTS"), QStringLiteral("barChart")},
        {QStringLiteral("EXPENSES"), QStringLiteral("wallet")},
        {QStringLiteral("SETTINGS"), QStringLiteral("gear")},
    };
    return icons.value(groupKey.toUpper(), QStringLiteral("layers"));
}

// Tests run on the lower-cased start of the name, so "Update Order" gives EDIT while "Bulk Update"
// falls through to ACT.
RestaurantRoleMatrixRules::Badge RestaurantRoleMatrixRules::actionBadge(const QString &permissionName)
{
    const QString n = permissionName.toLower();
    if (n.startsWith(QLatin1String("create")) || n.startsWith(QLatin1String("add")))
        return {QStringLiteral("ADD"), QColor(theme::emerald500)};
    if (n.startsWith(QLatin1String("show")) || n.startsWith(QLatin1String("view")))
        return {QStringLiteral("VIEW"), QColor(theme::sky600)};
    if (n.startsWith(QLatin1String("update")) || n.startsWith(QLatin1String("edit")))
        return {QStringLiteral("EDIT"), QColor(theme::amber500)};
    if (n.startsWith(QLatin1String("delete")) || n.startsWith(QLatin1String("remove")))
        return {QStringLiteral("DEL"), QColor(theme::red500)};
    return {QStringLiteral("ACT"), QColor(theme::selection)};
}

bool RestaurantRoleMatrixRules::passes(const RestaurantPermission &permission, const QString &query,
                                       const QString &category)
{
    const QString group = permission.resolvedGroup();
    // The text may match the name or the group in any case, but the chip below needs the group's
    // exact spelling, and both tests must pass. An empty query skips the text test.
    if (!query.isEmpty()) {
        const QString q = query.toLower();
        if (!permission.name().toLower().contains(q) && !group.toLower().contains(q))
            return false;
    }
    return category == allCategories || group == category;
}

// Example: groups MENU, ORDER, MENU at positions 0, 1, 2 give the sections MENU [0, 2] and ORDER
// [1], so the result is 0, 2, 1. A group's rows are thus adjacent even where the source list
// scatters them.
QList<qsizetype> RestaurantRoleMatrixRules::rows(const QList<RestaurantPermission> &permissions,
                                                 const QString &query, const QString &category)
{
    // QHash has no defined iteration order, so the order of first occurrence is kept in a list of
    // its own.
    QStringList order;
    QHash<QString, QList<qsizetype>> sections;
    for (qsizetype i = 0; i < permissions.size(); ++i) {
        const RestaurantPermission &p = permissions.at(i);
        if (!passes(p, query, category))
            continue;
        const QString group = p.resolvedGroup();
        auto it = sections.find(group);
        if (it == sections.end()) {
            order.append(group);
            it = sections.insert(group, {});
        }
        it->append(i);
    }
    QList<qsizetype> out;
    for (const QString &group : order)
        out += sections.value(group);
    return out;
}

// Without a focus every position is returned; a focused id that is not in the list gives no column
// at all.
QList<qsizetype> RestaurantRoleMatrixRules::columns(const QList<RestaurantRole> &roles,
                                                    std::optional<qint64> focusedRoleId)
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i < roles.size(); ++i) {
        if (!focusedRoleId || roles.at(i).id == *focusedRoleId)
            out.append(i);
    }
    return out;
}

qreal RestaurantRoleMatrixRules::matrixWidth(qsizetype columnCount, qreal availableWidth)
{
    // Three roles need 2 * 20 + 320 + 160 * 3 = 840: with 800 available the result is 840, with
    // 1000 it is 1000.
    const qreal need = 2 * margin + permissionColumnWidth + roleColumnWidth * qreal(columnCount);
    return std::max(need, availableWidth);
}

QString RestaurantRoleMatrixRules::roleLabel(const RestaurantRole &role)
{
    return RestaurantRole::cleanRoleName(role.displayName);
}

bool RestaurantRoleMatrixRules::namesRole(const RestaurantRole &role, const QString &name)
{
    // An empty name is refused first, as it would otherwise match a role whose tidied label is
    // empty. Only the label is tidied, not the typed name.
    return !name.isEmpty() && roleLabel(role).toLower() == name.toLower();
}

// When several roles share a label, the first in list order wins; an empty name finds none.
std::optional<qint64> RestaurantRoleMatrixRules::roleIdNamed(const QList<RestaurantRole> &roles, const QString &name)
{
    for (const RestaurantRole &role : roles) {
        if (namesRole(role, name))
            return role.id;
    }
    return std::nullopt;
}

const QList<RestaurantRole> &RestaurantRoleMatrixRules::loadedRoles(const QList<RestaurantRole> &roles,
                                                                    const quenmora::controller::ListLoad &load)
{
    // The function returns a reference, so the empty list must outlive the call, hence the static.
    // A failed reload after an earlier success keeps the roles passed in.
    static const QList<RestaurantRole> none;
    return load.failed && !load.everLoaded() ? none : roles;
}

QString RestaurantRoleMatrixRules::roleCountText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" Roles");
}

QString RestaurantRoleMatrixRules::subtitle(const QString &initialRoleName)
{
    if (initialRoleName.isEmpty())
        return QStringLiteral("Define role-based module capabilities and system access");
    return QStringLiteral("Configuring access for \"") + initialRoleName + QStringLiteral("\" • Toggle permissions below");
}

QString RestaurantRoleMatrixRules::sectionCaption(qsizetype count)
{
    return QStringLiteral("(") + QString::number(count) + QStringLiteral(" actions)");
}

QString RestaurantRoleMatrixRules::toggleTooltip(bool granted, const QString &permissionName, const QString &roleName)
{
    if (granted)
        return QStringLiteral("Click to revoke \"") + permissionName + QStringLiteral("\" from ") + roleName;
    return QStringLiteral("Click to grant \"") + permissionName + QStringLiteral("\" to ") + roleName;
}

QString RestaurantRoleMatrixRules::lockedTooltip(bool administratorRole, bool granted, const QString &permissionName,
                                                 const QString &roleName)
{
    // The administrator text goes before the others, whatever granted says.
    if (administratorRole)
        return roleName + QStringLiteral(" holds every permission");
    return QStringLiteral("Only a role holding \"") + permissionName
           + (granted ? QStringLiteral("\" can withdraw it") : QStringLiteral("\" can grant it"));
}

QString RestaurantRoleMatrixRules::createdText(const QString &typedName)
{
    return QStringLiteral("Role \"") + typedName + QStringLiteral("\" created successfully");
}
