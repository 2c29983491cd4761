/*
 * Provides two list models over the catalogue's item categories, neither of which copies a record.
 * The screen's model keeps the positions of the categories that match the search and reads the
 * records through them, while the sort dialog's model shows the whole list as it stands. Both
 * reset when the catalogue's list signals a change, which is also how edits become visible.
 * Adding, renaming and deleting first pass a permission check, then run as coroutines on the
 * catalogue.
 */
#include "restaurant/views/menu/RestaurantCategoriesModel.h"

#include <QtCore/QPointer>

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

using namespace quenmora::menu;

RestaurantCategoriesModel::RestaurantCategoriesModel(QObject *parent)
    : RestaurantCategoriesModel(quenmora::views::appDomains(), parent)
{
}

// The domains are held as references and must outlive this model.
RestaurantCategoriesModel::RestaurantCategoriesModel(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the item categories"), this))
{
    // The last argument tells the notice whether there are categories to show. It looks at the
    // full list, so a search without a match doesn't count as an empty list.
    m_loadNotice->follow(m_catalogue, &CatalogueDomain::itemCategoriesLoad, &CatalogueDomain::itemCategoriesLoadChanged,
                         m_catalogue.itemCategoriesModel(), [this] { return !m_catalogue.itemCategories().isEmpty(); });

    connect(m_catalogue.itemCategoriesModel(), &RestaurantListModel::changed, this,
        &RestaurantCategoriesModel::rebuild);
    // The categories may already be loaded, in which case no signal would come to fill the rows.
    rebuild();
}

int RestaurantCategoriesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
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
    // A row is first turned into a position in the catalogue's list. The positions fit only the
    // list they were built from, so rebuild() has to follow each change of it.
    const RestaurantItemCategoryRecord &c = m_catalogue.itemCategories().at(m_rows.at(index.row()));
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
    // The typed text is kept for the input field, the trimmed lower-case form for matching: " Hot
    // D" is searched as "hot d". Both are set before searchChanged(), which announces both
    // properties.
    m_query = text.trimmed().toLower();
    Q_EMIT searchChanged();
    rebuild();
}

