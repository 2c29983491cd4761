#pragma once
// The view model of the staff directory (sub-view 13): the search and role filter over the
// controller's staff list, the header and footer texts, the export, deletion and the way to
// the role permission matrix.
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class AdminDomain;
class ListLoadNotice;
class PeopleDomain;
class SessionDomain;
struct RestaurantStaff;

// The members that pass the filter, as positions in the controller's list (no copies).
class RestaurantStaffRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        StaffIdRole = Qt::UserRole + 1,
        NameRole,
        EmailRole,
        EmailTextRole,  // "—" for none
        RoleNameRole,
        PhoneTextRole,
        InitialRole,
        RoleColorRole,
        RoleBackgroundRole,
        IsSelfRole,
        CanDeleteRole,
        RecordRole,
    };

    explicit RestaurantStaffRows(QObject *parent = nullptr);

    void setSource(const QList<RestaurantStaff> *members);
    // Recomputes the positions for the filter; one reset.
    void refilter(const QString &searchText, const QString &selectedRole);
    const QList<qsizetype> &positions() const { return m_positions; }
    // The member of a row (valid until the list changes).
    const RestaurantStaff &member(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_positions.size()); }

Q_SIGNALS:
    void countChanged();

private:
    const QList<RestaurantStaff> *m_members = nullptr;
    QList<qsizetype> m_positions;
};

class RestaurantStaffDirectoryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString selectedRole READ selectedRole WRITE setSelectedRole NOTIFY filterChanged)
    // The role chips: the restaurant's roles.
    Q_PROPERTY(QStringList filterChips READ filterChips NOTIFY filterChipsChanged)
    Q_PROPERTY(RestaurantStaffRows *rows READ rows CONSTANT)
    Q_PROPERTY(QString membersText READ membersText NOTIFY listChanged)
    Q_PROPERTY(QString showingText READ showingText NOTIFY listChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY listChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY listChanged)
    // Only the loading note shows: a load runs and no member is known yet.
    Q_PROPERTY(bool showsLoadingOnly READ showsLoadingOnly NOTIFY listChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY listChanged)
    // "No staff members found": no member passes the filter of a directory that was loaded.
    Q_PROPERTY(bool showsNothingFound READ showsNothingFound NOTIFY listChanged)
    // How the directory's loads went: a failure with "Retry" in place of an empty directory.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    // Add, update, delete and the way to the role matrix: each only with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    // "Add Staff": with the permission, and not while the directory was never loaded.
    Q_PROPERTY(bool offersAdd READ offersAdd NOTIFY addOfferChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)
    Q_PROPERTY(bool canManageRoles READ canManageRoles NOTIFY permissionsChanged)

public:
    explicit RestaurantStaffDirectoryModel(QObject *parent = nullptr);
    // Tests hand in their own controller; screens use the registered one.
    RestaurantStaffDirectoryModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString selectedRole() const { return m_selectedRole; }
    void setSelectedRole(const QString &role);
    QStringList filterChips() const { return m_filterChips; }
    RestaurantStaffRows *rows() const { return m_rows; }
    QString membersText() const;
    QString showingText() const;
    QString totalText() const;
    bool isLoading() const;
    bool showsLoadingOnly() const;
    bool isEmpty() const { return m_rows->count() == 0; }
    bool showsNothingFound() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }

    // The screen's first load.
    Q_INVOKABLE void start();
    // "Refresh".
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool usesTable(qreal width) const;
    // "Export": the whole list (not the filtered rows) to the clipboard, then the banner.
    Q_INVOKABLE void exportToClipboard();
    QString exportText() const;
    // "Roles & Permissions": the matrix without a chosen role, through its gate.
    Q_INVOKABLE void openRolesAndPermissions();
    // The confirmed deletion; the outcome's banner is the controller's.
    Q_INVOKABLE void deleteMember(const QString &staffId);
    Q_INVOKABLE QString deleteQuestion(const QString &name) const;

    bool canCreate() const { return m_rights.allows(quenmora::permissions::createStaff); }
    bool offersAdd() const;
    bool canUpdate() const { return m_rights.allows(quenmora::permissions::updateStaff); }
    bool canDelete() const { return m_rights.allows(quenmora::permissions::deleteStaff); }
    bool canManageRoles() const;

Q_SIGNALS:
    void filterChanged();
    void listChanged();
    void permissionsChanged();
    void filterChipsChanged();
    void addOfferChanged();

private:
    void attach();
    void refilter();
    void updateFilterChips();

    SessionDomain &m_session;
    PeopleDomain &m_people;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    QString m_searchText;
    QString m_selectedRole;
    QStringList m_filterChips;
    RestaurantStaffRows *m_rows;
    ListLoadNotice *m_loadNotice;
};
