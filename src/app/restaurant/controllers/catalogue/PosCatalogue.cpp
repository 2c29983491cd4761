// The POS catalogue: the parallel catalogue load, the table refresh with its derived areas, the
// dialling codes, the single reloads of POS dialogs, the menu filter and the filtered dish grid.
#include "restaurant/controllers/catalogue/CatalogueDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtCore/QStringMatcher>
#include <QtCore/QThreadPool>

#include <algorithm>

using namespace quenmora::controller;

// The dish index: the first position of every id, and the lower-cased texts the filters
// compare, folded once per change of the dishes so that a keystroke allocates nothing per dish.
// After each change a worker thread builds it, so that loading a large catalogue blocks no frame;
// a use before the worker is done builds it at once.
struct CatalogueDomain::MenuIndex {
    bool built = false;
    bool idsUnique = true;
    QHash<QString, qsizetype> firstById;
    QStringList name;        // lower-cased
    QStringList description; // lower-cased
    QList<QStringList> menus; // the menu id and the menu ids, trimmed and lower-cased

    void build(const QList<RestaurantMenuItem> &items)
    {
        firstById.reserve(items.size());
        name.reserve(items.size());
        description.reserve(items.size());
        menus.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const RestaurantMenuItem &item = items.at(i);
            if (!firstById.contains(item.id))
                firstById.insert(item.id, i);
            name.append(item.name.toLower());
            description.append(item.description.toLower());
            QStringList itemMenus;
            itemMenus.reserve(item.menuIds.size() + 1);
            itemMenus.append(item.menuId.trimmed().toLower());
            for (const QString &m : item.menuIds)
                itemMenus.append(m.trimmed().toLower());
            menus.append(std::move(itemMenus));
        }
        idsUnique = firstById.size() == items.size();
        built = true;
    }
};

namespace {

// The filtered dishes as rows of the catalogue model: nothing is copied, a row reads the dish at
// its position.
class FilteredMenuModel final : public RestaurantListModel {
public:
    FilteredMenuModel(const CatalogueDomain *catalogue, QObject *parent) : RestaurantListModel(parent)
    {
        setSource([catalogue] { return catalogue->filteredMenuPositions().size(); },
                  [catalogue](qsizetype row) {
                      return recordVariant(catalogue->menuItems().at(catalogue->filteredMenuPositions().at(row)));
                  },
                  [] {});
    }
    void reset()
    {
        beginReplace();
        endReplace();
    }
};

}  // namespace

CatalogueDomain::CatalogueDomain(Answers answers, QObject *parent) : DomainBase(std::move(answers), parent)
{
    auto *model = new FilteredMenuModel(this, this);
    m_filteredMenuModel = model;
    const auto filtered = [this, model] {
        m_filteredPositions.reset();
        model->reset();
        Q_EMIT filteredMenuItemsChanged();
    };
    connect(m_menuItems.model(), &RestaurantListModel::changed, this, [this, filtered] {
        // The index of these dishes, to be filled by the worker unless a use builds it first.
        auto pending = std::make_shared<MenuIndex>();
        quenmora::work::release(std::exchange(m_menuIndex, pending));
        if (!m_menuItems.isEmpty()) {
            using Built = std::shared_ptr<MenuIndex>;
            auto promise = std::make_shared<QPromise<Built>>();
            auto *watcher = new QFutureWatcher<Built>(this);
            connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, pending] {
                // Taken only while no later change came and no use built it meanwhile.
                if (m_menuIndex == pending && !pending->built && watcher->future().resultCount() > 0)
                    m_menuIndex = watcher->future().result();
                watcher->deleteLater();
            });
            watcher->setFuture(promise->future());
            // The worker reads its own copy of the list (shared with menuItems until either changes).
            QThreadPool::globalInstance()->start([promise, items = QList<RestaurantMenuItem>(m_menuItems)] {
                promise->start();
                auto index = std::make_shared<MenuIndex>();
                index->build(items);
                promise->addResult(std::move(index));
                promise->finish();
            });
        }
        filtered();
    });
    connect(m_posCategories.model(), &RestaurantListModel::changed, this, filtered);
    connect(this, &CatalogueDomain::selectedMenuIdChanged, this, filtered);
    connect(this, &CatalogueDomain::selectedCategoryIdChanged, this, filtered);
    connect(this, &CatalogueDomain::menuSearchQueryChanged, this, filtered);
    connect(m_itemCategories.model(), &RestaurantListModel::changed, this, &CatalogueDomain::categoriesChanged);
}

