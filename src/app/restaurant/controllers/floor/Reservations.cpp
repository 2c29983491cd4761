// Reservations: the bookings with their summary counts, adding, status changes, table
// assignment and deletion, each shown at once and undone when the server refuses.
#include "restaurant/controllers/floor/FloorDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::parseIntegerText;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

// A booking change: "status" true; the screen confirms a success; a refusal shows the server's
// message, else the fixed text (also for an exception), once the change is undone.
Operation bookingChange(const char *name, const char *failureText)
{
    const QString failure = QString::fromUtf8(failureText);
    return Operation{.name = name,
                     .successBanner = SuccessBanner::none,
                     .failureText = failure,
                     .exceptionBanner = failure,
                     .logException = true};
}

// After an accepted change: a table load, started without waiting.
FloorDomain::OnAccepted reloadTables(FloorDomain *c)
{
    return [c](const Json &) -> QCoro::Task<> {
        c->startDetached(c->fetchTablesApi(), "fetchTablesApi");
        co_return;
    };
}

// After an accepted status change or deletion: the tables, and the bookings with their summary
// counts (so the figures follow the change), started without waiting.
FloorDomain::OnAccepted reloadTablesAndBookings(FloorDomain *c)
{
    return [c](const Json &) -> QCoro::Task<> {
        c->startDetached(c->fetchTablesApi(), "fetchTablesApi");
        c->startDetached(c->fetchReservationsApi(), "fetchReservationsApi");
        co_return;
    };
}

// The server's bookings, as the screen reads them.
ListRead allBookings()
{
    return listOf([](RestaurantApiService &api) { return api.getReservationsApi(); }, {"reservations", "data"});
}

// A booking status as a word to compare: "Checked_In", "checked in", "Seated" and "Arrived" are one.
QString statusKey(QString status)
{
    status = status.trimmed().toLower().replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (status == u"seated" || status == u"arrived")
        return QStringLiteral("checked_in");
    if (status == u"canceled")
        return QStringLiteral("cancelled");
    if (status == u"noshow")
        return QStringLiteral("no_show");
    return status;
}

bool holdsStatus(const Json &record, const QString &status)
{
    const Json *held = present(record, "reservation_status");
    return held && held->is_string() && statusKey(QString::fromStdString(held->get<std::string>())) == statusKey(status);
}

// Whether a booking read back is the one a create sent: the guest, the party, the slot, the table,
// the requests, the status, and the date and time it is for.
Match carriesBooking(const Json &body)
{
    const Match fields = carriesAll(body, {"customer_name", "customer_phone", "customer_email", "party_size", "slot_type",
                                           "table_id", "special_requests"});
    const QString date = present(body, "date") ? textForm(body["date"]) : QString();
    const QString time = present(body, "time") ? textForm(body["time"]).left(5) : QString();
    const QString status = present(body, "reservation_status") ? textForm(body["reservation_status"]) : QString();
    return [fields, date, time, status](const Json &record) {
        const Json *when = present(record, "reservation_date_time");
        const QString held = when && when->is_string() ? QString::fromStdString(when->get<std::string>()) : QString();
        return fields(record) && held.startsWith(date) && held.mid(11, 5) == time
               && (status.isEmpty() || holdsStatus(record, status));
    };
}

QString bookingSubject(const QString &guest)
{
    return guest.trimmed().isEmpty() ? QStringLiteral("The reservation") : QStringLiteral("Reservation for ") + guest.trimmed();
}

// The guest of a listed booking; empty when it is not listed.
QString guestOf(const RecordList<RestaurantReservation> &bookings, const QString &id)
{
    const qsizetype i = bookings.indexWhere([&](const RestaurantReservation &r) { return r.id == id; });
    return i >= 0 ? bookings.at(i).customerName : QString();
}

constexpr const char *summaryKeys[] = {"total", "confirmed", "checked_in", "cancelled", "pending", "completed", "no_show"};

}  // namespace

