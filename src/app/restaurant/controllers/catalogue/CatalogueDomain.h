#pragma once
// The menu and the POS catalogue: the POS catalogue loads, the menu filter and the filtered dish
// grid (PosCatalogue.cpp), dishes (Dishes.cpp), item categories and menus (ItemCategories.cpp)
// and the bulk menu import (MenuImport.cpp).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/controllers/common/ReadBack.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class RestaurantCategory;
class RestaurantMenuItem;
class RestaurantModifierGroup;
class RestaurantCustomMenu;
class RestaurantItemCategoryRecord;
class PosMenu;
class PosTable;
class PosOrderType;
class PosDeliveryPlatform;
class PosTax;
class PosWaiter;
class PosCategory;
struct RestaurantTable;
struct RestaurantArea;
struct RestaurantTaxRecord;

class CatalogueDomain : public DomainBase {
    Q_OBJECT

public:
    // What the catalogue's loads hand to other domains. A domain built alone has none: the
    // tables, taxes and dishes stay in the catalogue's own lists.
    struct Neighbours {
        // A POS table list was accepted: the floor's tables, and areas made from the tables'
        // area names (to group the tables until the server's areas are loaded).
        std::function<void(const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas)> tablesLoaded;
        // The POS taxes were loaded: the administration's tax records and the cart's combined rate.
        std::function<void(const QList<RestaurantTaxRecord> &records, double combinedRate)> taxesLoaded;
        // A dish was changed: the cart lines that hold it take the stored record.
        std::function<void(const RestaurantMenuItem &dish)> dishUpdated;
    };

    explicit CatalogueDomain(Answers answers = {}, QObject *parent = nullptr);
    ~CatalogueDomain() override;

    // Set once by the owner, before any load.
    void setNeighbours(Neighbours neighbours) { m_neighbours = std::move(neighbours); }

    QM_OBSERVABLE(bool, isMenuLoading, setIsMenuLoading) = false;
    // How the catalogue's loads went: its dishes, and the item categories' own load (a failed
    // load keeps what it had).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, menuItemsLoad, setMenuItemsLoad);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, itemCategoriesLoad, setItemCategoriesLoad);
    // The POS's menu chips, written by the POS's own loads only.
    QM_LIST(RestaurantCategory, menuCategories);
    QM_LIST(PosMenu, posMenus);
    QM_LIST(PosTable, posTables);
    QM_LIST(PosOrderType, posOrderTypes);
    QM_LIST(PosDeliveryPlatform, posDeliveryPlatforms);
    QM_LIST(PosTax, posTaxes);
    QM_LIST(PosWaiter, posWaiters);
    QM_OBSERVABLE(QString, posOrderNumber, setPosOrderNumber);
    QM_SELECTION(QString, selectedMenuId, setSelectedMenuId) = QStringLiteral("all");
    QM_SELECTION(QString, selectedCategoryId, setSelectedCategoryId) = QStringLiteral("all");
    QM_LIST(PosCategory, posCategories);
    QM_SELECTION(QString, menuSearchQuery, setMenuSearchQuery);
    QM_LIST(RestaurantMenuItem, menuItems);
    QM_OBSERVABLE(QStringList, posPhoneCodes, setPosPhoneCodes) = {QStringLiteral("+91")};
    QM_LIST(RestaurantModifierGroup, modifierGroups);
    QM_LIST(RestaurantCustomMenu, customMenus);
    QM_LIST(RestaurantItemCategoryRecord, itemCategories);
    QM_OBSERVABLE(QStringList, kitchenStations, setKitchenStations) = {
        QStringLiteral("Main Kitchen"), QStringLiteral("Beverage & Bar Counter"),
        QStringLiteral("Bakery & Dessert Corner"), QStringLiteral("Grill & Tandoor Station")};
    QM_PLAIN(bool, isMenuFetchInFlight, setIsMenuFetchInFlight) = false;

public:
    // ---- POS catalogue loading (catalogue/PosCatalogue.cpp) ----
    // The nine catalogue requests at once; each non-empty answer replaces its list (and what is
    // derived from it); then the dialling codes are reloaded without waiting. Never throws.
    QCoro::Task<> fetchPosInitialData();
    // That load is on its way: what it brings (the categories, the order number) is not asked
    // for again meanwhile.
    bool posInitialDataLoading() const { return m_posInitialDataLoads > 0; }
    // The POS tables with the shared tables and the areas derived from their area names.
    QCoro::Task<> fetchPosTables();
    QCoro::Task<> fetchPosPhoneCodes();
    // Single reloads of POS dialogs: platforms only while none are loaded; waiters when the
    // answer has some; categories always (an empty answer empties them).
    QCoro::Task<> fetchPosDeliveryPlatforms();
    QCoro::Task<> fetchPosWaitersApi();
    QCoro::Task<> fetchPosCategories();
    // Sets the menu filter; a numeric menu id also loads that menu's dishes into menuItems.
    QCoro::Task<> filterByMenu(QString menuId);

    // The dishes of menuItems that pass the menu, category and search filters, in catalogue order.
    QList<RestaurantMenuItem> filteredMenuItems() const;
    // The same dishes as positions in menuItems (the grid reads the catalogue through them).
    QList<qsizetype> filteredMenuPositions() const;
    Q_PROPERTY(QVariantList filteredMenuItems READ filteredMenuItemsVariant NOTIFY filteredMenuItemsChanged)
    QVariantList filteredMenuItemsVariant() const;
    Q_SIGNAL void filteredMenuItemsChanged();
    // The same dishes as a list model over the one catalogue, for the POS grid: each row is the
    // menuItems record at a filtered position (roles "record" and "modelData"; count, get(row)).
    // Reset after every change of the filters or of menuItems.
    Q_PROPERTY(RestaurantListModel *filteredMenuModel READ filteredMenuModel CONSTANT)
    RestaurantListModel *filteredMenuModel() const { return m_filteredMenuModel; }
    // The first dish of menuItems with this id (through an index kept in step with the list).
    const RestaurantMenuItem *menuItemById(const QString &id) const;
    // The delivery platform with this id; none for an absent id or one not listed.
    const PosDeliveryPlatform *deliveryPlatformById(const std::optional<qint64> &id) const;
    // Whether no two dishes share an id (a dish's id then names its one tile).
    bool dishIdsAreUnique() const;

