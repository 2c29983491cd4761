/*
 * Lists the tables of one area as tiles and holds the form that adds a table to it. The rows are
 * positions in the floor's table list, not copies, so rebuild() must run whenever that list or the
 * area changes; openFor() and the list's changed signal see to it. A tapped tile goes through
 * handOff(), which gives the table to the cart and switches the tab. The add form runs from
 * openAddTable() through saveTable() to runSaveTable(), which emits added(ok) after the request.
 */
#include "restaurant/views/areas/RestaurantAreaTablesSheet.h"
#include "restaurant/core/CountText.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/areas/RestaurantAreasRules.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"

#include <QtCore/QPointer>

using namespace quenmora::areas;

RestaurantAreaTablesSheet::RestaurantAreaTablesSheet(QObject *parent)
    : RestaurantAreaTablesSheet(quenmora::views::appDomains(), parent)
{
}

RestaurantAreaTablesSheet::RestaurantAreaTablesSheet(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_session(domains.session), m_cart(domains.cart), m_floor(domains.floor), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); })
{
    // The sheet is the receiver, so the connection ends with it.
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &RestaurantAreaTablesSheet::rebuild);
}

int RestaurantAreaTablesSheet::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantAreaTablesSheet::roleNames() const { return {{TileRole, "tile"}}; }