QCoro::Task<> FloorDomain::fetchReservationsApi()
{
    const Load load{.name = "fetchReservationsApi", .busy = [this](bool on) { setIsReservationsLoading(on); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return reservationsLoad(); },
                                .set = [this](const ListLoad &l) { setReservationsLoad(l); },
                                .failureText = QStringLiteral("Failed to load reservations")};
    const Request request = [](RestaurantApiService &api) { return api.getReservationsApi(); };
    const Take take = [this](const Json &reply) {
            // A "reservations" list, even an empty one, wins over "data".
            QList<RestaurantReservation> list =
                recordsUnder<RestaurantReservation>(reply, {"reservations", "data"}).value_or(QList<RestaurantReservation>{});

            if (const Json *summary = present(reply, "summary"); summary && summary->is_object()) {
                Json counts = Json::object();
                for (const char *key : summaryKeys) {
                    const Json *v = present(*summary, key);
                    counts[key] = v ? parseIntegerText(textForm(*v)).value_or(0) : 0;
                }
                setReservationCounts(std::move(counts));
            }

            // A load that brings no list keeps the bookings held and says why.
            if (!list.isEmpty() || passes(reply, SuccessTest::status)) {
                m_reservations.replace(std::move(list));
                return true;
            }
            return false;
    };
    co_await runListLoad(load, record, request, take);
}

