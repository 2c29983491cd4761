#pragma once
// The rules of the role permission matrix and its role dialog: the group chips and icons, the
// action badges, the row filter and its sections, the columns, widths and the texts of the
// header, the chips and the toggle buttons. Pure functions over the records.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <optional>

struct RestaurantRole;
struct RestaurantPermission;
namespace quenmora::controller {
struct ListLoad;
}

class RestaurantRoleMatrixRules {
public:
    static inline const QString allCategories = QStringLiteral("ALL");
    static constexpr qreal permissionColumnWidth = 320;
    static constexpr qreal roleColumnWidth = 160;
    static constexpr qreal margin = 20;
    // Width from which the header's title and buttons share one row.
    static constexpr qreal headerRowWidth = 720;

    // The twelve group chips, "ALL" first.
    static const QStringList &categoryList();
    // The stroke icon of a section, by its group key compared in upper case.
    static QString categoryIcon(const QString &groupKey);

    struct Badge {
        QString text;
        QColor color;
    };
    // "ADD", "VIEW", "EDIT", "DEL" or "ACT", from the start of the tidied permission name.
    static Badge actionBadge(const QString &permissionName);

    // Whether a permission passes the filter text and the group chip.
    static bool passes(const RestaurantPermission &permission, const QString &query, const QString &category);
    // The positions of the passing permissions, grouped into sections in the order in which
    // each group first occurs, each section in list order.
    static QList<qsizetype> rows(const QList<RestaurantPermission> &permissions, const QString &query,
                                 const QString &category);

    // The roles as the server holds them: none while they were never loaded. The built-in roles
    // that then stand in for them are not the server's, and their ids would name other roles
    // there (a cell toggled, a role copied or deleted).
    static const QList<RestaurantRole> &loadedRoles(const QList<RestaurantRole> &roles,
                                                    const quenmora::controller::ListLoad &load);

    // The positions of the roles shown as columns: all roles, or those with the focused id.
    static QList<qsizetype> columns(const QList<RestaurantRole> &roles, std::optional<qint64> focusedRoleId);
    // The matrix's width: its own need, or the available width when that is larger.
    static qreal matrixWidth(qsizetype columnCount, qreal availableWidth);

    // A role's name as the matrix shows it (tidied).
    static QString roleLabel(const RestaurantRole &role);
    // The role name (as typed, any case) names this role.
    static bool namesRole(const RestaurantRole &role, const QString &name);
    // The first role that the name names.
    static std::optional<qint64> roleIdNamed(const QList<RestaurantRole> &roles, const QString &name);

    static QString roleCountText(qsizetype count);  // "<n> Roles"
    static QString subtitle(const QString &initialRoleName);
    static QString sectionCaption(qsizetype count);  // "(<n> actions)"
    static QString toggleTooltip(bool granted, const QString &permissionName, const QString &roleName);
    // A cell the user may not change: the administrator role's, or a permission the user lacks
    // (granted: the role holds it, so it would be withdrawn).
    static QString lockedTooltip(bool administratorRole, bool granted, const QString &permissionName,
                                 const QString &roleName);

    // ---- Role dialog ------------------------------------------------------------------------
    static QString createdText(const QString &typedName);
    static inline const QString noNameText = QStringLiteral("Please enter role name");
};
