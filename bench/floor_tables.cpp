// The tables screen at 5,000 tables with 500 reservations and 2,000 tickets: a filter change
// (sections rebuilt), the cells of a screenful of rows, and a new table list arriving. The
// reservations screen at 5,000 bookings: a search keystroke and a screenful of cards.
#include "ScreenBenchMain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/reservations/RestaurantReservationsScreen.h"
#include "restaurant/views/tables/RestaurantTablesScreen.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Also the number of bookings that fillBookings() makes for the reservations screen.
constexpr int kTables = 5000;

// Called anew at each use, so the benchmarks depend on create() returning the same controller
// every time: fill() writes through one call and the screen reads through another. The result is
// dereferenced at once and must not be null.
RestaurantController &controller() { return *RestaurantController::create(nullptr, nullptr); }

QList<RestaurantTable> tables()
{
    QList<RestaurantTable> out;
    out.reserve(kTables);
    for (int i = 0; i < kTables; ++i) {
        RestaurantTable t;
        t.id = QString::number(i + 1);
        t.tableCode = QStringLiteral("T%1").arg(i + 1);
        t.areaName = QStringLiteral("Area %1").arg(i % 25);
        t.seatingCapacity = 2 + i % 8;
        // The status repeats every 4 tables and the area every 25. The two share no factor, so
        // each of the 25 areas has 200 tables, 50 of each status, and a status filter finds tables
        // in every section.
        t.status = TableStatus(i % 4);
        t.activeOrderTotal = 100.0 * (i % 30);
        out.append(std::move(t));
    }
    return out;
}

// The controller is shared by the benchmarks, and the library may run one function several times
// to settle its iteration count. The lists are therefore replaced, not added to, and each run
// starts from the same data. The tables go in last, when the bookings and tickets that refer to
// them by code are already there.
void fill()
{
    RestaurantController &c = controller();
    QList<RestaurantReservation> bookings;
    for (int i = 0; i < 500; ++i) {
        RestaurantReservation r;
        // Codes T1, T11, T21 up to T4991, all of them among the tables made above. Every third
        // booking is cancelled, 167 of the 500.
        r.tableCode = QStringLiteral("T%1").arg(i * 10 + 1);
        r.reservationStatus = i % 3 ? QStringLiteral("Confirmed") : QStringLiteral("Cancelled");
        bookings.append(std::move(r));
    }
    c.floor().reservations().replace(bookings);
    QList<RestaurantKOT> kots;
    for (int i = 0; i < 2000; ++i) {
        RestaurantKOT k;
        // Odd codes from T1 to T3999. The booked codes are odd too, so the 400 of them up to T3991
        // have both a booking and a ticket.
        k.tableCode = QStringLiteral("T%1").arg(i * 2 + 1);
        k.status = KotStatus(i % 5);
        kots.append(std::move(k));
    }
    c.kitchen().kots().replace(kots);
    c.floor().tables().replace(tables());
}

void BM_Tables_FilterChange(benchmark::State &state)
{
    fill();
    RestaurantTablesScreen screen(controller());
    screen.setAvailableWidth(1440);
    // Four different values taken in turn, so each pass changes the filter, also when the cycle
    // wraps round.
    const QStringList filters{QStringLiteral("available"), QStringLiteral("running"), QStringLiteral("reserved"),
                              QString()};
    qsizetype k = 0;
    for (auto _ : state) {
        screen.setAvailabilityFilter(filters.at(k++ % filters.size()));
        benchmark::DoNotOptimize(screen.rowCount());
    }
}
BENCHMARK(BM_Tables_FilterChange)->Unit(benchmark::kMicrosecond);

