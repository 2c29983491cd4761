#include "restaurant/views/menu/RestaurantCategoriesModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

using namespace quenmora::menu;

RestaurantCategoriesModel::RestaurantCategoriesModel(QObject *parent)
    : RestaurantCategoriesModel(*RestaurantController::create(nullptr, nullptr), parent)
{
}

RestaurantCategoriesModel::RestaurantCategoriesModel(RestaurantController &controller, QObject *parent)
    : QAbstractListModel(parent), m_c(controller)
{
    connect(m_c.catalogue().itemCategoriesModel(), &RestaurantListModel::changed, this,
        &RestaurantCategoriesModel::rebuild);
    rebuild();
}

int RestaurantCategoriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantCategoriesModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"}, {NameRole, "name"}, {CountTextRole, "countText"}};
}

QVariant RestaurantCategoriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RestaurantItemCategoryRecord &c = m_c.catalogue().itemCategories().at(m_rows.at(index.row()));
    switch (role) {
    case CategoryIdRole: return c.id;
    case NameRole: return c.name;
    case CountTextRole: return categoryCountText(c.itemCount);
    default: return {};
    }
}

void RestaurantCategoriesModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_query = text.trimmed().toLower();
    Q_EMIT searchChanged();
    rebuild();
}

void RestaurantCategoriesModel::rebuild()
{
    QList<int> rows;
    const auto &all = m_c.catalogue().itemCategories();
    for (int i = 0; i < all.size(); ++i) {
        if (m_query.isEmpty() || all.at(i).name.toLower().contains(m_query))
            rows.append(i);
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    Q_EMIT listChanged();
}

int RestaurantCategoriesModel::totalCount() const { return int(m_c.catalogue().itemCategories().size()); }
QString RestaurantCategoriesModel::shownText() const { return categoryShownText(count()); }
QString RestaurantCategoriesModel::totalText() const { return categoryTotalText(totalCount()); }

QString RestaurantCategoriesModel::emptyText() const
{
    if (!m_rows.isEmpty())
        return {};
    return m_query.isEmpty() ? QStringLiteral("No item categories added yet") : categoryNoMatchText(m_query);
}

bool RestaurantCategoriesModel::isNarrow(double width) const { return categoriesNarrow(width); }

void RestaurantCategoriesModel::open()
{
    RestaurantController *c = &m_c;
    [](RestaurantController *c) -> QCoro::Task<> {
        // The counts are taken from the dishes, so the categories load after them.
        co_await c->catalogue().fetchMenuItemsApi(true);
        co_await c->catalogue().fetchItemCategoriesApi();
    }(c);
}

QString RestaurantCategoriesModel::nameError(const QString &name) const
{
    return name.trimmed().isEmpty() ? QStringLiteral("Please enter category name") : QString();
}

void RestaurantCategoriesModel::addCategory(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    m_c.admin().enforcePermission(this, QStringLiteral("Create Menu"),
        [this, trimmed] { DomainBase::startDetached(m_c.catalogue().addItemCategory(trimmed), "addItemCategory"); });
}

void RestaurantCategoriesModel::renameCategory(const QString &categoryId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    m_c.admin().enforcePermission(this, QStringLiteral("Update Menu"), [this, categoryId, trimmed] {
        DomainBase::startDetached(m_c.catalogue().updateItemCategory(categoryId, trimmed), "updateItemCategory");
    });
}

void RestaurantCategoriesModel::deleteCategory(const QString &categoryId)
{
    // The banner is the controller's, once the server has answered.
    m_c.admin().enforcePermission(this, QStringLiteral("Delete Menu"), [this, categoryId] {
        DomainBase::startDetached(m_c.catalogue().deleteItemCategory(categoryId), "deleteItemCategory");
    });
}

QString RestaurantCategoriesModel::deleteMessage(const QString &name) const
{
    return QStringLiteral("Are you sure you want to delete \"%1\"? All menu items in this category will become "
                          "uncategorized.")
        .arg(name);
}

// ---- Sort dialog ---------------------------------------------------------------------------------

RestaurantCategorySortModel::RestaurantCategorySortModel(QObject *parent)
    : RestaurantCategorySortModel(*RestaurantController::create(nullptr, nullptr), parent)
{
}

RestaurantCategorySortModel::RestaurantCategorySortModel(RestaurantController &controller, QObject *parent)
    : QAbstractListModel(parent), m_c(controller)
{
    connect(m_c.catalogue().itemCategoriesModel(), &RestaurantListModel::changed, this, [this] {
        beginResetModel();
        endResetModel();
        Q_EMIT countChanged();
    });
}

int RestaurantCategorySortModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_c.catalogue().itemCategories().size());
}

QHash<int, QByteArray> RestaurantCategorySortModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"}, {PositionTextRole, "positionText"}, {NameRole, "name"},
            {BadgeTextRole, "badgeText"}};
}

QVariant RestaurantCategorySortModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_c.catalogue().itemCategories().size())
        return {};
    const RestaurantItemCategoryRecord &c = m_c.catalogue().itemCategories().at(index.row());
    switch (role) {
    case CategoryIdRole: return c.id;
    case PositionTextRole: return QStringLiteral("%1.").arg(index.row() + 1);
    case NameRole: return c.name;
    case BadgeTextRole: return sortBadgeText(c.itemCount);
    default: return {};
    }
}

void RestaurantCategorySortModel::move(int oldPosition, int slot)
{
    if (oldPosition < 0 || oldPosition >= rowCount() || slot < 0 || slot > rowCount())
        return;
    m_c.catalogue().reorderItemCategories(oldPosition, slot);
}
