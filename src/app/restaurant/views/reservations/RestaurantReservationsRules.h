#pragma once
// The rules of the reservations screen and its booking and table sheets: status matching,
// labels and colours, the date filters, the visible list, the figures and chip counts, the
// card texts, the booking's date and time and its table id.
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

struct RestaurantReservation;
struct RestaurantTable;
class PosTable;

namespace quenmora::reservations {

// Whether a status belongs to a filter key ("all", "Confirmed", "Checked_In", "Pending",
// "Cancelled", "No_Show"), accepting the server's other forms ("Seated", "canceled", "noshow",
// any case, blanks or hyphens for the underscore).
bool matchesStatus(const QString &status, const QString &key);
// Badge colour and label, by exact comparison.
QString statusColor(const QString &status);
QString statusLabel(const QString &status);

// Date filter keys in the picker's order and their labels.
const QStringList &dateFilterKeys();
QString dateFilterLabel(const QString &key);
bool passesDate(const QString &key, const QDate &day, const QDate &today);

struct Filters {
    QString status = QStringLiteral("all");
    QString date = QStringLiteral("all");
    QString query;  // trimmed and lower-cased
};
// What the filters and the order read of a booking, worked out once per list (not per
// keystroke): its local day, its instant (none when its time is invalid) and its searched texts
// lower-cased.
struct BookingKeys {
    QDate day;
    std::optional<qint64> instant;
    QString name, phone, email, table, requests;
};
QList<BookingKeys> bookingKeys(const QList<RestaurantReservation> &list);
// Positions of the records that pass, earliest first (keys: bookingKeys of the list).
QList<int> visibleRows(const QList<RestaurantReservation> &list, const QList<BookingKeys> &keys, const Filters &filters,
                       const QDateTime &now);
QList<int> visibleRows(const QList<RestaurantReservation> &list, const Filters &filters, const QDateTime &now);

// The five figures: total, confirmed, checked in, pending, cancelled (with no-shows); a
// positive server summary value wins over the local count.
std::array<int, 5> summaryFigures(const QList<RestaurantReservation> &list, const QVariantMap &summary);
// The six chip counts: all, confirmed, checked in, pending, cancelled, no show.
std::array<int, 6> chipCounts(const QList<RestaurantReservation> &list);

// Card texts.
QString guestsText(qint64 partySize);
QString dateLine(const RestaurantReservation &r);
// 3 columns from 1150, 2 from 720, else 1.
int columns(double width);

// Booking: "07:30 PM" read as 19:30.
QTime slotTime(const QString &slot);
QDateTime bookingDateTime(const QDate &day, const QString &slot);
// The chosen code's table id: a floor table's text id, else a POS table's number, else none.
std::optional<QString> floorTableId(const QString &code, const QList<RestaurantTable> &tables);
std::optional<qint64> posTableId(const QString &code, const QList<PosTable> &posTables);

}  // namespace quenmora::reservations
