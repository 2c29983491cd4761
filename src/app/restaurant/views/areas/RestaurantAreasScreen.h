#pragma once
// The areas screen's state: the search, the matching areas (positions in the controller's list)
// with their table counts, the header and footer texts, and the pull-to-refresh.
#include <QtCore/QAbstractListModel>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/views/common/ViewDomains.h"

class FloorDomain;

class ListLoadNotice;
class RestaurantAreasScreen : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query NOTIFY searchChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY widthChanged)
    Q_PROPERTY(bool narrow READ narrow NOTIFY widthChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY rowsChanged)
    // The header's count: "–" while the areas never loaded.
    Q_PROPERTY(QString totalCountText READ totalCountText NOTIFY rowsChanged)
    Q_PROPERTY(QString showingText READ showingText NOTIFY rowsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY rowsChanged)
    // "loading", "items", "empty", or "failed" (nothing was loaded: the load notice stands instead).
    Q_PROPERTY(QString contentState READ contentState NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // Add, rename and delete an area: each only with its permission.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role { AreaIdRole = Qt::UserRole + 1, NameRole, TableLabelRole, RecordRole };

    explicit RestaurantAreasScreen(QObject *parent = nullptr);
    RestaurantAreasScreen(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_search; }
    void setSearchText(const QString &v);
    QString query() const;
    double availableWidth() const { return m_width; }
    void setAvailableWidth(double w);
    bool narrow() const { return m_width < 640; }
    int totalCount() const;
    QString totalCountText() const;
    QString showingText() const;
    QString totalText() const;
    QString contentState() const;
    QString emptyText() const;
    bool canCreate() const { return m_rights.allows(quenmora::tables::createPermission); }
    bool canUpdate() const { return m_rights.allows(quenmora::tables::updatePermission); }
    bool canDelete() const { return m_rights.allows(quenmora::tables::deletePermission); }

    // First show: areas and tables load at once, neither awaited.
    Q_INVOKABLE void load();
    // Pull-to-refresh: the areas, then the tables; onDone() when both ended.
    Q_INVOKABLE void refresh(const QJSValue &onDone = QJSValue());
    QCoro::Task<> runRefresh();

Q_SIGNALS:
    void permissionsChanged();
    void searchChanged();
    void widthChanged();
    void rowsChanged();

private:
    void rebuild();
    FloorDomain &m_floor;
    quenmora::views::ActionRights m_rights;
    QString m_search;
    double m_width = 1200;
    QList<int> m_rows;
    ListLoadNotice *m_loadNotice;
};
