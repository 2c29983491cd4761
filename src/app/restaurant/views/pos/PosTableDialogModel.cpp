/*
 * Filters the floor's tables by area, status and search text, and assigns the chosen one to the
 * cart. The card list holds only positions in the floor's table list, and cardOf builds each card
 * from its position when it is asked for. A changed table list goes through reload, which prepares
 * the lower-case texts, the chips and the positions again; a changed filter reuses those texts and
 * works out the positions anew. Opening the dialog calls begin, which clears the filters and
 * requests fresh tables, and choose ends the round by updating the cart and asking for the dialog
 * to close.
 */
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
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace {

// Both the label of the first chip and the value of m_area that means no area filter.
const QString allAreas = QStringLiteral("All Areas");

// A billed table still counts as taken, and the filter, the badge and the pill count all rely on
// this one test.
bool occupied(TableStatus s)
{
    return s == TableStatus::occupied || s == TableStatus::billed;
}

// An empty key means every area. The trimming and lowering must match the areaKey made in
// Texts::of, or a chosen area would match no table.
QString areaKeyOf(const QString &area)
{
    return area == allAreas ? QString() : area.trimmed().toLower();
}

}  // namespace

PosTableDialogModel::PosTableDialogModel(QObject *parent) : PosTableDialogModel(quenmora::views::appDomains(), parent) {}

PosTableDialogModel::PosTableDialogModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent),
      m_catalogue(domains.catalogue),
      m_cart(domains.cart),
      m_floor(domains.floor),
      m_cards(new RowPositionsModel([this](qsizetype source) { return cardOf(source); }, this))
{
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &PosTableDialogModel::reload);
    // Only the badges change: the same cards are read again.
    connect(&m_cart, &CartDomain::selectedTableChanged, this, [this] {
        m_cards->setPositions(m_cards->positions());
        Q_EMIT changed();
    });
    // The floor may hold tables already, and its signal tells only of later changes.
    reload();
}

// Prepared once per table so that a keystroke need not lower every text again. An area " Patio "
// is searched as " patio " but compared with the chosen area as "patio".
PosTableDialogModel::Texts PosTableDialogModel::Texts::of(const RestaurantTable &table)
{
    return {table.tableCode.toLower(), table.areaName.toLower(), table.areaName.trimmed().toLower()};
}

// The area, status and search tests must all hold. The caller passes an area key and a query
// already in lower case. A status other than the two named ones filters nothing, so a reserved
// table shows only under "All".
bool PosTableDialogModel::Texts::pass(const RestaurantTable &table, const QString &wantedArea, const QString &status,
                                      const QString &loweredQuery) const
{
    if (!wantedArea.isEmpty() && areaKey != wantedArea)
        return false;
    if (status == QLatin1String("Available") && table.status != TableStatus::available)
        return false;
    if (status == QLatin1String("Occupied") && !occupied(table.status))
        return false;
    return loweredQuery.isEmpty() || code.contains(loweredQuery) || area.contains(loweredQuery);
}

