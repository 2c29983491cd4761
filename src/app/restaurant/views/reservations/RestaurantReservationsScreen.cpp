/*
 * Turns the floor's reservation list into the filtered cards, tiles and chips of one screen, and
 * sends card actions back to the floor. The bookings stay in the floor: m_rows holds positions in
 * its list and m_keys holds one precomputed entry per booking, so both go stale when that list
 * changes, and the keys must be renewed before rebuild() runs. Filter setters change a field,
 * announce it and rebuild the rows. Actions check a right, then start a coroutine that waits for
 * the floor's answer and shows a banner on success.
 */
#include "restaurant/views/reservations/RestaurantReservationsScreen.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reservations/RestaurantReservationsRules.h"

#include <QtCore/QLocale>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::reservations;

namespace {

// One picker option: the label is what the user reads, the value is the key or status behind it.
QVariantMap entry(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

}  // namespace

RestaurantReservationsScreen::RestaurantReservationsScreen(QObject *parent)
    : RestaurantReservationsScreen(quenmora::views::appDomains(), parent)
{
}

// The domains come in as a parameter and are held by reference, so they must outlive the screen.
RestaurantReservationsScreen::RestaurantReservationsScreen(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue), m_floor(domains.floor),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the reservations"), this))
{
    // The last argument tells the notice whether bookings are already held, which it needs beside
    // the load's own state.
    m_loadNotice->follow(m_floor, &FloorDomain::reservationsLoad, &FloorDomain::reservationsLoadChanged,
                         m_floor.reservationsModel(), [this] { return !m_floor.reservations().isEmpty(); });
    // emptyPanel() reads the notice as well as the rows, so a change in the notice alone must
    // refresh the row properties.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantReservationsScreen::rowsChanged);
    // The tiles' and chips' counts follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantReservationsScreen::countsChanged);
    // The order matters: visibleRows reads the keys by position, so rebuilding before the keys are
    // renewed would filter the new bookings by the old ones' days and texts.
    connect(m_floor.reservationsModel(), &RestaurantListModel::changed, this, [this] {
        m_keys = quenmora::reservations::bookingKeys(m_floor.reservations().items());
        rebuild();
        Q_EMIT countsChanged();
    });
    connect(&m_floor, &FloorDomain::reservationCountsChanged, this, &RestaurantReservationsScreen::countsChanged);
    connect(&m_floor, &FloorDomain::isReservationsLoadingChanged, this, &RestaurantReservationsScreen::loadingChanged);
    // The floor may already hold bookings when the screen is created, and no change signal would
    // come for those, so the keys and rows are filled once here.
    m_keys = quenmora::reservations::bookingKeys(m_floor.reservations().items());
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &RestaurantReservationsScreen::tablesChanged);
    rebuild();
}

int RestaurantReservationsScreen::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, and a card has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantReservationsScreen::roleNames() const { return {{CardRole, "card"}}; }

QVariant RestaurantReservationsScreen::data(const QModelIndex &index, int role) const
{
    // The second check covers the moment when the floor's list has shrunk but rebuild() has not
    // run yet. With m_rows holding position 4 and only 3 bookings left, the card reads as empty
    // instead of reaching past the list.
    if (role != CardRole || !index.isValid() || index.row() >= m_rows.size()
        || m_rows.at(index.row()) >= m_floor.reservations().size())
        return {};
    const RestaurantReservation &r = m_floor.reservations().at(m_rows.at(index.row()));
    const bool hasTable = r.tableCode && !r.tableCode->isEmpty();
    QString contact = r.customerPhone;
    if (r.customerEmail && !r.customerEmail->isEmpty())
        contact += QStringLiteral(" · ") + *r.customerEmail;
    return QVariantMap{{QStringLiteral("id"), r.id},
                       {QStringLiteral("hasTable"), hasTable},
                       {QStringLiteral("tableCode"), r.tableCode.value_or(QString())},
                       {QStringLiteral("statusLabel"), statusLabel(r.reservationStatus)},
                       {QStringLiteral("statusColor"), statusColor(r.reservationStatus)},
                       {QStringLiteral("status"), r.reservationStatus},
                       {QStringLiteral("guestsText"), guestsText(r.partySize)},
                       {QStringLiteral("dateLine"), dateLine(r)},
                       {QStringLiteral("customerName"), r.customerName},
                       {QStringLiteral("slotType"), r.slotType},
                       {QStringLiteral("contact"), contact},
                       {QStringLiteral("requests"), r.specialRequests.value_or(QString())}};
}