CatalogueDomain::~CatalogueDomain() = default;

void CatalogueDomain::clearSessionState()
{
    setMenuItemsLoad({});
    setItemCategoriesLoad({});
    m_menuCategories.clear();
    m_posMenus.clear();
    m_posTables.clear();
    m_posOrderTypes.clear();
    m_posDeliveryPlatforms.clear();
    m_posTaxes.clear();
    m_posWaiters.clear();
    m_posCategories.clear();
    m_menuItems.clear();
    m_modifierGroups.clear();
    m_customMenus.clear();
    m_itemCategories.clear();
    setPosOrderNumber({});
    setPosPhoneCodes({QStringLiteral("+91")});
    setSelectedMenuId(QStringLiteral("all"));
    setSelectedCategoryId(QStringLiteral("all"));
    setMenuSearchQuery({});
}

void CatalogueDomain::resetBusyFlags()
{
    setIsMenuLoading(false);
    setIsMenuFetchInFlight(false);
}

void CatalogueDomain::clearLoadedData()
{
    m_menuItems.clear();
    m_menuCategories.clear();
    m_modifierGroups.clear();
    m_customMenus.clear();
    m_itemCategories.clear();
}

const CatalogueDomain::MenuIndex &CatalogueDomain::_menuIndex() const
{
    if (!m_menuIndex)
        m_menuIndex = std::make_shared<MenuIndex>();
    if (!m_menuIndex->built)
        m_menuIndex->build(m_menuItems);
    return *m_menuIndex;
}

const RestaurantMenuItem *CatalogueDomain::menuItemById(const QString &id) const
{
    const MenuIndex &index = _menuIndex();
    const auto it = index.firstById.constFind(id);
    return it == index.firstById.cend() ? nullptr : &m_menuItems.at(*it);
}

const PosDeliveryPlatform *CatalogueDomain::deliveryPlatformById(const std::optional<qint64> &id) const
{
    if (!id)
        return nullptr;
    const qsizetype i = m_posDeliveryPlatforms.indexWhere([&](const PosDeliveryPlatform &p) { return p.id == *id; });
    return i >= 0 ? &m_posDeliveryPlatforms.at(i) : nullptr;
}

bool CatalogueDomain::dishIdsAreUnique() const
{
    return _menuIndex().idsUnique;
}

// ---- The filtered dish grid ---------------------------------------------------------------------

QList<qsizetype> CatalogueDomain::filteredMenuPositions() const
{
    if (m_filteredPositions)
        return *m_filteredPositions;
    const QString menu = m_selectedMenuId.trimmed();
    const QString category = m_selectedCategoryId.trimmed();
    const QString query = m_menuSearchQuery.trimmed().toLower();
    const bool allMenus = menu == QLatin1String("all");
    const bool allCategories = category == QLatin1String("all");

    // The name of the POS category the filter names by id.
    std::optional<QString> posCategoryName;
    if (!allCategories) {
        for (const PosCategory &c : m_posCategories) {
            if (QString::number(c.id) == category) {
                posCategoryName = c.categoryName.trimmed();
                break;
            }
        }
    }
    // Category names compare without regard to letter case.
    const auto inCategory = [&](const RestaurantMenuItem &item) {
        if (allCategories || item.categoryId == category)
            return true;
        const QString name = item.categoryName();
        return name.compare(category, Qt::CaseInsensitive) == 0
               || (posCategoryName && QStringView(name).trimmed().compare(*posCategoryName, Qt::CaseInsensitive) == 0);
    };

    // The menu filter as belongsToMenu compares it: the exact "all" shows every dish (checked
    // above on the trimmed text, as the filter trims it first), else trimmed and lower-cased.
    const QString wantedMenu = menu.toLower();
    const auto inMenu = [&](const QStringList &menus) { return menus.contains(wantedMenu); };

    const QList<RestaurantMenuItem> &items = m_menuItems;
    // The index only when a text or a menu is filtered on (the grid of a fresh load waits for none).
    const MenuIndex *index = query.isEmpty() && allMenus ? nullptr : &_menuIndex();
    QList<qsizetype> out;
    out.reserve(items.size());
    const QStringMatcher matcher(query);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!query.isEmpty() && matcher.indexIn(index->name.at(i)) < 0 && matcher.indexIn(index->description.at(i)) < 0)
            continue;
        if (!allMenus && !inMenu(index->menus.at(i)))
            continue;
        if (!inCategory(items.at(i)))
            continue;
        out.append(i);
    }
    m_filteredPositions = out;
    return out;
}