// Names come in order of first appearance, from the tables and then from the area list, so an area
// without tables gets a chip too. Tables in Patio, Hall, Patio with areas Hall and Roof give All
// Areas 3, Patio 2, Hall 1, Roof 0.
QList<PosTableDialogModel::Chip> PosTableDialogModel::areaChipsOf(const QList<RestaurantTable> &tables,
                                                                  const QList<RestaurantArea> &areas)
{
    QStringList names;
    QHash<QString, int> counts;
    for (const RestaurantTable &t : tables) {
        ++counts[t.areaName];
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
    // A chip counts the tables whose area is written exactly as its name.
    for (const QString &name : names)
        out.append({name, counts.value(name)});
    return out;
}

bool PosTableDialogModel::passes(const RestaurantTable &table, const QString &area, const QString &status,
                                 const QString &query)
{
    return Texts::of(table).pass(table, areaKeyOf(area), status, query.toLower());
}

QString PosTableDialogModel::cardCode(const QString &code)
{
    return quenmora::controller::tableCodeLabel(code);
}

PosTableDialogModel::Badge PosTableDialogModel::badgeOf(const RestaurantTable &table, bool selected)
{
    Badge b;
    // The cart's selection outranks the table's own status, so a selected table that is occupied
    // gets the selection colour.
    if (selected) {
        b = {QStringLiteral("Selected"), QColor(theme::selection), true};
    } else if (occupied(table.status)) {
        b = {QStringLiteral("Occupied"), QColor(theme::red500)};
    } else if (table.status == TableStatus::reserved) {
        b = {QStringLiteral("Reserved"), QColor(theme::amber500)};
    } else {
        b = {QStringLiteral("Available"), QColor(theme::emerald500)};
    }
    // Only the text is replaced: a selected table with a running order shows its amount but keeps
    // the selection colour and flag. A total of zero leaves the word.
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
    // Counts cover all tables, whatever area or search is set. Reserved tables are in neither
    // count: 5 available, 3 occupied, 1 billed and 1 reserved give 10, 5 and 4.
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
    // Clicking a pill hands its name to toggleStatus, so "Available" and "Occupied" must stay
    // spelled as Texts::pass compares them.
    return {pill(QStringLiteral("All"), int(tables.size()), QColor(theme::selection)),
            pill(QStringLiteral("Available"), available, QColor(theme::emerald500)),
            pill(QStringLiteral("Occupied"), taken, QColor(theme::red500))};
}

void PosTableDialogModel::reload()
{
    const QList<RestaurantTable> &tables = m_floor.tables();
    // The texts are matched to tables by index, so they must be rebuilt before passing() reads
    // them.
    m_texts.clear();
    m_texts.reserve(tables.size());
    for (const RestaurantTable &t : tables)
        m_texts.append(Texts::of(t));
    m_chips = areaChipsOf(tables, m_floor.areas());
    m_cards->setPositions(passing());
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

QList<qsizetype> PosTableDialogModel::passing() const
{
    const QList<RestaurantTable> &tables = m_floor.tables();
    const QString area = areaKeyOf(m_area);
    QList<qsizetype> out;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // A list changed without telling is read as it is.
        Texts read;
        // The spare object is declared outside the expression so that the reference stays valid;
        // it is filled only for a table beyond the prepared texts.
        const Texts &texts = i < m_texts.size() ? m_texts.at(i) : (read = Texts::of(tables.at(i)));
        if (texts.pass(tables.at(i), area, m_status, m_query))
            out.append(i);
    }
    return out;
}

QVariantMap PosTableDialogModel::cardOf(qsizetype source) const
{
    // A position can outlast a list that has since become shorter; such a card is empty.
    if (source >= m_floor.tables().size())
        return {};
    const RestaurantTable &t = m_floor.tables().at(source);
    const auto &selected = m_cart.selectedTable();
    const Badge badge = badgeOf(t, selected && selected->id == t.id);
    return {{QStringLiteral("source"), int(source)},
            {QStringLiteral("code"), cardCode(t.tableCode)},
            {QStringLiteral("area"), t.areaName},
            {QStringLiteral("capacity"), t.seatingCapacity},
            {QStringLiteral("badgeText"), badge.text},
            {QStringLiteral("badgeColor"), badge.color},
            {QStringLiteral("selected"), badge.selected}};
}

QString PosTableDialogModel::footerText() const
{
    const auto &t = m_cart.selectedTable();
    if (!t)
        return QStringLiteral("No table currently assigned • Click any table above");
    // One arg call with all three texts fills the markers in a single pass, so a "%1" inside an
    // area name stays as it is.
    return QStringLiteral("Current: Table %1 (%2 Pax • %3)")
        .arg(cardCode(t->tableCode), QString::number(t->seatingCapacity), t->areaName);
}

bool PosTableDialogModel::hasAssignment() const { return bool(m_cart.selectedTable()); }

// The filters are reset before reload so that the tables already held appear unfiltered at once,
// while the request runs detached. A list that changes later comes in through the tables' signal.
void PosTableDialogModel::begin()
{
    m_area = allAreas;
    m_status = QStringLiteral("All");
    m_query.clear();
    reload();
    Q_EMIT searchChanged();
    DomainBase::startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
}

void PosTableDialogModel::chooseArea(const QString &label)
{
    m_area = label;
    // The constructor listens to the tables but not to the areas, so an area added on its own gets
    // its chip here or at the next reload.
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    m_cards->filterTo(passing());
    Q_EMIT filtersChanged();
}

void PosTableDialogModel::toggleStatus(const QString &name)
{
    // Clicking the active pill again returns to "All".
    m_status = name == m_status ? QStringLiteral("All") : name;
    m_chips = areaChipsOf(m_floor.tables(), m_floor.areas());
    m_cards->filterTo(passing());
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

void PosTableDialogModel::setSearchText(const QString &text)
{
    // Trimmed and lowered before the comparison, so typing a trailing space or changing case does
    // not filter again.
    const QString lowered = text.trimmed().toLower();
    if (lowered == m_query)
        return;
    m_query = lowered;
    m_cards->filterTo(passing());
    Q_EMIT searchChanged();
}

// The row is a position in the floor's full list, the card's "source", not its place among the
// filtered cards: with tables 2 and 5 showing, the second card is 5.
void PosTableDialogModel::choose(int row)
{
    if (row < 0 || row >= m_floor.tables().size())
        return;
    // A copy, so that the texts below still hold if the cart's update or the closing changes the
    // floor's list.
    const RestaurantTable table = m_floor.tables().at(row);
    m_cart.setTable(&table);
    // The seating capacity replaces the present guest count as the starting value.
    m_cart.setPaxCount(table.seatingCapacity);
    Q_EMIT closeRequested();
    RestaurantSnackbar::success(QStringLiteral("Assigned Table %1 (%2 Seater • %3)")
                                    .arg(cardCode(table.tableCode), QString::number(table.seatingCapacity),
                                         table.areaName));
}
