/*
 * Holds the rules of the reservations screen as functions without state of their own: which
 * bookings a filter shows, how they are counted and labelled, and how a slot or table code becomes
 * a time or an id. For the list, bookingKeys() prepares the searchable texts and times once, and
 * visibleRows() filters and sorts with them, returning indexes into the original list.
 * matchesStatus() decides status matches for both the filter and the counts, so a chip's number
 * follows the same rule as the rows behind it.
 */
#include "restaurant/views/reservations/RestaurantReservationsRules.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/DateText.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtCore/QLocale>
#include <QtCore/QVariantMap>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::reservations {

namespace {

// Brings spellings together: "Checked In", "checked-in" and "Checked_In" all become "checked_in".
QString normalised(const QString &text)
{
    QString s = text.toLower();
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    return s;
}

}  // namespace

// The key "all" is tested before folding, so it counts only in lower case. Some keys take in a
// second spelling or status: a "Seated" booking matches the key "Checked_In", although the key
// "Seated" does not match a "Checked_In" booking.
bool matchesStatus(const QString &status, const QString &key)
{
    if (key == u"all")
        return true;
    const QString s = normalised(status);
    const QString k = normalised(key);
    if (k == u"checked_in")
        return s == u"checked_in" || s == u"seated";
    if (k == u"cancelled" || k == u"canceled")
        return s == u"cancelled" || s == u"canceled";
    if (k == u"no_show")
        return s == u"no_show" || s == u"noshow";
    return s == k;
}

QString statusColor(const QString &status)
{
    if (status == u"Confirmed")
        return theme::emerald500.name();
    if (status == u"Checked_In" || status == u"Seated")
        return theme::blue500.name();
    if (status == u"Pending")
        return theme::amber500.name();
    if (status == u"Cancelled")
        return theme::red500.name();
    // Any other status ends here, "No_Show" among them.
    return theme::textSecondary.name();
}

QString statusLabel(const QString &status)
{
    if (status == u"Checked_In" || status == u"Seated")
        return QStringLiteral("Checked In");
    if (status == u"No_Show")
        return QStringLiteral("No Show");
    return status;
}

// The order is tied to the labels in dateFilterLabel(), which are found by index; a key added here
// needs its label at the same place there.
const QStringList &dateFilterKeys()
{
    static const QStringList keys{QStringLiteral("all"),         QStringLiteral("today"),    QStringLiteral("tomorrow"),
                                  QStringLiteral("currentWeek"), QStringLiteral("nextWeek"), QStringLiteral("last7Days"),
                                  QStringLiteral("currentMonth")};
    return keys;
}

QString dateFilterLabel(const QString &key)
{
    static const QStringList labels{
        QStringLiteral("🌐 All Bookings"),  QStringLiteral("📅 Today"),     QStringLiteral("🌅 Tomorrow"),
        QStringLiteral("🗓️ Current Week"), QStringLiteral("➡️ Next Week"), QStringLiteral("⏱️ Last 7 Days"),
        QStringLiteral("📆 Current Month")};
    const qsizetype i = dateFilterKeys().indexOf(key);
    return i < 0 ? QString() : labels.at(i);
}

// Both dates are expected as local days. A key not handled here, "all" included, lets every day
// through, and that is the one way an invalid day can pass.
bool passesDate(const QString &key, const QDate &day, const QDate &today)
{
    if (key == u"today")
        return day == today;
    if (key == u"tomorrow")
        return day == today.addDays(1);
    if (key == u"currentWeek" || key == u"nextWeek") {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On a Wednesday (3) the current week
        // starts 2 days back and the next one 5 days ahead; on a Sunday (7) it is 6 back and 1
        // ahead.
        const QDate monday = key == u"currentWeek" ? today.addDays(1 - today.dayOfWeek()) : today.addDays(8 - today.dayOfWeek());
        return day >= monday && day <= monday.addDays(6);
    }
    if (key == u"last7Days")
        return day >= today.addDays(-7) && day <= today.addDays(1);
    if (key == u"currentMonth")
        return day.year() == today.year() && day.month() == today.month();
    return true;
}

// Does the lower-casing and time conversion up front, so the keys can be reused while only the
// filters change. Entry i belongs to booking i, so keys have to be built again whenever the list
// changes or is reordered.
QList<BookingKeys> bookingKeys(const QList<RestaurantReservation> &list)
{
    QList<BookingKeys> keys;
    keys.reserve(list.size());
    for (const RestaurantReservation &r : list) {
        BookingKeys k;
        k.day = r.dateTime.toLocalTime().date();
        if (r.dateTime.isValid())
            k.instant = r.dateTime.toMSecsSinceEpoch();
        k.name = r.customerName.toLower();
        k.phone = r.customerPhone;
        k.email = r.customerEmail ? r.customerEmail->toLower() : QString();
        k.table = r.tableCode ? r.tableCode->toLower() : QString();
        k.requests = r.specialRequests ? r.specialRequests->toLower() : QString();
        keys.append(std::move(k));
    }
    return keys;
}

