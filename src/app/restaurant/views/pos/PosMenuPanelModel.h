#pragma once
// The view model of the POS menu panel: the search field, the category dropdown, "Reset", the
// menu chips with their counts and the dish grid, a model of positions in the controller's one
// catalogue (no dish is copied per keystroke).
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class PeopleDomain;
class RestaurantMenuItem;
class PosCategory;

// The dishes that pass the controller's filters, each as the tile shows it.
class PosMenuGridModel : public RowPositionsModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        DishIdRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,  // the trimmed description, else the name
        PriceTextRole,    // whole rupees at the order type
        PictureSourceRole,
        IsNetworkPictureRole,
        PlaceholderIconRole,
        OutOfStockRole,
        MarkColorRole,
        MarkIsDotRole,
        QuantityRole,     // units of the dish in the cart, over all its lines
        InCartRole,
        CanDecreaseRole,
    };

    explicit PosMenuGridModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The dish at a row, or null out of range.
    const RestaurantMenuItem *dishAt(int row) const;
    // The dish as a record for QML (the customisation sheet).
    Q_INVOKABLE QVariant dish(int row) const;
    // "Add": one unit, only when the dish is available.
    Q_INVOKABLE void add(int row);
    // The stepper: plus adds a unit whether or not the dish is available; minus takes one
    // when the cart allows it.
    Q_INVOKABLE void increase(int row);
    Q_INVOKABLE void decrease(int row);

Q_SIGNALS:
    // "Add" or plus on a dish with portions: the customisation sheet chooses the portion.
    void sheetRequested(int row);

private:
    void rebuild();
    // The tiles of these dishes read their counts again.
    void dishesChanged(const QStringList &dishIds);
    void everyTileChanged();

    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    bool m_dishesChanged = false;  // the catalogue's dishes changed since the grid last followed
    QStringList m_leavingDishes;   // the dishes of cart lines being removed
};

class PosMenuPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The text the field starts with: the search the controller still filters by.
    Q_PROPERTY(QString initialSearchText READ initialSearchText CONSTANT)
    Q_PROPERTY(bool showsClearMark READ showsClearMark NOTIFY searchChanged)
    // Entries {value, label} of the category dropdown, and the value it shows.
    Q_PROPERTY(QVariantList categoryEntries READ categoryEntries NOTIFY categoriesChanged)
    Q_PROPERTY(int shownCategoryIndex READ shownCategoryIndex NOTIFY categoriesChanged)
    Q_PROPERTY(bool categoryHighlighted READ categoryHighlighted NOTIFY categoriesChanged)
    // Chips {id, name, count, selected}.
    Q_PROPERTY(QVariantList menuChips READ menuChips NOTIFY chipsChanged)
    Q_PROPERTY(PosMenuGridModel *grid READ grid CONSTANT)
    Q_PROPERTY(bool showsEmptyNotice READ showsEmptyNotice NOTIFY gridCountChanged)

public:
    explicit PosMenuPanelModel(QObject *parent = nullptr);
    PosMenuPanelModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    struct CategoryEntry {
        QString value;
        QString label;
        bool operator==(const CategoryEntry &) const = default;
    };
    // "all" / "Filter by Category", then the POS categories, else the dishes' categories.
    static QList<CategoryEntry> categoryEntries(const QList<PosCategory> &posCategories,
                                                const QList<RestaurantMenuItem> &dishes);
    struct Chip {
        QString id;
        QString name;
        int count = 0;
        bool operator==(const Chip &) const = default;
    };
    // One chip per menu filter; "all" counts every dish, another chip the dishes of its menu.
    static QList<Chip> chips(const QList<class RestaurantCategory> &menuCategories,
                             const QList<RestaurantMenuItem> &dishes);

    QString initialSearchText() const { return m_initialSearch; }
    bool showsClearMark() const;
    QVariantList categoryEntries() const;
    int shownCategoryIndex() const;
    bool categoryHighlighted() const;
    QVariantList menuChips() const;
    PosMenuGridModel *grid() const { return m_grid; }
    bool showsEmptyNotice() const { return m_grid->count() == 0; }

    // Every change of the field: the raw text becomes the search.
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void clearSearch();
    // Search, menu and category back to "all"; loads nothing.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void chooseCategory(const QString &value);
    Q_INVOKABLE void selectMenu(const QString &menuId);
    // Pull-down: the POS data again; onDone runs when it has finished.
    Q_INVOKABLE void refresh(const QJSValue &onDone = QJSValue());

Q_SIGNALS:
    void searchChanged();
    void categoriesChanged();
    void chipsChanged();
    void gridCountChanged();
    // Reset and the clear mark empty the field.
    void searchCleared();

private:
    const QList<CategoryEntry> &entries() const;
    const QList<Chip> &chipList() const;

    CatalogueDomain &m_catalogue;
    PeopleDomain &m_people;
    PosMenuGridModel *m_grid;
    QString m_initialSearch;
    mutable std::optional<QList<CategoryEntry>> m_entries;
    mutable std::optional<QList<Chip>> m_chips;
};
