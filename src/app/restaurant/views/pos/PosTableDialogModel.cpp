#include "restaurant/views/pos/PosTableDialogModel.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/floor/TableCode.h"
#include "restaurant/views/common/ViewDomains.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"

namespace {

const QString allAreas = QStringLiteral("All Areas");

bool occupied(TableStatus s)
{
    return s == TableStatus::occupied || s == TableStatus::billed;
}

}  // namespace

PosTableDialogModel::PosTableDialogModel(QObject *parent) : PosTableDialogModel(quenmora::views::appDomains(), parent) {}

PosTableDialogModel::PosTableDialogModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_cart(domains.cart), m_floor(domains.floor)
{
    const auto notify = [this] { Q_EMIT changed(); };
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, notify);
    connect(&m_cart, &CartDomain::selectedTableChanged, this, notify);
    connect(this, &PosTableDialogModel::filtersChanged, this, notify);
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
}

QList<PosTableDialogModel::Chip> PosTableDialogModel::areaChipsOf(const QList<RestaurantTable> &tables,
                                                                  const QList<RestaurantArea> &areas)
{
    QStringList names;
    for (const RestaurantTable &t : tables) {
        const QString name = t.areaName.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    for (const RestaurantArea &a : areas) {
        const QString name = a.name.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    QList<Chip> out{{allAreas, int(tables.size())}};
    for (const QString &name : names) {
        int count = 0;
        for (const RestaurantTable &t : tables)
            count += t.areaName == name ? 1 : 0;
        out.append({name, count});
    }
    return out;
}

bool PosTableDialogModel::passes(const RestaurantTable &table, const QString &area, const QString &status,
                                 const QString &query)
{
    if (area != allAreas && table.areaName.trimmed().toLower() != area.trimmed().toLower())
        return false;
    if (status == QLatin1String("Available") && table.status != TableStatus::available)
        return false;
    if (status == QLatin1String("Occupied") && !occupied(table.status))
        return false;
    const QString q = query.toLower();
    return q.isEmpty() || table.tableCode.toLower().contains(q) || table.areaName.toLower().contains(q);
}

QString PosTableDialogModel::cardCode(const QString &code)
{
    return quenmora::controller::tableCodeLabel(code);
}

PosTableDialogModel::Badge PosTableDialogModel::badgeOf(const RestaurantTable &table, bool selected)
{
    Badge b;
    if (selected) {
        b = {QStringLiteral("Selected"), QColor(0x3A5463), true};
    } else if (occupied(table.status)) {
        b = {QStringLiteral("Occupied"), QColor(0xEF4444)};
    } else if (table.status == TableStatus::reserved) {
        b = {QStringLiteral("Reserved"), QColor(0xF59E0B)};
    } else {
        b = {QStringLiteral("Available"), QColor(0x10B981)};
    }
    if (occupied(table.status) && table.activeOrderTotal > 0)
        b.text = quenmora::money::plainRupees(table.activeOrderTotal, 0);
    return b;
}

QVariantList PosTableDialogModel::areaChips() const
{
    QVariantList out;
    for (const Chip &chip : m_chips)
        out.append(QVariantMap{{QStringLiteral("label"), chip.label},
                               {QStringLiteral("count"), chip.count},
                               {QStringLiteral("selected"), chip.label == m_area}});
    return out;
}

QVariantList PosTableDialogModel::statusPills() const
{
    int available = 0, taken = 0;
    const QList<RestaurantTable> &tables = m_floor.tables();
    for (const RestaurantTable &t : tables) {
        available += t.status == TableStatus::available ? 1 : 0;
        taken += occupied(t.status) ? 1 : 0;
    }
    const auto pill = [this](const QString &name, int count, const QColor &color) {
        return QVariantMap{{QStringLiteral("name"), name},
                           {QStringLiteral("text"), QStringLiteral("%1 %2").arg(QString::number(count), name)},
                           {QStringLiteral("color"), color},
                           {QStringLiteral("selected"), m_status == name}};
    };
    return {pill(QStringLiteral("All"), int(tables.size()), QColor(0x3A5463)),
            pill(QStringLiteral("Available"), available, QColor(0x10B981)),
            pill(QStringLiteral("Occupied"), taken, QColor(0xEF4444))};
}

QVariantList PosTableDialogModel::cards() const
{
    const QList<RestaurantTable> &tables = m_floor.tables();
    const auto &selected = m_cart.selectedTable();
    QVariantList out;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const RestaurantTable &t = tables.at(i);
        if (!passes(t, m_area, m_status, m_query))
            continue;
        const Badge badge = badgeOf(t, selected && selected->id == t.id);
        out.append(QVariantMap{{QStringLiteral("row"), int(i)},
                               {QStringLiteral("code"), cardCode(t.tableCode)},
                               {QStringLiteral("area"), t.areaName},
                               {QStringLiteral("capacity"), t.seatingCapacity},
                               {QStringLiteral("badgeText"), badge.text},
                               {QStringLiteral("badgeColor"), badge.color},
                               {QStringLiteral("selected"), badge.selected}});
    }
    return out;
}

QString PosTableDialogModel::footerText() const
{
    const auto &t = m_cart.selectedTable();
    if (!t)
        return QStringLiteral("No table currently assigned • Click any table above");
    return QStringLiteral("Current: Table %1 (%2 Pax • %3)")
        .arg(cardCode(t->tableCode), QString::number(t->seatingCapacity), t->areaName);
}

bool PosTableDialogModel::hasAssignment() const { return bool(m_cart.selectedTable()); }

void PosTableDialogModel::begin()
{
    m_area = allAreas;
    m_status = QStringLiteral("All");
    m_query.clear();
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    Q_EMIT filtersChanged();
    DomainBase::startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
}

void PosTableDialogModel::chooseArea(const QString &label)
{
    m_area = label;
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    Q_EMIT filtersChanged();
}

void PosTableDialogModel::toggleStatus(const QString &name)
{
    m_status = name == m_status ? QStringLiteral("All") : name;
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    Q_EMIT filtersChanged();
}

void PosTableDialogModel::setSearchText(const QString &text)
{
    m_query = text.trimmed();
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    Q_EMIT filtersChanged();
}

void PosTableDialogModel::choose(int row)
{
    if (row < 0 || row >= m_floor.tables().size())
        return;
    const RestaurantTable table = m_floor.tables().at(row);
    m_cart.setTable(&table);
    m_cart.setPaxCount(table.seatingCapacity);
    Q_EMIT closeRequested();
    RestaurantSnackbar::success(QStringLiteral("Assigned Table %1 (%2 Seater • %3)")
                                    .arg(cardCode(table.tableCode), QString::number(table.seatingCapacity),
                                         table.areaName));
}
