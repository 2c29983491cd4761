#include "restaurant/views/areas/RestaurantAreasScreen.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/areas/RestaurantAreasRules.h"
#include "restaurant/controllers/QmlJson.h"

using namespace quenmora::areas;

RestaurantAreasScreen::RestaurantAreasScreen(QObject *parent)
    : RestaurantAreasScreen(*RestaurantController::create(nullptr, nullptr), parent)
{
}

RestaurantAreasScreen::RestaurantAreasScreen(RestaurantController &controller, QObject *parent)
    : QAbstractListModel(parent), m_c(controller)
{
    connect(m_c.floor().areasModel(), &RestaurantListModel::changed, this, &RestaurantAreasScreen::rebuild);
    // The counts follow the tables too.
    connect(m_c.floor().tablesModel(), &RestaurantListModel::changed, this, [this] {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {TableLabelRole});
    });
    connect(&m_c.floor(), &FloorDomain::isAreasLoadingChanged, this, &RestaurantAreasScreen::rowsChanged);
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
    if (!index.isValid() || index.row() >= m_rows.size() || m_rows.at(index.row()) >= m_c.floor().areas().size())
        return {};
    const RestaurantArea &a = m_c.floor().areas().at(m_rows.at(index.row()));
    switch (role) {
    case AreaIdRole:
        return a.id;
    case NameRole:
        return a.name;
    case TableLabelRole:
        return tableLabel(areaTableCount(a, m_c.floor().tables().items()));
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
    if (qFuzzyCompare(w, m_width))
        return;
    m_width = w;
    Q_EMIT widthChanged();
}

int RestaurantAreasScreen::totalCount() const { return int(m_c.floor().areas().size()); }

QString RestaurantAreasScreen::showingText() const { return QStringLiteral("Showing %1 areas").arg(m_rows.size()); }

QString RestaurantAreasScreen::totalText() const { return QStringLiteral("Total %1 Areas").arg(totalCount()); }

QString RestaurantAreasScreen::contentState() const
{
    if (m_c.floor().isAreasLoading() && m_c.floor().areas().isEmpty())
        return QStringLiteral("loading");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("items");
}

QString RestaurantAreasScreen::emptyText() const { return quenmora::areas::emptyText(query()); }

void RestaurantAreasScreen::rebuild()
{
    beginResetModel();
    m_rows = matchingAreas(m_c.floor().areas().items(), query());
    endResetModel();
    Q_EMIT rowsChanged();
}

void RestaurantAreasScreen::load()
{
    DomainBase::startDetached(m_c.floor().fetchAreasApi(), "fetchAreasApi");
    DomainBase::startDetached(m_c.floor().fetchTablesApi(), "fetchTablesApi");
}

QCoro::Task<> RestaurantAreasScreen::runRefresh()
{
    RestaurantController *c = &m_c;
    co_await c->floor().fetchAreasApi();
    co_await c->floor().fetchTablesApi();
}

void RestaurantAreasScreen::refresh(const QJSValue &onDone)
{
    quenmora::controller::startThenCall(runRefresh(), "refreshAreas", onDone);
}