QList<RestaurantMenuItem> CatalogueDomain::filteredMenuItems() const
{
    const QList<qsizetype> positions = filteredMenuPositions();
    QList<RestaurantMenuItem> out;
    out.reserve(positions.size());
    for (qsizetype i : positions)
        out.append(m_menuItems.at(i));
    return out;
}

QVariantList CatalogueDomain::filteredMenuItemsVariant() const
{
    QVariantList out;
    for (const RestaurantMenuItem &item : filteredMenuItems())
        out.append(QVariant::fromValue(item));
    return out;
}

// ---- Catalogue loads ----------------------------------------------------------------------------

namespace {

// A request whose failure counts as an empty answer (logged), so that one failing request never
// stops the others.
template <class T>
QCoro::Task<T> orEmpty(QCoro::Task<T> request, const char *what)
{
    try {
        co_return co_await std::move(request);
    } catch (...) {
        logLine(QStringLiteral("❌ [fetchPosInitialData] ") + QString::fromUtf8(what) + QStringLiteral(": ")
                + errorText(std::current_exception()));
    }
    co_return T{};
}

// The dishes of a catalogue load as menu items, completed off the user-interface thread.
struct CompletedMenu {
    PosMenuItems menu;
    // The dishes the earlier preparation minutes were taken from.
    QList<RestaurantMenuItem> earlier;
};

// Runs on the worker thread: the dishes without a category name of their own are named from the
// categories of this load, those without minutes take them from the dishes shown when it began.
CompletedMenu completedMenu(PosMenuItems menu, QList<RestaurantMenuItem> earlier, const QList<PosCategory> &categories)
{
    // Categories of this load by id (the first entry wins).
    QHash<qint64, QString> categoryNames;
    for (const PosCategory &c : categories)
        if (!categoryNames.contains(c.id))
            categoryNames.insert(c.id, c.categoryName);
    menu.nameCategories(categoryNames);
    menu.takeEarlierMinutes(earlier);
    return {std::move(menu), std::move(earlier)};
}

struct PosCatalogue {
    QList<PosCategory> categories;
    PosMenuItems items;
    std::optional<CompletedMenu> menu;  // the items completed (none when no item came)
    std::optional<QList<PosTable>> tables;  // none: not accepted
    QList<PosOrderType> orderTypes;
    QList<PosDeliveryPlatform> platforms;
    QList<PosTax> taxes;
    QList<PosWaiter> waiters;
    QString orderNumber;
    QList<PosMenu> menus;
};

RestaurantCategory chip(QString id, QString name)
{
    RestaurantCategory c;
    c.id = std::move(id);
    c.name = std::move(name);
    return c;
}

}  // namespace