QCoro::Task<bool> FloorDomain::addReservation(RestaurantReservation reservation)
{
    // One booking at a time, claimed before it shows.
    const WriteHold hold = WriteGate::claim(u"addReservation", {});
    if (!hold)
        co_return false;
    m_reservations.prepend(reservation);
    Operation op = bookingChange("addReservation", "Failed to add reservation");
    op.claimed = true;
    // A booking the server did not take goes again.
    op.undo = [this, reservation] {
        const qsizetype i = m_reservations.indexWhere([&](const RestaurantReservation &r) { return r == reservation; });
        if (i >= 0)
            m_reservations.removeAt(i);
    };
    const Json body = reservation.toJson();
    op.subject = bookingSubject(reservation.customerName);
    op.readBack = created(allBookings(), loadedIds(m_reservations, m_reservationsLoad), carriesBooking(body));
    Request request = [body](RestaurantApiService &api) { return api.createReservationApi(body); };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        startDetached(fetchReservationsApi(), "fetchReservationsApi");
        startDetached(fetchTablesApi(), "fetchTablesApi");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> FloorDomain::updateReservationStatus(QString reservationId, QString status)
{
    const WriteHold hold = WriteGate::claim(u"updateReservationStatus", reservationId);
    if (!hold)
        co_return false;
    auto byId = [reservationId](const RestaurantReservation &r) { return r.id == reservationId; };
    Operation op = bookingChange("updateReservationStatus", "Failed to update reservation");
    op.claimed = true;
    if (const qsizetype i = m_reservations.indexWhere(byId); i >= 0) {
        RestaurantReservation changed = m_reservations.at(i);
        const QString previous = changed.reservationStatus;
        changed.reservationStatus = status;
        m_reservations.update(i, changed);
        op.undo = [this, byId, previous] {
            const qsizetype j = m_reservations.indexWhere(byId);
            if (j < 0)
                return;
            RestaurantReservation restored = m_reservations.at(j);
            restored.reservationStatus = previous;
            m_reservations.update(j, restored);
        };
    }
    op.subject = bookingSubject(guestOf(m_reservations, reservationId));
    op.readBack = changed(recordIn(allBookings(), reservationId),
                          [status](const Json &record) { return holdsStatus(record, status); }, ReadBack::Kind::action);
    Json body = Json::object();
    body["reservation_status"] = toUtf8(status);
    Request request = [reservationId, body](RestaurantApiService &api) {
        return api.updateReservationApi(reservationId, body);
    };
    co_return co_await runOperation(op, std::move(request), reloadTablesAndBookings(this));
}

QCoro::Task<bool> FloorDomain::assignReservationTable(QString reservationId, std::optional<QString> tableRef)
{
    // The table reference as a code and an id: a floor table gives its text id, a POS table its
    // integer id; otherwise the reference is the code and, when it is a number, the id.
    std::optional<QString> code;
    std::optional<Json> tableId;
    if (tableRef) {
        const QString key = tableRef->trimmed().toLower();
        const qsizetype t = m_tables.indexWhere(
            [&](const RestaurantTable &table) { return table.tableCode.toLower() == key || table.id == key; });
        const RecordList<PosTable> *posTables = _posTables();
        const qsizetype p = t >= 0 || !posTables ? -1 : posTables->indexWhere([&](const PosTable &table) {
            return table.tableCode.toLower() == key || QString::number(table.id) == key;
        });
        if (t >= 0) {
            code = m_tables.at(t).tableCode;
            tableId = Json(toUtf8(m_tables.at(t).id));
        } else if (p >= 0) {
            code = posTables->at(p).tableCode;
            tableId = Json(posTables->at(p).id);
        } else {
            code = *tableRef;
            if (const auto number = parseIntegerText(*tableRef))
                tableId = Json(*number);
        }
    }

    const WriteHold hold = WriteGate::claim(u"assignReservationTable", reservationId);
    if (!hold)
        co_return false;
    auto byId = [reservationId](const RestaurantReservation &r) { return r.id == reservationId; };
    Operation op = bookingChange("assignReservationTable", "Failed to assign table");
    op.claimed = true;
    if (const qsizetype i = m_reservations.indexWhere(byId); i >= 0) {
        RestaurantReservation changed = m_reservations.at(i);
        const std::optional<QString> previousCode = changed.tableCode;
        const std::optional<Json> previousId = changed.tableId;
        changed.tableCode = code;
        changed.tableId = tableId;
        m_reservations.update(i, changed);
        op.undo = [this, byId, previousCode, previousId] {
            const qsizetype j = m_reservations.indexWhere(byId);
            if (j < 0)
                return;
            RestaurantReservation restored = m_reservations.at(j);
            restored.tableCode = previousCode;
            restored.tableId = previousId;
            m_reservations.update(j, restored);
        };
    }
    Json body = Json::object();
    body["table_id"] = tableId.value_or(Json());
    op.subject = bookingSubject(guestOf(m_reservations, reservationId));
    op.readBack = changed(recordIn(allBookings(), reservationId), carriesAll(body, {"table_id"}), ReadBack::Kind::action);
    Request request = [reservationId, body](RestaurantApiService &api) {
        return api.updateReservationApi(reservationId, body);
    };
    co_return co_await runOperation(op, std::move(request), reloadTables(this));
}

QCoro::Task<bool> FloorDomain::deleteReservation(QString reservationId)
{
    const WriteHold hold = WriteGate::claim(u"deleteReservation", reservationId);
    if (!hold)
        co_return false;
    auto byId = [reservationId](const RestaurantReservation &r) { return r.id == reservationId; };
    Operation op = bookingChange("deleteReservation", "Failed to cancel reservation");
    op.claimed = true;
    op.subject = bookingSubject(guestOf(m_reservations, reservationId));
    op.readBack = removed(recordIn(allBookings(), reservationId));
    if (const qsizetype i = m_reservations.indexWhere(byId); i >= 0) {
        const RestaurantReservation removed = m_reservations.at(i);
        m_reservations.edit([&](QList<RestaurantReservation> &list) { list.removeIf(byId); });
        op.undo = [this, removed] { m_reservations.append(removed); };
    }
    Request request = [reservationId](RestaurantApiService &api) { return api.deleteReservationApi(reservationId); };
    co_return co_await runOperation(op, std::move(request), reloadTablesAndBookings(this));
}
