#pragma once
// The view model of the role permission matrix (sub-view 34): the filter text and group chip,
// the focused role, the rows and columns the matrix shows, the header texts, the first load
// with its focus step, and the cell toggles (which the controller applies at once and undoes
// when refused).
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

class AdminDomain;
class SessionDomain;
struct RestaurantRole;
struct RestaurantPermission;

// The permissions that pass the filter, grouped into sections; per row the grants of the
// roles shown as columns.
class RestaurantPermissionRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PermissionIdRole = Qt::UserRole + 1,
        NameRole,
        BadgeTextRole,
        BadgeColorRole,
        GroupRole,
        GrantedRole,
        ChangeableRole
    };
    // Whether the user may change a cell (grant the permission when the role lacks it, withdraw
    // it when the role holds it).
    using MayChange = std::function<bool(const RestaurantRole &role, const RestaurantPermission &permission)>;

    explicit RestaurantPermissionRows(QObject *parent = nullptr);

    void reset(const QList<RestaurantPermission> *permissions, QList<qsizetype> rows);
    void setColumns(const QList<RestaurantRole> *roles, QList<qsizetype> columns);
    void setMayChange(MayChange mayChange) { m_mayChange = std::move(mayChange); }
    // The cells again, after the user's rights changed.
    void refreshCells();
    const QList<qsizetype> &positions() const { return m_rows; }
    // The grant of a cell, as shown.
    bool granted(int row, int column) const;
    // Whether the user may change the cell.
    bool changeable(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

Q_SIGNALS:
    void countChanged();

private:
    const RestaurantPermission *permissionAt(int row) const;

    const QList<RestaurantPermission> *m_permissions = nullptr;
    const QList<RestaurantRole> *m_roles = nullptr;
    QList<qsizetype> m_rows;
    QList<qsizetype> m_columns;
    MayChange m_mayChange;
};

class ListLoadNotice;
class RestaurantRolePermissionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString initialRoleName READ initialRoleName WRITE setInitialRoleName NOTIFY initialRoleNameChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filterChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY filterChanged)
    // The focused role's id, or null for all roles.
    Q_PROPERTY(QVariant selectedRoleId READ selectedRoleIdValue WRITE setSelectedRoleIdValue NOTIFY focusChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(QString roleCountText READ roleCountText NOTIFY rolesChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY initialRoleNameChanged)
    // {roleId, label, count, selected, highlighted} per role, in the order of the roles.
    Q_PROPERTY(QVariantList roleChips READ roleChips NOTIFY chipsChanged)
    Q_PROPERTY(bool allRolesSelected READ allRolesSelected NOTIFY focusChanged)
    // {roleId, label, title, highlighted} per role column.
    Q_PROPERTY(QVariantList columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(RestaurantPermissionRows *rows READ rows CONSTANT)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    // NotLoaded: the roles never loaded (the failure above says so).
    enum class Content { Loading, Matrix, Empty, NotLoaded };
    Q_ENUM(Content)

    explicit RestaurantRolePermissionsModel(QObject *parent = nullptr);
    RestaurantRolePermissionsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString initialRoleName() const { return m_initialRoleName; }
    void setInitialRoleName(const QString &name);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    QString selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString &category);
    std::optional<qint64> selectedRoleId() const { return m_selectedRoleId; }
    void setSelectedRoleId(std::optional<qint64> id);
    QVariant selectedRoleIdValue() const;
    void setSelectedRoleIdValue(const QVariant &id);
    QStringList categories() const;
    QString roleCountText() const;
    QString subtitle() const;
    QVariantList roleChips() const;
    bool allRolesSelected() const { return !m_selectedRoleId.has_value(); }
    QVariantList columns() const;
    RestaurantPermissionRows *rows() const { return m_rows; }
    Content content() const;

    // The first load; then the role named by initialRoleName (else the controller's selected
    // role name) is focused, when one has that name.
    Q_INVOKABLE void start();
    QCoro::Task<> firstLoad();
    // The refresh button (no focus step).
    Q_INVOKABLE void refresh();
    // "Staff Roster", through its gate.
    Q_INVOKABLE void openStaffRoster();
    // A matrix cell.
    Q_INVOKABLE void toggle(qint64 roleId, qint64 permissionId);
    Q_INVOKABLE qreal matrixWidth(qreal availableWidth) const;
    Q_INVOKABLE bool headerInOneRow(qreal width) const;
    Q_INVOKABLE QString toggleTooltip(bool granted, const QString &permissionName, const QString &roleLabel) const;
    // The tooltip of a cell the user may not change (granted: the role holds the permission).
    Q_INVOKABLE QString lockedTooltip(qint64 roleId, const QString &permissionName, bool granted = false) const;
    Q_INVOKABLE QString sectionIcon(const QString &groupKey) const;
    Q_INVOKABLE QString sectionCaption(const QString &groupKey) const;

Q_SIGNALS:
    void initialRoleNameChanged();
    void filterChanged();
    void focusChanged();
    void rolesChanged();
    void chipsChanged();
    void columnsChanged();
    void contentChanged();

public:
    // The roles as loaded (none while they never were): what the matrix shows.
    const QList<RestaurantRole> &roles() const;

private:
    void attach();
    void rebuildRows();
    void rebuildColumns();

    SessionDomain &m_session;
    AdminDomain &m_admin;
    QString m_initialRoleName;
    QString m_searchQuery;
    QString m_selectedCategory;
    std::optional<qint64> m_selectedRoleId;
    RestaurantPermissionRows *m_rows;
    QHash<QString, qsizetype> m_sectionCounts;
    ListLoadNotice *m_loadNotice;
};