// The typed text and the query are compared apart. Going from "Ann" to "ann " changes the text, so
// the field is notified, but the query stays "ann" and the model is not reset.
void RestaurantReservationsScreen::setSearchText(const QString &v)
{
    if (v == m_search)
        return;
    const bool queryChanged = v.trimmed().toLower() != m_search.trimmed().toLower();
    m_search = v;
    Q_EMIT filtersChanged();
    if (queryChanged)
        rebuild();
}

// The counts do not depend on the filter, but each chip also carries its selected flag, which is
// why countsChanged is sent here and not in setDateFilter.
void RestaurantReservationsScreen::setStatusFilter(const QString &v)
{
    if (v == m_status)
        return;
    m_status = v;
    Q_EMIT filtersChanged();
    Q_EMIT countsChanged();
    rebuild();
}

void RestaurantReservationsScreen::setDateFilter(const QString &v)
{
    if (v == m_date)
        return;
    m_date = v;
    Q_EMIT filtersChanged();
    rebuild();
}

QVariantList RestaurantReservationsScreen::dateFilters()
{
    QVariantList out;
    for (const QString &key : dateFilterKeys())
        out.append(entry(dateFilterLabel(key), key));
    return out;
}

// The values are written exactly as the status filter keys are, with the underscore in
// "Checked_In" and "No_Show"; only the labels are free to change.
QVariantList RestaurantReservationsScreen::statusChoices()
{
    return {entry(QStringLiteral("🟢 Confirmed"), QStringLiteral("Confirmed")),
            entry(QStringLiteral("🔵 Checked In"), QStringLiteral("Checked_In")),
            entry(QStringLiteral("🟡 Pending"), QStringLiteral("Pending")),
            entry(QStringLiteral("🔴 Cancelled"), QStringLiteral("Cancelled")),
            entry(QStringLiteral("⚪ No Show"), QStringLiteral("No_Show"))};
}

QVariantList RestaurantReservationsScreen::summaryTiles() const
{
    // The labels below follow the order of summaryFigures. The loop runs to the number of figures,
    // so a new figure needs its label here too, or the read goes past the array.
    const auto figures
        = summaryFigures(m_floor.reservations().items(), m_floor.reservationCountsVariant().toMap());
    const char *labels[] = {"Total Bookings", "Confirmed", "Checked In", "Pending", "Cancelled"};
    QVariantList out;
    for (std::size_t i = 0; i < figures.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(labels[i])},
                               {QStringLiteral("value"), m_loadNotice->badgeText(figures[i])}});
    return out;
}

QVariantList RestaurantReservationsScreen::chips() const
{
    // Counts, labels, keys and colours are joined by index, so the order of chipCounts binds all
    // three arrays. The counts cover the whole list, whatever filters are set.
    const auto counts = chipCounts(m_floor.reservations().items());
    const char *labels[] = {"All", "Confirmed", "Checked In", "Pending", "Cancelled", "No Show"};
    const char *keys[] = {"all", "Confirmed", "Checked_In", "Pending", "Cancelled", "No_Show"};
    const theme::Colour colours[] = {theme::textMuted, theme::emerald500, theme::blue500, theme::amber500, theme::red500, theme::textSecondary};
    QVariantList out;
    for (std::size_t i = 0; i < counts.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(labels[i])},
                               {QStringLiteral("key"), QString::fromLatin1(keys[i])},
                               {QStringLiteral("count"), m_loadNotice->badgeText(counts[i])},
                               {QStringLiteral("color"), colours[i].name()},
                               {QStringLiteral("selected"), m_status == QLatin1String(keys[i])}});
    return out;
}

void RestaurantReservationsScreen::setAvailableWidth(double w)
{
    // A relative comparison, so rounding noise from the layout does not send widthChanged and lay
    // the cards out again.
    if (qFuzzyCompare(w, m_width))
        return;
    m_width = w;
    Q_EMIT widthChanged();
}

