#pragma once
// The dish catalogue screen's state: its filter selections, the dishes that pass them (a list
// model of positions in the controller's catalogue), the counts, the menu and category entries,
// and the actions of the cards and rows, each behind its permission.
#include "restaurant/views/menu/RestaurantMenuRules.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class AdminDomain;

class ListLoadNotice;
class RestaurantMenuCatalogue : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId WRITE setSelectedCategoryId NOTIFY filterChanged)
    Q_PROPERTY(QString selectedMenuId READ selectedMenuId WRITE setSelectedMenuId NOTIFY filterChanged)
    Q_PROPERTY(QString selectedFoodType READ selectedFoodType WRITE setSelectedFoodType NOTIFY filterChanged)
    Q_PROPERTY(bool isGridView READ isGridView WRITE setIsGridView NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countsChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countsChanged)
    Q_PROPERTY(int vegCount READ vegCount NOTIFY countsChanged)
    Q_PROPERTY(int nonVegCount READ nonVegCount NOTIFY countsChanged)
    Q_PROPERTY(QString dishesPill READ dishesPill NOTIFY countsChanged)
    Q_PROPERTY(QVariantList menuEntries READ menuEntriesVariant NOTIFY entriesChanged)
    // "All Categories", then one chip per category; each {id, name, selected}, drawn anew when
    // the categories or the category filter change.
    Q_PROPERTY(QVariantList categoryChips READ categoryChipsVariant NOTIFY categoryChipsChanged)
    Q_PROPERTY(QVariantList foodTypePills READ foodTypePills CONSTANT)
    // "loading" (spinner), "items" or "empty".
    Q_PROPERTY(QString contentState READ contentState NOTIFY countsChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        PriceTextRole,
        CategoryLabelRole,
        DescriptionRole,
        PreparationRole,
        ImageSourceRole,
        FoodColorRole,
        AvailableRole,
        RecordRole,
    };

    explicit RestaurantMenuCatalogue(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantMenuCatalogue(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_filter.search; }
    void setSearchText(const QString &v);
    QString selectedCategoryId() const { return m_filter.categoryId; }
    void setSelectedCategoryId(const QString &v);
    QString selectedMenuId() const { return m_filter.menuId; }
    void setSelectedMenuId(const QString &v);
    QString selectedFoodType() const { return m_filter.foodType; }
    void setSelectedFoodType(const QString &v);
    bool isGridView() const { return m_isGridView; }
    void setIsGridView(bool v);

    int totalCount() const;
    int vegCount() const;
    int nonVegCount() const;
    QString dishesPill() const;
    // The header's counts: "–" while the dishes never loaded.
    Q_INVOKABLE QString countBadge(int count) const;
    QList<quenmora::menu::MenuEntry> menuEntries() const;
    QVariantList menuEntriesVariant() const;
    QVariantList categoryChipsVariant() const;
    static QVariantList foodTypePills();
    QString contentState() const;
    bool canCreate() const;
    bool canUpdate() const;
    bool canDelete() const;

    // Positions in the controller's catalogue of the rows, in order.
    const QList<int> &rows() const { return m_rows; }
    Q_INVOKABLE QVariant itemAt(int row) const;
    // Whether a category chip shows as selected (its id, or its name in any case).
    bool isCategorySelected(const QString &id, const QString &name) const;
    Q_INVOKABLE static int gridColumns(double width) { return quenmora::menu::gridColumns(width); }
    Q_INVOKABLE static bool headerNarrow(double width) { return quenmora::menu::catalogueHeaderNarrow(width); }

    // First show: the catalogue loads with the busy flag.
    Q_INVOKABLE void load();
    // Pull-to-refresh: reload without the busy flag; onDone() when it ended.
    Q_INVOKABLE void refresh(const QJSValue &onDone = QJSValue());
    // The availability switch (Update Menu Item).
    Q_INVOKABLE void toggleAvailability(const QString &itemId);
    // The confirmed deletion (Delete Menu Item).
    Q_INVOKABLE void deleteItem(const QString &itemId, const QString &itemName);
    // Runs action when the permission is held, else shows "Access Denied".
    Q_INVOKABLE void whenAllowed(const QString &permission, const QJSValue &action);
    Q_INVOKABLE static QString deleteMessage(const QString &name);

Q_SIGNALS:
    void filterChanged();
    void countsChanged();
    void entriesChanged();
    void categoryChipsChanged();
    void permissionsChanged();

private:
    void connectController();
    // The dishes changed: their search texts, then the rows.
    void reindex();
    void rebuild();
    void onEntriesChanged();
    CatalogueDomain &m_catalogue;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    quenmora::menu::CatalogueFilter m_filter;
    bool m_isGridView = true;
    QList<int> m_rows;
    QList<QStringList> m_searchTexts;  // per dish, in the catalogue's order
    bool m_searchTextsMade = false;    // m_searchTexts follow the dishes shown
    ListLoadNotice *m_loadNotice;
};