QCoro::Task<> CatalogueDomain::fetchPosInitialData()
{
    PosCatalogue got;
    // Counted while it runs; it may end after the controller went (its answers came late).
    BusyFlag loading([self = QPointer<CatalogueDomain>(this)](bool on) {
        if (self)
            self->m_posInitialDataLoads += on ? 1 : -1;
    });
    const Load load{.name = "fetchPosInitialData",
                    .exceptionLog = QStringLiteral("❌ [POS INITIAL DATA ERROR] fetchPosInitialData: ")};
    Request request = [this, &got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        // All nine are on their way before the first answer is awaited.
        auto categories = orEmpty(api.getPosCategories(), "categories");
        auto items = orEmpty(api.getPosMenuItems(), "items");
        auto tables = orEmpty(api.getPosTablesIfAnswered(), "tables");
        auto orderTypes = orEmpty(api.getPosOrderTypes(), "order types");
        auto platforms = orEmpty(api.getPosDeliveryPlatforms(), "delivery platforms");
        auto taxes = orEmpty(api.getPosTaxes(), "taxes");
        auto waiters = orEmpty(api.getPosWaiters(), "waiters");
        auto orderNumber = orEmpty(api.getPosOrderNumber(), "order number");
        auto menus = orEmpty(api.getPosMenus(), "menus");
        got.categories = co_await std::move(categories);
        got.items = co_await std::move(items);
        got.tables = co_await std::move(tables);
        got.orderTypes = co_await std::move(orderTypes);
        got.platforms = co_await std::move(platforms);
        got.taxes = co_await std::move(taxes);
        got.waiters = co_await std::move(waiters);
        std::optional<QString> number = co_await std::move(orderNumber);
        got.orderNumber = quenmora::api::orEmpty(std::move(number));
        got.menus = co_await std::move(menus);
        if (!got.items.items.isEmpty()) {
            // A large catalogue is completed on the worker thread, against the dishes shown now.
            auto complete = [items = std::exchange(got.items, {}), earlier = QList<RestaurantMenuItem>(m_menuItems),
                            categories = got.categories]() mutable {
                return completedMenu(std::move(items), std::move(earlier), categories);
            };
            auto completing = quenmora::work::offUiThread(std::move(complete));
            got.menu = co_await std::move(completing);
        }
        co_return Reply(Json(), Reply::unknownStatus);
    };
    Apply apply = [this, &got](const Json &) {
        if (!got.categories.isEmpty())
            m_posCategories.replace(got.categories);

        if (got.menu) {
            // The dishes changed while the load was completed: the dishes without minutes of their
            // own take them from the dishes as they are now.
            if (!got.menu->earlier.isSharedWith(m_menuItems))
                got.menu->menu.takeEarlierMinutes(m_menuItems);
            // The dishes shown until now are freed on the worker thread.
            QList<RestaurantMenuItem> shown = m_menuItems;
            m_menuItems.replace(std::exchange(got.menu->menu.items, {}));
            quenmora::work::release(std::move(shown));
            quenmora::work::release(std::exchange(got.menu->earlier, {}));
        }

        if (!got.menus.isEmpty()) {
            QList<PosMenu> sorted = got.menus;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const PosMenu &a, const PosMenu &b) { return a.sortOrder < b.sortOrder; });
            QList<RestaurantCategory> chips{chip(QStringLiteral("all"), QStringLiteral("All Items"))};
            QList<RestaurantCustomMenu> menus;
            for (const PosMenu &m : sorted) {
                chips.append(chip(QString::number(m.id), m.menuName.trimmed()));
                RestaurantCustomMenu custom;
                custom.id = QString::number(m.id);
                custom.menuName = m.menuName.trimmed();
                custom.timing = QStringLiteral("All Day");
                custom.isActive = true;
                menus.append(std::move(custom));
            }
            m_posMenus.replace(std::move(sorted));
            m_menuCategories.replace(std::move(chips));
            m_customMenus.replace(std::move(menus));
        } else if (!got.categories.isEmpty()) {
            QList<RestaurantCategory> chips{chip(QStringLiteral("all"), QStringLiteral("All Items"))};
            for (const PosCategory &c : got.categories)
                chips.append(chip(QString::number(c.id), c.categoryName.trimmed()));
            m_menuCategories.replace(std::move(chips));
        }

        // An accepted table list replaces the tables even when empty (the last table was deleted).
        if (got.tables)
            _applyPosTables(*got.tables);
        if (!got.orderTypes.isEmpty())
            m_posOrderTypes.replace(got.orderTypes);
        if (!got.platforms.isEmpty())
            m_posDeliveryPlatforms.replace(got.platforms);
        if (!got.taxes.isEmpty()) {
            QList<RestaurantTaxRecord> records;
            double combined = 0.0;
            for (const PosTax &t : got.taxes) {
                records.append(RestaurantTaxRecord(t.id, t.name, t.percent));
                combined += t.percent;
            }
            m_posTaxes.replace(got.taxes);
            if (m_neighbours.taxesLoaded)
                m_neighbours.taxesLoaded(records, combined);
        }
        if (!got.waiters.isEmpty())
            m_posWaiters.replace(got.waiters);
        if (!got.orderNumber.isEmpty())
            setPosOrderNumber(got.orderNumber);

        startDetached(fetchPosPhoneCodes(), "fetchPosPhoneCodes");
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