int RestaurantReservationsScreen::columns() const { return quenmora::reservations::columns(m_width); }

QString RestaurantReservationsScreen::syncText() const
{
    return m_floor.isReservationsLoading() ? QStringLiteral("… Sync") : QStringLiteral("⟳ Sync");
}

// Filters that hide every booking also bring up this panel; emptyTitle() and emptyText() tell that
// case from a list that holds nothing.
bool RestaurantReservationsScreen::emptyPanel() const
{
    return m_rows.isEmpty() && !m_loadNotice->listUnknown();
}

QString RestaurantReservationsScreen::emptyTitle() const
{
    return m_floor.reservations().isEmpty() ? QStringLiteral("No reservations found")
                                                : QStringLiteral("No reservations match this filter");
}

QString RestaurantReservationsScreen::emptyText() const
{
    // Counts the whole list, not the visible rows. With 12 bookings held and none passing the
    // filters, the text speaks of 12 bookings and the button reads "Show All (12) Bookings".
    const qsizetype n = m_floor.reservations().size();
    return n == 0 ? QStringLiteral("Tap \"Sync\" or create a new reservation to get started.")
                  : QStringLiteral("%1 booking(s) exist in other dates or statuses.").arg(n);
}

QString RestaurantReservationsScreen::showAllText() const
{
    const qsizetype n = m_floor.reservations().size();
    return n == 0 ? QString() : QStringLiteral("Show All (%1) Bookings").arg(n);
}

// Works out the visible positions again from the filters, the keys and the current time. The clock
// is read only here, so rows that depend on the day move at the next rebuild, not at midnight
// itself.
void RestaurantReservationsScreen::rebuild()
{
    const Filters filters{m_status, m_date, m_search.trimmed().toLower()};
    const QDateTime now = quenmora::Clock::now();
    // m_rows may change only between these two calls, as attached views drop their rows at the
    // first and read them anew at the second. rowsChanged follows, so that count and empty are
    // read from the finished list.
    beginResetModel();
    m_rows = visibleRows(m_floor.reservations().items(), m_keys, filters, now);
    endResetModel();
    Q_EMIT rowsChanged();
}

// Returns a pointer into the floor's own list, or null for an unknown id. It holds only until that
// list changes, so it must not be kept across a co_await.
const RestaurantReservation *RestaurantReservationsScreen::find(const QString &id) const
{
    const qsizetype i
        = m_floor.reservations().indexWhere([&](const RestaurantReservation &r) { return r.id == id; });
    return i < 0 ? nullptr : &m_floor.reservations().at(i);
}

void RestaurantReservationsScreen::load()
{
    DomainBase::startDetached(m_floor.fetchReservationsApi(), "fetchReservationsApi");
    // One empty list of the two is enough to fetch; the call is skipped only when both floor
    // tables and POS tables are held. Neither fetch is awaited.
    if (m_floor.tables().isEmpty() || m_catalogue.posTables().isEmpty())
        DomainBase::startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
}

void RestaurantReservationsScreen::sync()
{
    DomainBase::startDetached(m_floor.fetchReservationsApi(), "fetchReservationsApi");
}

// Sets the three fields directly instead of through their setters, so the model is reset once and
// not up to three times.
void RestaurantReservationsScreen::showAll()
{
    m_date = QStringLiteral("all");
    m_status = QStringLiteral("all");
    m_search.clear();
    Q_EMIT filtersChanged();
    Q_EMIT countsChanged();
    rebuild();
}

// The parameters are taken by value because the coroutine outlives the call that started it, and
// references to the caller's strings would dangle. After the wait it uses only these copies and no
// member of the screen.
QCoro::Task<bool> RestaurantReservationsScreen::runChangeStatus(QString id, QString status)
{
    const bool ok = co_await m_floor.updateReservationStatus(id, status);
    if (ok)
        RestaurantSnackbar::success(QStringLiteral("Reservation updated to ") + statusLabel(status));
    co_return ok;
}

void RestaurantReservationsScreen::changeStatus(const QString &id, const QString &status)
{
    // Without the right nothing is sent, so the floor's list stays as it was.
    if (!m_rights.enforce(updatePermission))
        return;
    DomainBase::startDetached(runChangeStatus(id, status), "updateReservationStatus");
}