// The query is compared as given against lower-cased texts, so the caller must pass it in lower
// case. Bookings with equal times keep their order in the list, because the sort is stable.
QList<int> visibleRows(const QList<RestaurantReservation> &list, const QList<BookingKeys> &keys, const Filters &filters,
                       const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    QList<int> rows;
    // Stops at the shorter of the two lists, so keys that lag behind the list can't be read past
    // their end.
    for (int i = 0; i < list.size() && i < keys.size(); ++i) {
        const RestaurantReservation &r = list.at(i);
        const BookingKeys &k = keys.at(i);
        if (!passesDate(filters.date, k.day, today))
            continue;
        if (!matchesStatus(r.reservationStatus, filters.status))
            continue;
        if (!filters.query.isEmpty()) {
            const QString &q = filters.query;
            // An absent text is empty, and the empty query is not asked: absent never matches.
            const bool found = k.name.contains(q) || k.phone.contains(q) || k.email.contains(q) || k.table.contains(q)
                               || k.requests.contains(q);
            if (!found)
                continue;
        }
        rows.append(i);
    }
    // As times compare: an invalid time first.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys.at(a).instant < keys.at(b).instant; });
    return rows;
}

// Builds the keys anew on each call; the overload above spares that when the caller keeps them.
QList<int> visibleRows(const QList<RestaurantReservation> &list, const Filters &filters, const QDateTime &now)
{
    return visibleRows(list, bookingKeys(list), filters, now);
}

// Returns total, confirmed, checked in, pending and cancelled, in that order. A server figure is
// used only when above 0; a missing one reads as 0 and gives way to the local count, so a server 0
// with 2 pending bookings in the list shows 2.
std::array<int, 5> summaryFigures(const QList<RestaurantReservation> &list, const QVariantMap &summary)
{
    const std::array<int, 6> local = chipCounts(list);
    // No-shows count as cancelled here: 3 cancelled and 1 no-show give 4.
    const int cancelled = local[4] + local[5];
    const std::array<std::pair<const char *, int>, 5> figures{
        {{"total", local[0]}, {"confirmed", local[1]}, {"checked_in", local[2]}, {"pending", local[3]}, {"cancelled", cancelled}}};
    std::array<int, 5> out{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int server = summary.value(QString::fromLatin1(figures[i].first)).toInt();
        out[i] = server > 0 ? server : figures[i].second;
    }
    return out;
}

// The slots follow the order of the keys, and summaryFigures() reads them by index. A "Seated"
// booking adds to slot 0 (all) and slot 2 (checked in); one with an unlisted status adds to slot 0
// alone.
std::array<int, 6> chipCounts(const QList<RestaurantReservation> &list)
{
    std::array<int, 6> out{};
    const char *keys[] = {"all", "Confirmed", "Checked_In", "Pending", "Cancelled", "No_Show"};
    for (const RestaurantReservation &r : list)
        for (std::size_t i = 0; i < out.size(); ++i)
            if (matchesStatus(r.reservationStatus, QString::fromLatin1(keys[i])))
                ++out[i];
    return out;
}

QString guestsText(qint64 partySize) { return quenmora::counts::counted(partySize, QStringLiteral("Guest"), QStringLiteral("Guests")); }

QString dateLine(const RestaurantReservation &r)
{
    // The ready-made texts are used only as a pair; if either is absent, the line is formatted
    // from dateTime.
    if (r.formattedDate && r.formattedTime)
        return *r.formattedDate + QStringLiteral(", ") + *r.formattedTime;
    return quenmora::dates::text(r.dateTime, quenmora::dates::Style::dayTime);
}

int columns(double width)
{
    if (width >= 1150)
        return 3;
    return width >= 720 ? 2 : 1;
}

QTime slotTime(const QString &slot)
{
    // The C locale keeps AM and PM readable whatever the system language: "07:30 PM" gives 19:30.
    // Text that doesn't fit the pattern gives an invalid time.
    return QLocale::c().toTime(slot.trimmed(), QStringLiteral("hh:mm AP"));
}

QDateTime bookingDateTime(const QDate &day, const QString &slot)
{
    // With a valid day and an unreadable slot, Qt puts the time at midnight.
    return QDateTime(day, slotTime(slot), Qt::LocalTime);
}

// Ignores case and returns the first match, or nothing when no table has the code.
std::optional<QString> floorTableId(const QString &code, const QList<RestaurantTable> &tables)
{
    const QString key = code.toLower();
    for (const RestaurantTable &t : tables)
        if (t.tableCode.toLower() == key)
            return t.id;
    return std::nullopt;
}

// The same lookup among the POS tables, whose ids are numbers; record() in the booking form turns
// to it when floorTableId() finds nothing.
std::optional<qint64> posTableId(const QString &code, const QList<PosTable> &posTables)
{
    const QString key = code.toLower();
    for (const PosTable &t : posTables)
        if (t.tableCode.toLower() == key)
            return t.id;
    return std::nullopt;
}

}  // namespace quenmora::reservations