void RestaurantCategoriesModel::rebuild()
{
    // Collected aside, so the old rows stay in place until the reset begins. With Soups, Pizza and
    // Soft Drinks and the query "so", the result is 0 and 2, and row 1 of the view shows the
    // record at position 2.
    QList<int> rows;
    const auto &all = m_catalogue.itemCategories();
    for (int i = 0; i < all.size(); ++i) {
        if (m_query.isEmpty() || all.at(i).name.toLower().contains(m_query))
            rows.append(i);
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    // Emitted even if the rows come out the same, because the total and the empty panel's
    // properties hang on this signal too and depend on the catalogue or the query.
    Q_EMIT listChanged();
}

int RestaurantCategoriesModel::totalCount() const { return int(m_catalogue.itemCategories().size()); }
QString RestaurantCategoriesModel::shownText() const { return categoryShownText(count()); }
QString RestaurantCategoriesModel::totalText() const { return categoryTotalText(totalCount()); }

QString RestaurantCategoriesModel::emptyText() const
{
    if (!m_rows.isEmpty())
        return {};
    // An empty query with no rows means the catalogue itself has no categories; otherwise the
    // search left none.
    return m_query.isEmpty() ? QStringLiteral("No item categories added yet") : categoryNoMatchText(m_query);
}

bool RestaurantCategoriesModel::isNarrow(double width) const { return categoriesNarrow(width); }

void RestaurantCategoriesModel::open()
{
    // Gets the catalogue as an argument and never touches the model, so the loads can go on after
    // the screen is closed.
    [](CatalogueDomain *catalogue) -> QCoro::Task<> {
        // The counts are taken from the dishes, so the categories load after them.
        co_await catalogue->fetchMenuItemsApi(true);
        co_await catalogue->fetchItemCategoriesApi();
    }(&m_catalogue);
}

QString RestaurantCategoriesModel::nameError(const QString &name) const
{
    return name.trimmed().isEmpty() ? QStringLiteral("Please enter category name") : QString();
}

void RestaurantCategoriesModel::addCategory(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A blank name is dropped without any signal; the text for the user comes from nameError(),
    // which trims in the same way.
    if (trimmed.isEmpty())
        return;
    m_admin.enforcePermission(this, quenmora::permissions::createMenu,
        [this, trimmed] { DomainBase::startDetached(m_catalogue.addItemCategory(trimmed), "addItemCategory"); });
}

void RestaurantCategoriesModel::renameCategory(const QString &categoryId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    m_admin.enforcePermission(this, quenmora::permissions::updateMenu, [this, categoryId, trimmed] {
        DomainBase::startDetached(m_catalogue.updateItemCategory(categoryId, trimmed), "updateItemCategory");
    });
}

void RestaurantCategoriesModel::saveName(const QString &categoryId, const QString &name, int opening)
{
    const QString trimmed = name.trimmed();
    // An empty id stands for a new category and decides both the permission asked and the call
    // made.
    const bool adding = categoryId.isEmpty();
    if (trimmed.isEmpty()
        || !m_rights.enforce(adding ? quenmora::permissions::createMenu : quenmora::permissions::updateMenu)) {
        // A blank name or a missing permission is answered within this call, before saveName()
        // returns. The opening number goes back unchanged in each answer, so a listener can tell
        // which dialog opening it belongs to.
        Q_EMIT nameSaved(opening, false);
        return;
    }
    // Only the answer depends on the model: the catalogue is passed separately, so a save under
    // way continues if the model is destroyed, and the null QPointer then suppresses nameSaved().
    [](QPointer<RestaurantCategoriesModel> self, CatalogueDomain *catalogue, QString id, QString name,
       int opening) -> QCoro::Task<> {
        bool accepted = false;
        if (id.isEmpty()) {
            QCoro::Task<bool> add = catalogue->addItemCategory(name);
            accepted = co_await std::move(add);
        } else {
            QCoro::Task<bool> rename = catalogue->updateItemCategory(id, name);
            accepted = co_await std::move(rename);
        }
        if (self)
            Q_EMIT self->nameSaved(opening, accepted);
    }(this, &m_catalogue, categoryId, trimmed, opening);
}

void RestaurantCategoriesModel::deleteCategory(const QString &categoryId)
{
    // The banner is the controller's, once the server has answered.
    m_admin.enforcePermission(this, quenmora::permissions::deleteMenu, [this, categoryId] {
        DomainBase::startDetached(m_catalogue.deleteItemCategory(categoryId), "deleteItemCategory");
    });
}

QString RestaurantCategoriesModel::deleteMessage(const QString &name) const
{
    // The server deletes only an empty category.
    return QStringLiteral("Are you sure you want to delete \"%1\"? A category that still holds menu items is not "
                          "deleted: move or delete its menu items first.")
        .arg(name);
}

// ---- Sort dialog ---------------------------------------------------------------------------------

RestaurantCategorySortModel::RestaurantCategorySortModel(QObject *parent)
    : RestaurantCategorySortModel(quenmora::views::appDomains(), parent)
{
}

RestaurantCategorySortModel::RestaurantCategorySortModel(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue)
{
    // With no rows stored here, there is nothing to update between begin and end; the reset only
    // makes the views read the catalogue again.
    connect(m_catalogue.itemCategoriesModel(), &RestaurantListModel::changed, this, [this] {
        beginResetModel();
        endResetModel();
        Q_EMIT countChanged();
    });
}

int RestaurantCategorySortModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_catalogue.itemCategories().size());
}

QHash<int, QByteArray> RestaurantCategorySortModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"}, {PositionTextRole, "positionText"}, {NameRole, "name"},
            {BadgeTextRole, "badgeText"}};
}

QVariant RestaurantCategorySortModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_catalogue.itemCategories().size())
        return {};
    const RestaurantItemCategoryRecord &c = m_catalogue.itemCategories().at(index.row());
    switch (role) {
    case CategoryIdRole: return c.id;
    // Positions count from one for the user: row 0 shows "1.".
    case PositionTextRole: return QStringLiteral("%1.").arg(index.row() + 1);
    case NameRole: return c.name;
    case BadgeTextRole: return sortBadgeText(c.itemCount);
    default: return {};
    }
}

QString RestaurantCategorySortModel::hintText()
{
    // The order is kept nowhere: the next load of the categories brings the server's order back.
    return QStringLiteral("Drag and drop categories to reorder them on this screen. The order is not saved: it "
                          "lasts until the categories are loaded again, and the POS keeps its own order.");
}

void RestaurantCategorySortModel::move(int oldPosition, int slot)
{
    // A slot is a gap between rows, so it may equal the row count, while a position may not. With
    // three categories, positions run from 0 to 2 and slots from 0 to 3, where 3 lies after the
    // last row. Anything else is ignored.
    if (oldPosition < 0 || oldPosition >= rowCount() || slot < 0 || slot > rowCount())
        return;
    // Both numbers are passed on as they are; turning the slot into a final position is left to
    // the catalogue.
    m_catalogue.reorderItemCategories(oldPosition, slot);
}