// The question for the confirm dialog, with the guest's name and the party size in brackets. It is
// empty if the booking has left the list.
QString RestaurantReservationsScreen::deleteMessage(const QString &id) const
{
    const RestaurantReservation *r = find(id);
    if (!r)
        return {};
    return QStringLiteral("Are you sure you want to remove the booking for %1 (%2)?")
        .arg(r->customerName, quenmora::reservations::guestsText(r->partySize));
}

// Removes the booking through deleteReservation, although the banner says cancelled. Setting the
// status "Cancelled" is a different action and goes through changeStatus.
QCoro::Task<bool> RestaurantReservationsScreen::runCancel(QString id)
{
    const bool ok = co_await m_floor.deleteReservation(id);
    if (ok)
        RestaurantSnackbar::info(QStringLiteral("Reservation cancelled"));
    co_return ok;
}

// Asks for the delete right, not the update right that status and table changes need.
void RestaurantReservationsScreen::cancelBooking(const QString &id)
{
    if (!m_rights.enforce(deletePermission))
        return;
    DomainBase::startDetached(runCancel(id), "deleteReservation");
}

// A snapshot of the booking and the floor's tables at the time of the call, or an empty map for an
// unknown id. It does not update itself; tablesChanged tells the view to ask again.
QVariantMap RestaurantReservationsScreen::assignSheet(const QString &id) const
{
    const RestaurantReservation *r = find(id);
    if (!r)
        return {};
    // A ready-made time text on the booking wins; the clock text is worked out from dateTime only
    // if there is none.
    const QString time = r->formattedTime ? *r->formattedTime
                                          : quenmora::dates::text(r->dateTime, quenmora::dates::Style::clock);
    QVariantList tiles;
    // Each floor table gets a tile, whatever its seats against the party size; the seat text
    // leaves that choice to the user.
    for (const RestaurantTable &t : m_floor.tables().items())
        tiles.append(QVariantMap{{QStringLiteral("tableCode"), t.tableCode},
                                 {QStringLiteral("seatsText"), quenmora::counts::counted(t.seatingCapacity, QStringLiteral("seat"), QStringLiteral("seats"))},
                                 {QStringLiteral("chosen"), r->tableCode && *r->tableCode == t.tableCode}});
    return {{QStringLiteral("id"), r->id},
            {QStringLiteral("customerName"), r->customerName},
            {QStringLiteral("title"), r->tableCode ? QStringLiteral("Change Assigned Table") : QStringLiteral("Assign Dining Table")},
            {QStringLiteral("subtitle"), QStringLiteral("%1 (%2) · %3").arg(r->customerName, quenmora::reservations::guestsText(r->partySize), time)},
            {QStringLiteral("canUnassign"), bool(r->tableCode)},
            {QStringLiteral("tiles"), tiles}};
}

// Serves both actions: a table code assigns, no value unassigns, and the banner differs
// accordingly.
QCoro::Task<bool> RestaurantReservationsScreen::runAssign(QString id, std::optional<QString> tableCode)
{
    const RestaurantReservation *r = find(id);
    // The name is copied before the wait, since the list may change during it and leave r pointing
    // at nothing valid. A booking not found gives an empty name, but the request is still sent.
    const QString name = r ? r->customerName : QString();
    const bool ok = co_await m_floor.assignReservationTable(id, tableCode);
    if (ok && tableCode)
        RestaurantSnackbar::success(QStringLiteral("Table %1 assigned to %2").arg(*tableCode, name));
    else if (ok)
        RestaurantSnackbar::info(QStringLiteral("Table unassigned from reservation"));
    co_return ok;
}

void RestaurantReservationsScreen::assignTable(const QString &id, const QString &tableCode)
{
    if (!m_rights.enforce(updatePermission))
        return;
    // The code is passed on as a set value, even when empty; only unassignTable passes none.
    DomainBase::startDetached(runAssign(id, tableCode), "assignReservationTable");
}

void RestaurantReservationsScreen::unassignTable(const QString &id)
{
    if (!m_rights.enforce(updatePermission))
        return;
    DomainBase::startDetached(runAssign(id, std::nullopt), "assignReservationTable");
}
