#pragma once
// The reservations screen's state: the date and status filters and the search, the visible
// bookings (positions in the controller's list, earliest first), the summary figures and chip
// counts, the empty panel, and the card actions, which report their outcome once the server
// has answered. The table sheet of a booking works through it too.
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reservations/RestaurantReservationsRules.h"

class ListLoadNotice;
class CatalogueDomain;
class FloorDomain;
struct RestaurantReservation;

class RestaurantReservationsScreen : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString dateFilter READ dateFilter WRITE setDateFilter NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList dateFilters READ dateFilters CONSTANT)
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(QVariantList summaryTiles READ summaryTiles NOTIFY countsChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY countsChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY widthChanged)
    Q_PROPERTY(int columns READ columns NOTIFY widthChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    // The empty panel: no card shows, and no failed load stands in for an empty list.
    Q_PROPERTY(bool emptyPanel READ emptyPanel NOTIFY rowsChanged)
    // How the bookings' loads went: the failure with "Retry" above whatever list is held.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    // The toolbar's sync button: "… Sync" while the list loads, else "⟳ Sync".
    Q_PROPERTY(QString syncText READ syncText NOTIFY loadingChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
    Q_PROPERTY(QString showAllText READ showAllText NOTIFY rowsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // A new booking; a card's table and status; its deletion: each only with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    explicit RestaurantReservationsScreen(QObject *parent = nullptr);
    RestaurantReservationsScreen(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_search; }
    void setSearchText(const QString &v);
    QString statusFilter() const { return m_status; }
    void setStatusFilter(const QString &v);
    QString dateFilter() const { return m_date; }
    void setDateFilter(const QString &v);
    static QVariantList dateFilters();
    static QVariantList statusChoices();
    QVariantList summaryTiles() const;
    QVariantList chips() const;
    double availableWidth() const { return m_width; }
    void setAvailableWidth(double w);
    int columns() const;
    bool empty() const { return m_rows.isEmpty(); }
    bool emptyPanel() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString syncText() const;
    QString emptyTitle() const;
    QString emptyText() const;
    QString showAllText() const;

    // First show: the bookings load, and the POS tables when no tables are known.
    Q_INVOKABLE void load();
    // "Sync" and the retry of a failed load.
    Q_INVOKABLE void sync();
    Q_INVOKABLE void showAll();
    // The card's status picker: the change shows at once; its banner follows the answer.
    Q_INVOKABLE void changeStatus(const QString &id, const QString &status);
    Q_INVOKABLE QString deleteMessage(const QString &id) const;
    Q_INVOKABLE void cancelBooking(const QString &id);
    // The table sheet: title, subtitle, the tiles (code, seats, chosen).
    Q_INVOKABLE QVariantMap assignSheet(const QString &id) const;
    Q_INVOKABLE void assignTable(const QString &id, const QString &tableCode);
    Q_INVOKABLE void unassignTable(const QString &id);

    static inline const QString createPermission = QStringLiteral("Create Reservation");
    static inline const QString updatePermission = QStringLiteral("Update Reservation");
    static inline const QString deletePermission = QStringLiteral("Delete Reservation");
    bool canCreate() const { return m_rights.allows(createPermission); }
    bool canUpdate() const { return m_rights.allows(updatePermission); }
    bool canDelete() const { return m_rights.allows(deletePermission); }

    QCoro::Task<bool> runChangeStatus(QString id, QString status);
    QCoro::Task<bool> runCancel(QString id);
    QCoro::Task<bool> runAssign(QString id, std::optional<QString> tableCode);

Q_SIGNALS:
    void permissionsChanged();
    void filtersChanged();
    void countsChanged();
    void widthChanged();
    void rowsChanged();
    void loadingChanged();
    // The floor's tables changed (the table picker shows them).
    void tablesChanged();

private:
    void rebuild();
    const RestaurantReservation *find(const QString &id) const;

    CatalogueDomain &m_catalogue;
    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    QString m_search;
    QString m_status = QStringLiteral("all");
    QString m_date = QStringLiteral("all");
    double m_width = 1200;
    QList<quenmora::reservations::BookingKeys> m_keys;  // of the loaded bookings
    QList<int> m_rows;
    ListLoadNotice *m_loadNotice;
};
