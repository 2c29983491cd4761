/*
 * List model behind the areas screen: a filtered view onto the area list held by the floor domain.
 * It keeps only positions into that list, rebuilds them with a model reset when the areas or the
 * search change, and reads names, records and table counts from the domain on demand. A change of
 * the tables refreshes just the count labels. The header and footer counts pass through the load
 * notice, which follows the area loads. The constructor starts no load; load and refresh do.
 */
#include "restaurant/views/areas/RestaurantAreasScreen.h"
#include "restaurant/core/CountText.h"

#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/areas/RestaurantAreasRules.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

using namespace quenmora::areas;

RestaurantAreasScreen::RestaurantAreasScreen(QObject *parent)
    : RestaurantAreasScreen(quenmora::views::appDomains(), parent)
{
}

RestaurantAreasScreen::RestaurantAreasScreen(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_floor(domains.floor),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the areas"), this))
{
    // The test looks at the whole area list and not at the filtered rows, so a search without hits
    // does not pass for a list without areas.
    m_loadNotice->follow(m_floor, &FloorDomain::areasLoad, &FloorDomain::areasLoadChanged, m_floor.areasModel(),
                         [this] { return !m_floor.areas().isEmpty(); });
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantAreasScreen::rowsChanged);

    connect(m_floor.areasModel(), &RestaurantListModel::changed, this, &RestaurantAreasScreen::rebuild);
    // The counts follow the tables too.
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, [this] {
        // Without rows the last index would be row -1. The rows themselves stay the same, so
        // announcing one role is enough and the view need not be reset.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {TableLabelRole});
    });
    connect(&m_floor, &FloorDomain::isAreasLoadingChanged, this, &RestaurantAreasScreen::rowsChanged);
    // Shows areas the domain already holds, without waiting for its next change signal.
    rebuild();
}

int RestaurantAreasScreen::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantAreasScreen::roleNames() const
{
    return {{AreaIdRole, "areaId"}, {NameRole, "name"}, {TableLabelRole, "tableLabel"}, {RecordRole, "record"}};
}

QVariant RestaurantAreasScreen::data(const QModelIndex &index, int role) const
{
    // The last test covers positions that have outlived the list: with rows 0, 1, 2 and an area
    // list that has just shrunk to two, row 2 gives an empty value until rebuild runs, instead of
    // reading past the end.
    if (!index.isValid() || index.row() >= m_rows.size() || m_rows.at(index.row()) >= m_floor.areas().size())
        return {};
    const RestaurantArea &a = m_floor.areas().at(m_rows.at(index.row()));
    switch (role) {
    case AreaIdRole:
        return a.id;
    case NameRole:
        return a.name;
    case TableLabelRole:
        return tableLabel(areaTableCount(a, m_floor.tables().items()));
    case RecordRole:
        return QVariant::fromValue(a);
    default:
        return {};
    }
}

void RestaurantAreasScreen::setSearchText(const QString &v)
{
    if (v == m_search)
        return;
    m_search = v;
    Q_EMIT searchChanged();
    rebuild();
}

QString RestaurantAreasScreen::query() const { return searchQuery(m_search); }

void RestaurantAreasScreen::setAvailableWidth(double w)
{
    // Differences of rounding size are dropped, so they do not set off the width bindings again.
    if (qFuzzyCompare(w, m_width))
        return;
    m_width = w;
    Q_EMIT widthChanged();
}

int RestaurantAreasScreen::totalCount() const { return int(m_floor.areas().size()); }

QString RestaurantAreasScreen::totalCountText() const { return m_loadNotice->badgeText(totalCount()); }

QString RestaurantAreasScreen::showingText() const
{
    // Counts the matches, while totalText counts the whole list: a search that finds 3 of 12 areas
    // passes 3 here and 12 there.
    return m_loadNotice->shownText(QStringLiteral("Showing ") + quenmora::counts::counted(m_rows.size(), QStringLiteral("area"), QStringLiteral("areas")));
}

QString RestaurantAreasScreen::totalText() const
{
    return m_loadNotice->countText(QStringLiteral("Total ") + quenmora::counts::counted(totalCount(), QStringLiteral("Area"), QStringLiteral("Areas")));
}

// The order of the tests matters. Loading is reported only while no areas are held, so a reload
// keeps the present rows on screen. Without rows, an unknown list comes before "empty", so a
// failed load is not shown as a restaurant without areas.
QString RestaurantAreasScreen::contentState() const
{
    if (m_floor.isAreasLoading() && m_floor.areas().isEmpty())
        return QStringLiteral("loading");
    if (m_rows.isEmpty() && m_loadNotice->listUnknown())
        return QStringLiteral("failed");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("items");
}

QString RestaurantAreasScreen::emptyText() const { return quenmora::areas::emptyText(query()); }

// The positions change only between the two reset calls, as views must drop their old indexes with
// them. The signal goes out even when the same rows match, because the empty text also depends on
// the query.
void RestaurantAreasScreen::rebuild()
{
    beginResetModel();
    m_rows = matchingAreas(m_floor.areas().items(), query());
    endResetModel();
    Q_EMIT rowsChanged();
}

void RestaurantAreasScreen::load()
{
    DomainBase::startDetached(m_floor.fetchAreasApi(), "fetchAreasApi");
    DomainBase::startDetached(m_floor.fetchTablesApi(), "fetchTablesApi");
}

QCoro::Task<> RestaurantAreasScreen::runRefresh()
{
    FloorDomain &floor = m_floor;  // the tables load even when the screen has closed
    co_await floor.fetchAreasApi();
    co_await floor.fetchTablesApi();
}

void RestaurantAreasScreen::refresh(const QJSValue &onDone)
{
    quenmora::controller::startThenCall(runRefresh(), "refreshAreas", onDone);
}