    // ---- Dish catalogue (catalogue/Dishes.cpp) ----
    // Dishes, menus and item categories from four requests at once. Dropped while a load runs.
    // A list whose request failed or was refused keeps its entries. A load whose answers were
    // asked before a change of the catalogue was accepted (reloadAfterChange) is not taken: it
    // runs again.
    QCoro::Task<> fetchMenuItemsApi(bool showLoading);
    // A change of the catalogue was accepted: the dish catalogue is loaded again, not awaited.
    void reloadAfterChange();
    // The dish as JSON, or as a multipart form with the photo under "image" when photo bytes or
    // a photo path are given (a file name alone does not count).
    QCoro::Task<bool> createMenuItemApi(RestaurantMenuItem item, std::optional<QString> photoFileName = std::nullopt,
                                        std::optional<QByteArray> photoBytes = std::nullopt,
                                        std::optional<QString> photoPath = std::nullopt);
    QCoro::Task<bool> updateMenuItemApi(RestaurantMenuItem item, std::optional<QString> photoFileName = std::nullopt,
                                        std::optional<QByteArray> photoBytes = std::nullopt,
                                        std::optional<QString> photoPath = std::nullopt);
    QCoro::Task<bool> deleteMenuItemApi(QString itemId, QString itemName);
    // Starts toggleMenuItemAvailabilityApi with the inverse of the dish's availability.
    void toggleItemAvailability(const QString &itemId);
    QCoro::Task<bool> toggleMenuItemAvailabilityApi(QString itemId, bool available);
    // Refreshes the customMenus entry of the menu (marked active).
    void updateMenuItemCount(const QString &menuId);
    // A photo reference of the server as a full address; none for no value, an empty text or a
    // placeholder drawing.
    static std::optional<QString> cleanApiPhotoUrl(const Json *raw);

    // ---- Item categories and menus (catalogue/ItemCategories.cpp) ----
    QCoro::Task<> fetchItemCategoriesApi();
    // True when the server created the category.
    QCoro::Task<bool> addItemCategory(QString name);
    // True when the server renamed the category.
    QCoro::Task<bool> updateItemCategory(QString categoryId, QString name);
    QCoro::Task<bool> deleteItemCategory(QString categoryId);
    // Moves one entry; newIndex is the drop slot (0 to the list's length). Local only.
    void reorderItemCategories(int oldIndex, int newIndex);
    // The names of itemCategories, in order.
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)
    QStringList categories() const;
    Q_SIGNAL void categoriesChanged();
    // A menu that the server refuses is reported and not added.
    QCoro::Task<bool> createMenuApi(QString name, QString timing);

    // ---- Bulk import (catalogue/MenuImport.cpp) ----
    // Uploads a menu file for the kitchen station; the dish catalogue reloads after an import.
    // A file over kMaxImportFileBytes is refused before anything is sent.
    static constexpr qint64 kMaxImportFileBytes = 10 * 1024 * 1024;
    static QString importFileTooLargeText();
    QCoro::Task<bool> bulkImportMenuItemsApi(std::optional<QByteArray> fileBytes, QString fileName,
                                             std::optional<QString> filePath, QString kitchenStation);
    // The same, with what the server said of the rows: how many dishes it imported and each row
    // it skipped with its reason ("row_errors" of an accepted file, "errors"."rows" of a refused
    // one), when it says so.
    struct ImportOutcome {
        bool accepted = false;
        std::optional<int> imported;
        QStringList skippedRows;
        // The server's reason when it refused the file as a whole (its field errors name the
        // file part and list no rows: not UTF-8, required columns missing, empty); empty
        // otherwise. Sending the same file again cannot help.
        QString fileRefusal;
    };
    QCoro::Task<ImportOutcome> bulkImportMenuItems(std::optional<QByteArray> fileBytes, QString fileName,
                                                   std::optional<QString> filePath, QString kitchenStation);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // What a write of dishes reads back when its answer was lost: the dishes the server lists.
    static quenmora::controller::ListRead _dishesOnServer();

    int m_posInitialDataLoads = 0;
    // The dishes of menuItems in a category: its id exactly, or its name in any case.
    int _dishCountOfCategory(const QString &categoryId, const QString &categoryName) const;
    struct MenuIndex;
    // Built on first use after every change of menuItems.
    const MenuIndex &_menuIndex() const;
    mutable std::shared_ptr<MenuIndex> m_menuIndex;
    // The filtered positions, computed on the first read after a change of the filters or dishes.
    mutable std::optional<QList<qsizetype>> m_filteredPositions;
    RestaurantListModel *m_filteredMenuModel = nullptr;
    void _applyPosTables(const QList<PosTable> &posTables);
    // One round of fetchMenuItemsApi; its answers are dropped when a change was accepted since
    // the round began.
    QCoro::Task<> _loadMenuItemsOnce();
    // A change was accepted while the list's last load had failed: the list loads again.
    void _reloadWhenTheLastLoadFailed();
    int m_acceptedChanges = 0;

    Neighbours m_neighbours;
};