void CatalogueDomain::_applyPosTables(const QList<PosTable> &posTables)
{
    QList<RestaurantTable> tables;
    tables.reserve(posTables.size());
    for (const PosTable &t : posTables)
        tables.append(t.toRestaurantTable());

    QStringList names;
    for (const PosTable &t : posTables) {
        const QString name = t.areaName.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    QList<RestaurantArea> areas;
    for (const QString &name : names) {
        RestaurantArea area;
        area.id = QStringLiteral("area_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        area.name = name;
        area.description = QStringLiteral("Seating area for ") + name;
        qint64 capacity = 0;
        int count = 0;
        for (const PosTable &t : posTables) {
            if (t.areaName.trimmed() == name) {
                ++count;
                capacity += t.seatingCapacity;
            }
        }
        area.tablesCount = count;
        area.totalCapacity = capacity < 1 ? count * 4 : int(std::min<qint64>(capacity, std::numeric_limits<int>::max()));
        area.isActive = true;
        areas.append(std::move(area));
    }

    m_posTables.replace(posTables);
    if (m_neighbours.tablesLoaded)
        m_neighbours.tablesLoaded(tables, areas);
}

QCoro::Task<> CatalogueDomain::fetchPosTables()
{
    std::optional<QList<PosTable>> got;
    const Load load{.name = "fetchPosTables", .exceptionLog = QStringLiteral("❌ [POS TABLES REFRESH ERROR]: ")};
    Request request = [&got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        got = co_await api.getPosTablesIfAnswered();
        co_return Reply(Json(), Reply::unknownStatus);
    };
    // Only an accepted reply replaces the tables; an accepted empty list empties them.
    Apply apply = [this, &got](const Json &) {
        if (got)
            _applyPosTables(*got);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QCoro::Task<> CatalogueDomain::fetchPosPhoneCodes()
{
    QStringList got;
    const Load load{.name = "fetchPosPhoneCodes", .exceptionLog = QStringLiteral("❌ [fetchPosPhoneCodes ERROR]: ")};
    Request request = [&got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        got = co_await api.getPosPhoneCodes();
        co_return Reply(Json(), Reply::unknownStatus);
    };
    Apply apply = [this, &got](const Json &) {
        if (got.isEmpty())
            return;
        got.removeDuplicates();
        setPosPhoneCodes(got);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QCoro::Task<> CatalogueDomain::fetchPosDeliveryPlatforms()
{
    if (!m_posDeliveryPlatforms.isEmpty())
        co_return;
    QList<PosDeliveryPlatform> got;
    const Load load{.name = "fetchPosDeliveryPlatforms", .exceptionLog = QStringLiteral("❌ [POS PLATFORMS REFRESH ERROR]: ")};
    Request request = [&got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        got = co_await api.getPosDeliveryPlatforms();
        co_return Reply(Json(), Reply::unknownStatus);
    };
    Apply apply = [this, &got](const Json &) {
        if (!got.isEmpty())
            m_posDeliveryPlatforms.replace(got);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QCoro::Task<> CatalogueDomain::fetchPosWaitersApi()
{
    QList<PosWaiter> got;
    const Load load{.name = "fetchPosWaitersApi"};
    Request request = [&got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        // A failed request counts as no waiters.
        got = co_await orEmpty(api.getPosWaiters(), "waiters");
        co_return Reply(Json(), Reply::unknownStatus);
    };
    Apply apply = [this, &got](const Json &) {
        if (!got.isEmpty())
            m_posWaiters.replace(got);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QCoro::Task<> CatalogueDomain::fetchPosCategories()
{
    std::optional<QList<PosCategory>> got;
    const Load load{.name = "fetchPosCategories", .exceptionLog = QStringLiteral("❌ [POS CATEGORIES REFRESH ERROR]: ")};
    Request request = [&got](RestaurantApiService &api) -> QCoro::Task<Reply> {
        got = co_await api.getPosCategoriesIfAnswered();
        co_return Reply(Json(), Reply::unknownStatus);
    };
    // An accepted reply replaces the categories (without categories: none); a failed one keeps them.
    Apply apply = [this, &got](const Json &) {
        if (got)
            m_posCategories.replace(*got);
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QCoro::Task<> CatalogueDomain::filterByMenu(QString menuId)
{
    setSelectedMenuId(menuId);
    if (menuId == QLatin1String("all"))
    co_return;
    const std::optional<qint64> numeric = quenmora::wire::parseIntegerText(menuId);
    if (!numeric)
    co_return;
    const AnswerGuard::Ticket asked = m_answers.ticket();
    try {
    const QList<PosItem> got = co_await RestaurantApiService::to().getPosItems(*numeric);
    if (got.isEmpty() || !asked.current())
        co_return;
    QList<RestaurantMenuItem> items = m_menuItems;
    QHash<QString, qsizetype> firstById;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!firstById.contains(items.at(i).id))
            firstById.insert(items.at(i).id, i);
    for (const PosItem &posItem : got) {
        const QString id = QString::number(posItem.id);
        const auto at = firstById.constFind(id);
        std::optional<int> minutes;
        if (at != firstById.cend())
            minutes = items.at(*at).preparationMinutes;
        RestaurantMenuItem item = posItem.toRestaurantMenuItem(minutes);
        if (at != firstById.cend()) {
            items[*at] = std::move(item);
        } else {
            firstById.insert(id, items.size());
            items.append(std::move(item));
        }
    }
    m_menuItems.replace(std::move(items));
    } catch (...) {
    // The filter stays set; the grid shows what is loaded.
    }
}