// The rows a 900-high window shows: about six rows of four cards.
void BM_Tables_ScreenfulOfCells(benchmark::State &state)
{
    fill();
    RestaurantTablesScreen screen(controller());
    screen.setAvailableWidth(1440);
    int first = 0;
    for (auto _ : state) {
        // Each pass reads the next eight rows, so the loop moves through the whole list and does
        // not stay on the same cells. The modulo wraps at the end: with 10 rows and first at 8, it
        // reads rows 8, 9 and 0 to 5, and the next pass starts at 6. It needs at least one row.
        for (int r = first; r < first + 8; ++r)
            benchmark::DoNotOptimize(screen.data(screen.index(r % screen.rowCount()), RestaurantTablesScreen::CellsRole));
        first = (first + 8) % screen.rowCount();
    }
}
BENCHMARK(BM_Tables_ScreenfulOfCells)->Unit(benchmark::kMicrosecond);

void BM_Tables_NewList(benchmark::State &state)
{
    fill();
    RestaurantTablesScreen screen(controller());
    // Made before the loop, so the time does not include building the 5,000 records.
    const QList<RestaurantTable> list = tables();
    for (auto _ : state) {
        controller().floor().tables().replace(list);
        benchmark::DoNotOptimize(screen.rowCount());
    }
}
BENCHMARK(BM_Tables_NewList)->Unit(benchmark::kMicrosecond);

// Replaces only the reservations; tables and tickets left by an earlier benchmark stay in the
// shared controller.
void fillBookings()
{
    const QStringList statuses{QStringLiteral("Confirmed"), QStringLiteral("Pending"), QStringLiteral("Checked_In"),
                               QStringLiteral("Cancelled"), QStringLiteral("No_Show")};
    // The bookings are placed around the current time, so the share of past and coming ones does
    // not depend on the date of the run.
    const QDateTime base = QDateTime::currentDateTime();
    QList<RestaurantReservation> bookings;
    bookings.reserve(kTables);
    for (int i = 0; i < kTables; ++i) {
        RestaurantReservation r;
        r.id = QString::number(i + 1);
        r.customerName = QStringLiteral("Guest %1").arg(i);
        // The number added always has eight digits, so every phone has ten: 9810000000 to
        // 9810004999.
        r.customerPhone = QStringLiteral("98%1").arg(10000000 + i);
        // Hourly slots from 48 hours ago (i % 240 = 0) to 191 hours ahead (239), ten days in all,
        // with 20 or 21 bookings in each slot.
        r.dateTime = base.addSecs(3600LL * (i % 240) - 3600LL * 48);
        r.tableCode = QStringLiteral("T%1").arg(i % 300 + 1);
        r.reservationStatus = statuses.at(i % statuses.size());
        bookings.append(std::move(r));
    }
    controller().floor().reservations().replace(bookings);
}

void BM_Reservations_SearchKeystroke(benchmark::State &state)
{
    fillBookings();
    RestaurantReservationsScreen screen(controller());
    // The bookings span ten days, so the date filter is set once, ahead of the loop, and only the
    // search text changes while timing.
    screen.setDateFilter(QStringLiteral("all"));
    // A search being typed and then cleared. "Guest 4" begins 1,111 of the 5,000 names: 4, 40 to
    // 49, 400 to 499 and 4000 to 4999.
    const QStringList typed{QStringLiteral("g"), QStringLiteral("gu"), QStringLiteral("guest 4"), QString()};
    qsizetype k = 0;
    for (auto _ : state) {
        screen.setSearchText(typed.at(k++ % typed.size()));
        benchmark::DoNotOptimize(screen.rowCount());
    }
}
BENCHMARK(BM_Reservations_SearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_Reservations_ScreenfulOfCards(benchmark::State &state)
{
    fillBookings();
    RestaurantReservationsScreen screen(controller());
    screen.setDateFilter(QStringLiteral("all"));
    int first = 0;
    for (auto _ : state) {
        // Moves on by twelve cards a pass and wraps as the tables do: with 5,000 rows, a pass from
        // 4992 reads up to 4999 and then 0 to 3, and the next starts at 4.
        for (int r = first; r < first + 12; ++r)
            benchmark::DoNotOptimize(
                screen.data(screen.index(r % screen.rowCount()), RestaurantReservationsScreen::CardRole));
        first = (first + 12) % screen.rowCount();
    }
}
BENCHMARK(BM_Reservations_ScreenfulOfCards)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return runScreenBenchmarks(argc, argv); }