QVariant RestaurantAreaTablesSheet::data(const QModelIndex &index, int role) const
{
    // The second bound guards a stored position that the floor's list has outgrown downwards
    // before rebuild() ran: position 7 with only 7 tables left gives an empty value.
    if (role != TileRole || !index.isValid() || index.row() >= m_rows.size()
        || m_rows.at(index.row()) >= m_floor.tables().size())
        return {};
    const RestaurantTable &t = m_floor.tables().at(m_rows.at(index.row()));
    // A billed table still counts as running and offers to open its order, not to seat guests.
    const bool running = t.status == TableStatus::occupied || t.status == TableStatus::billed;
    // Decided apart from the status: the order's text, status and bill are filled only when this
    // holds, and are empty strings otherwise.
    const bool open = hasOpenOrder(t);
    return QVariantMap{
        {QStringLiteral("tableId"), t.id},
        {QStringLiteral("tableCode"), t.tableCode},
        {QStringLiteral("seatsText"), quenmora::counts::counted(t.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats"))},
        {QStringLiteral("statusLabel"), quenmora::tables::statusLabel(t.status)},
        {QStringLiteral("statusColor"), tileColor(t.status)},
        {QStringLiteral("running"), running},
        {QStringLiteral("available"), t.status == TableStatus::available},
        {QStringLiteral("hasOrder"), open},
        {QStringLiteral("orderText"), open ? orderText(t) : QString()},
        {QStringLiteral("orderStatus"), open ? t.activeOrderStatus.value_or(QString()).toUpper() : QString()},
        {QStringLiteral("billText"), open ? quenmora::money::plainRupees(t.activeOrderTotal, 0) : QString()},
        {QStringLiteral("qrCodeUrl"), t.qrCodeUrl.value_or(QString())},
        {QStringLiteral("qrTitle"), QStringLiteral("Table %1 QR Code").arg(t.tableCode)},
        {QStringLiteral("qrLine"), QStringLiteral("Scan to order from Table %1").arg(t.tableCode)},
        {QStringLiteral("actionLabel"), running ? QStringLiteral("Open Order (POS)") : QStringLiteral("Seat & Take Order")}};
}

QString RestaurantAreaTablesSheet::tablesText() const { return quenmora::counts::counted(m_rows.size(), QStringLiteral("Table"), QStringLiteral("Tables")); }

// Carries its own separator, so that it can follow tablesText() directly: 3 free tables give " • 3
// Available", none gives an empty text. Counted anew at each call.
QString RestaurantAreaTablesSheet::availableText() const
{
    const SheetCounts c = sheetCounts(m_floor.tables().items(), m_rows);
    return c.available > 0 ? QStringLiteral(" • %1 Available").arg(c.available) : QString();
}

QString RestaurantAreaTablesSheet::runningText() const
{
    const SheetCounts c = sheetCounts(m_floor.tables().items(), m_rows);
    return c.running > 0 ? QStringLiteral(" • %1 Running").arg(c.running) : QString();
}

QString RestaurantAreaTablesSheet::emptyText() const
{
    return QStringLiteral("No tables configured in \"%1\"").arg(m_areaName);
}

void RestaurantAreaTablesSheet::setCode(const QString &v)
{
    if (v == m_code)
        return;
    m_code = v;
    Q_EMIT formChanged();
}

// The id and name must be set first, because rebuild() picks the rows by them.
void RestaurantAreaTablesSheet::openFor(const QString &areaId, const QString &areaName)
{
    m_areaId = areaId;
    m_areaName = areaName;
    Q_EMIT areaChanged();
    rebuild();
}

int RestaurantAreaTablesSheet::columns(double width) { return sheetColumns(width); }

void RestaurantAreaTablesSheet::rebuild()
{
    // A stand-alone area with just the id and name, made for inArea() to compare against.
    RestaurantArea area;
    area.id = m_areaId;
    area.name = m_areaName;
    // Views drop what they hold of the old rows between begin and end, so m_rows may change only
    // there. If tables 0, 3 and 5 belong to the area, m_rows is {0, 3, 5} and row 1 shows table 3.
    beginResetModel();
    m_rows.clear();
    const QList<RestaurantTable> &tables = m_floor.tables().items();
    for (int i = 0; i < tables.size(); ++i) {
        if (inArea(tables.at(i), area))
            m_rows.append(i);
    }
    endResetModel();
    // Sent after the reset has ended, so that the count texts read the new rows.
    Q_EMIT rowsChanged();
}

// Everything happens inside the permission's callback. It holds the id, not a row, and looks the
// table up when it runs; a table no longer listed ends it without effect.
void RestaurantAreaTablesSheet::handOff(const QString &tableId)
{
    m_admin.enforcePermission(this, QStringLiteral("Show POS"), std::function<void()>([this, tableId] {
        const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
        if (i < 0)
            return;
        // A copy, so that the calls below do not depend on a reference into the floor's list.
        const RestaurantTable t = m_floor.tables().at(i);
        m_cart.setSelectedTable(t);
        // Only a free table starts as dine-in; for one with another status the cart's order type
        // is left as it is.
        if (t.status == TableStatus::available)
            m_cart.assignOrderType(OrderType::dineIn);
        // Last, so that the table and order type are already set when the tab changes.
        m_session.setSelectedTabIndex(1);
    }));
}

// Restarting the submission is what lets the form save again after an earlier table was added.
void RestaurantAreaTablesSheet::openAddTable()
{
    m_code.clear();
    m_seats = 4;
    m_codeError.clear();
    m_submission.restart();
    Q_EMIT formChanged();
}

void RestaurantAreaTablesSheet::addSeat()
{
    // The seat count on the form stays fixed while the table is being saved.
    if (saving())
        return;
    ++m_seats;
    Q_EMIT formChanged();
}

void RestaurantAreaTablesSheet::removeSeat()
{
    // A table keeps at least one seat: at 1 the call does nothing.
    if (saving() || m_seats <= 1)
        return;
    --m_seats;
    Q_EMIT formChanged();
}

// The checks come before begin(), so that a refused save does not use up the submission. Up to the
// wait it works on the members, after it first on copies.
QCoro::Task<bool> RestaurantAreaTablesSheet::runSaveTable()
{
    m_codeError = addTableCodeError(m_code);
    Q_EMIT formChanged();
    if (!m_codeError.isEmpty() || !serverAreasLoaded(m_floor))
        co_return false;
    // One table per opening of the form: not while it is sent, nor once it was added.
    if (!m_submission.begin())
        co_return false;
    // The sheet can be closed, or opened for another area, during the request. The guard and the
    // copies below are taken before the wait for that reason.
    QPointer<RestaurantAreaTablesSheet> self(this);
    const QString code = m_code.trimmed();
    const QString areaName = m_areaName;
    const quenmora::wire::Json area(quenmora::wire::toUtf8(m_areaId));
    const int seats = m_seats;
    Q_EMIT formChanged();
    const bool ok = co_await m_floor.createTableApi(area, seats, code);
    // Shown even when the sheet is gone, as the table was added all the same; it needs only the
    // copied code and area name.
    if (ok)
        RestaurantSnackbar::success(QStringLiteral("Table \"%1\" added to %2").arg(code, areaName));
    // Members and signals are used only while the sheet still exists. The submission ends first,
    // so that those who react to the signals find it settled.
    if (self) {
        m_submission.end(ok);
        Q_EMIT formChanged();
        Q_EMIT added(ok);
    }
    co_return ok;
}

// True means that the save was started; the result follows through added(ok) once the request has
// run. The code is checked here too, so that a bad one is refused at once and its error shown.
bool RestaurantAreaTablesSheet::saveTable()
{
    if (!m_rights.enforce(quenmora::tables::createPermission))
        return false;
    if (!addTableCodeError(m_code).isEmpty()) {
        m_codeError = addTableCodeError(m_code);
        Q_EMIT formChanged();
        return false;
    }
    DomainBase::startDetached(runSaveTable(), "createTableApi");
    return true;
}
