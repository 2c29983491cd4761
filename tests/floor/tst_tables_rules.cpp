// The tables screen's rules without a window: which tickets, orders and reservations belong to
// a table, the display states, the filters and sections, the columns and chairs, the running
// bill and the form checks.
#include "TestMain.h"
#include "RecordBuilders.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"

#include <QtTest/QTest>

using namespace quenmora::tables;
using quenmora::test::order;
using quenmora::test::table;
using quenmora::wire::Json;

namespace {

// Every ticket gets the same number, so the tests tell tickets apart by table code, status and
// lines, never by number.
RestaurantKOT kot(const QString &code, KotStatus status, QList<RestaurantKOTItem> items = {})
{
    RestaurantKOT k;
    k.kotNumber = QStringLiteral("KOT-1");
    k.tableCode = code;
    k.status = status;
    k.items = std::move(items);
    return k;
}

// The table can be named by id, by code, by both or by neither. The id is Json because it may be
// text or a number. No date is set, and such a booking still reserves a table in the cases below.
RestaurantReservation booking(std::optional<Json> tableId, std::optional<QString> code, const QString &status)
{
    RestaurantReservation r;
    r.tableId = std::move(tableId);
    r.tableCode = std::move(code);
    r.reservationStatus = status;
    return r;
}

// The area name is stored exactly as given, blanks and case included, which the section test
// depends on.
RestaurantTable inArea(const QString &id, const QString &code, const QString &area, TableStatus status)
{
    RestaurantTable t = table(id, code, status);
    t.areaName = area;
    return t;
}

}  // namespace

class TestTablesRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Codes are compared whole, after trimming and without regard to case. An empty or blank code
    // equals nothing, not even another empty one; otherwise a table without a code would claim
    // each ticket and order that has none.
    void codesMatchExactly_data()
    {
        QTest::addColumn<QString>("tableCode");
        QTest::addColumn<QString>("otherCode");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << "T1" << "T1" << true;
        QTest::newRow("other case") << "T1" << "t1" << true;
        QTest::newRow("blanks around") << " T1" << "T1 " << true;
        QTest::newRow("longer code") << "T1" << "T10" << false;
        QTest::newRow("shorter code") << "T10" << "T1" << false;
        QTest::newRow("empty table code") << "" << "T1" << false;
        QTest::newRow("both empty") << "" << "" << false;
        QTest::newRow("only blanks") << "  " << "  " << false;
    }
    void codesMatchExactly()
    {
        QFETCH(QString, tableCode);
        QFETCH(QString, otherCode);
        QFETCH(bool, same);
        QCOMPARE(sameTableCode(tableCode, otherCode), same);
    }

    // Only open tickets count, and only the table's own (T1 is not T10, t1 is T1).
    void openTicketCounts_data()
    {
        // New and preparing tickets count for T1, while its served and cancelled ones do not,
        // which leaves 2. The ready ticket of T10 counts as open too.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::newRow("T1") << "T1" << 2;
        QTest::newRow("t1") << "t1" << 2;
        QTest::newRow("T10") << "T10" << 1;
        // One ticket below has an empty code as well, yet it is not counted for a table without a
        // code.
        QTest::newRow("empty") << "" << 0;
    }
    void openTicketCounts()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        const QList<RestaurantKOT> kots{kot("T1", KotStatus::newKot), kot("t1", KotStatus::preparing),
                                        kot("T1", KotStatus::served), kot("T1", KotStatus::cancelled),
                                        kot("T10", KotStatus::ready), kot("", KotStatus::newKot)};
        QCOMPARE(openTicketCount(table("1", code), kots), count);
        // TableLookups answers the same question from a prepared lookup. Both must agree, so a
        // change to the matching or to the open statuses has to be made for both.
        QCOMPARE(TableLookups({}, kots).openTickets(table("1", code)), count);
    }

    void activeOrderIsTheFirstOpenOrderOfTheTable()
    {
        const auto at = [](const char *number, std::optional<QString> code, OrderStatus status) {
            return order(QString(), QString::fromLatin1(number), {.status = status, .table = code});
        };
        // For T1 the completed, cancelled and draft orders are passed over, and so is the order
        // without a table. ORD-6 is the first that remains: its code "t1 " matches after trimming,
        // and a served order is still open. ORD-7 would match too but comes later.
        const QList<RestaurantOrder> orders{at("ORD-1", QStringLiteral("T10"), OrderStatus::inKitchen),
                                            at("ORD-2", QStringLiteral("T1"), OrderStatus::completed),
                                            at("ORD-3", QStringLiteral("T1"), OrderStatus::cancelled),
                                            at("ORD-4", QStringLiteral("T1"), OrderStatus::draft),
                                            at("ORD-5", std::nullopt, OrderStatus::inKitchen),
                                            at("ORD-6", QStringLiteral("t1 "), OrderStatus::served),
                                            at("ORD-7", QStringLiteral("T1"), OrderStatus::ready)};
        // The result is a position in the list passed in, counted from 0, so ORD-6 gives 5. It
        // holds only for that same list.
        QCOMPARE(activeOrderIndex(table("1", "T1"), orders), 5);
        QCOMPARE(activeOrderIndex(table("2", "T10"), orders), 0);
        // ORD-5 has no table, but it does not belong to a table with an empty code. -1 means that
        // there is no open order.
        QCOMPARE(activeOrderIndex(table("3", ""), orders), -1);
        QCOMPARE(activeOrderIndex(table("4", "T2"), orders), -1);
    }

    void reservedRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("bookingStatus");
        QTest::addColumn<QString>("bookingCode");
        QTest::addColumn<QString>("bookingTableId");  // "" none, "#7" the number 7
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<QString>("label");
        const int available = int(TableStatus::available);
        // The table's own status is enough; no booking is needed.
        QTest::newRow("status reserved") << int(TableStatus::reserved) << "" << "" << "" << true << "Reserved";
        QTest::newRow("pending on code") << available << "Pending" << "t7" << "" << true << "Reserved";
        QTest::newRow("arrived") << available << "arrived" << "T7" << "" << true << "Reserved";
        // Once the guests have checked in, the booking no longer holds the table. "arrived" in the
        // row above still does.
        QTest::newRow("checked in") << available << "Checked_In" << "T7" << "" << false << "Available";
        QTest::newRow("cancelled") << available << "Cancelled" << "T7" << "" << false << "Available";
        QTest::newRow("by text id") << available << "Confirmed" << "" << "7" << true << "Reserved";
        // The id 7 matches the table's "7" whether it comes as text or as a number.
        QTest::newRow("by number id") << available << "Confirmed" << "" << "#7" << true << "Reserved";
        // Neither T70 nor 70 may match table T7 with id 7: ids are compared whole, as codes are.
        QTest::newRow("other table") << available << "Confirmed" << "T70" << "#70" << false << "Available";
        // The booking does count as reserving the table, but the occupied status wins when the
        // display state is chosen, so the label reads Running.
        QTest::newRow("running never reserved") << int(TableStatus::occupied) << "Confirmed" << "T7" << "" << true << "Running";
        QTest::newRow("billed") << int(TableStatus::billed) << "" << "" << "" << false << "Billed";
    }
    void reservedRule()
    {
        QFETCH(int, status);
        QFETCH(QString, bookingStatus);
        QFETCH(QString, bookingCode);
        QFETCH(QString, bookingTableId);
        QFETCH(bool, reserved);
        QFETCH(QString, label);
        const RestaurantTable t = table("7", "T7", TableStatus(status));
        QList<RestaurantReservation> bookings;
        // An empty status in the row stands for no booking at all, so the rule is then asked with
        // an empty list.
        if (!bookingStatus.isEmpty()) {
            std::optional<Json> id;
            // The "#" marks an id to be stored as a Json number; without it the id is stored as
            // text.
            if (bookingTableId.startsWith(u'#'))
                id = Json(bookingTableId.mid(1).toLongLong());
            else if (!bookingTableId.isEmpty())
                id = Json(bookingTableId.toStdString());
            bookings.append(booking(id, bookingCode.isEmpty() ? std::nullopt : std::optional<QString>(bookingCode),
                                    bookingStatus));
        }
        QCOMPARE(isTableReserved(t, bookings), reserved);
        // The lookup built once for many tables must give the same answer as the direct rule.
        QCOMPARE(TableLookups(bookings, {}).isReserved(t), reserved);
        // Being reserved is only one input to the state. tableState() weighs it against the
        // table's own status, and the label follows from the result.
        QCOMPARE(stateLabel(tableState(t, reserved)), label);
    }

    void cardsByState()
    {
        struct Case {
            TableState state;
            const char *first;
            const char *second;
            const char *color;
        };
        // Billed and running tables share their buttons and differ only in colour. A reserved
        // table offers to seat the guests or release it, and an available one can be opened or
        // reserved.
        const Case cases[] = {{TableState::billed, "Show Order", "New KOT", "#7c3aed"},
                              {TableState::running, "Show Order", "New KOT", "#3a5463"},
                              {TableState::reserved, "Seat & Order", "Release", "#e11d48"},
                              {TableState::available, "Open POS", "Reserve", "#10b981"}};
        for (const Case &c : cases) {
            const CardButtons b = cardButtons(c.state);
            QCOMPARE(cardActionLabel(b.first), QString::fromUtf8(c.first));
            QCOMPARE(cardActionLabel(b.second), QString::fromUtf8(c.second));
            // QColor::name() gives lower-case #rrggbb, so the expected colours must be written
            // that way.
            QCOMPARE(stateColor(c.state).name(), QString::fromLatin1(c.color));
        }
        // The floor plan and the grid have palettes of their own: the billed border here is not
        // the #7c3aed that stateColor() gives.
        QCOMPARE(floorColors(TableState::billed).border.name(), QStringLiteral("#93c5fd"));
        QCOMPARE(gridColors(TableState::reserved).fill.name(), QStringLiteral("#fef2f2"));
    }

    void textsAndColumns()
    {
        // With no decimals a half is rounded up, so 1234.5 becomes 1235, and the thousands are not
        // separated.
        QCOMPARE(quenmora::money::plainRupees(1234.5, 0), QStringLiteral("₹1235"));
        QCOMPARE(quenmora::money::plainRupees(0, 0), QStringLiteral("₹0"));
        QCOMPARE(seatsText(1), QStringLiteral("1 Seat"));
        QCOMPARE(tablesCountText(1), QStringLiteral("1 Table"));
        QCOMPARE(tablesCountText(2), QStringLiteral("2 Tables"));
        QCOMPARE(kotChipText(1), QStringLiteral("1 KOT"));
        // An empty key means that no filter is set, so the button shows its prompt instead of a
        // state.
        QCOMPARE(availabilityButtonLabel(QString()), QStringLiteral("Filter Availability"));
        QCOMPARE(availabilityButtonLabel(QStringLiteral("running")), QStringLiteral("Showing: Running"));
        // The word has a single capital, unlike "New KOT" on the card button.
        QCOMPARE(kotStatusWord(KotStatus::newKot), QStringLiteral("Newkot"));

        // Each entry holds a width and its list, grid and layout columns. Neighbouring widths pin
        // exact limits: the list drops from 4 to 3 below 1280 and from 2 to 1 below 580, and the
        // grid drops from 4 to 3 below 640. The other widths only sample the ranges between.
        const std::pair<double, std::array<int, 3>> widths[] = {
            {1280, {4, 8, 6}}, {1279, {3, 8, 6}}, {1100, {3, 6, 6}}, {940, {3, 4, 4}}, {800, {2, 4, 4}},
            {640, {2, 4, 3}}, {639, {2, 3, 3}}, {580, {2, 3, 3}}, {579, {1, 3, 3}}, {539, {1, 3, 2}}};
        for (const auto &[w, cols] : widths) {
            QCOMPARE(listColumns(w), cols[0]);
            QCOMPARE(gridColumns(w), cols[1]);
            QCOMPARE(layoutColumns(w), cols[2]);
        }
        // The card grows by 4 at the same width where the list falls to a single column.
        QCOMPARE(cardHeight(580), 154);
        QCOMPARE(cardHeight(579), 158);
    }

    void floorPlanChairs()
    {
        // Tables for up to three are round. The chairs drawn run from two to four whatever the
        // capacity, so 0 still gets 2 and 12 gets 4, while the label keeps the true number.
        const std::tuple<int, bool, int, const char *> cases[] = {
            {0, true, 2, "0P"}, {1, true, 2, "1P"}, {2, true, 2, "2P"}, {3, true, 3, "3P"}, {4, false, 4, "4P"},
            {12, false, 4, "12P"}};
        for (const auto &[capacity, round, chairs, label] : cases) {
            QCOMPARE(isRoundTable(capacity), round);
            QCOMPARE(chairsFor(capacity).count(), chairs);
            QCOMPARE(floorLabel(capacity), QString::fromLatin1(label));
        }
        // The third chair goes on the left, which leaves the right side free.
        QVERIFY(chairsFor(3).left);
        QVERIFY(!chairsFor(3).right);
    }

    void sectionsFilterAndGroup()
    {
        // T1 and T3 are both available by status, but T3 also has the confirmed booking below. The
        // area of T2 differs from "Hall" in its case and a trailing blank.
        const QList<RestaurantTable> tables{inArea("1", "T1", "Hall", TableStatus::available),
                                            inArea("2", "P1", "Patio", TableStatus::occupied),
                                            inArea("3", "T2", "hall ", TableStatus::billed),
                                            inArea("4", "T3", "Hall", TableStatus::available),
                                            inArea("5", "P2", "Patio", TableStatus::reserved)};
        const QList<RestaurantReservation> bookings{booking(std::nullopt, QStringLiteral("T3"), QStringLiteral("Confirmed"))};
        // Writes the sections as text: the area, then the rows, with "|" between sections. The
        // rows are positions in the tables list, not ids, so T1 is 0.
        auto shape = [&](const QString &availability, const QString &area) {
            QStringList out;
            for (const TableSection &s : tableSections(tables, TableLookups(bookings, {}), availability, area)) {
                QStringList rows;
                for (int r : s.rows)
                    rows.append(QString::number(r));
                out.append(s.areaName + QLatin1Char(':') + rows.join(QLatin1Char(',')));
            }
            return out.join(QLatin1Char('|'));
        };
        // Sections come in the order in which their areas first appear, and the rows inside keep
        // the order of the list.
        QCOMPARE(shape(QString(), QStringLiteral("All")), QStringLiteral("Hall:0,3|Patio:1,4|hall :2"));
        // Area names equal when trimmed in any case pass one filter, yet form two sections.
        QCOMPARE(shape(QString(), QStringLiteral(" HALL")), QStringLiteral("Hall:0,3|hall :2"));
        // T3 (row 3) passes both this filter and the reserved one below: "available" goes by the
        // table's status alone, while "reserved" also counts bookings.
        QCOMPARE(shape(QStringLiteral("available"), QStringLiteral("All")), QStringLiteral("Hall:0,3"));
        // A billed table counts as running for the filter, although its card shows a state of its
        // own.
        QCOMPARE(shape(QStringLiteral("running"), QStringLiteral("All")), QStringLiteral("Patio:1|hall :2"));
        QCOMPARE(shape(QStringLiteral("reserved"), QStringLiteral("All")), QStringLiteral("Hall:3|Patio:4"));
        // An area without tables gives no sections at all, not an empty one.
        QCOMPARE(shape(QString(), QStringLiteral("Roof")), QString());
        // A pill's name is compared with the chosen area trimmed and in any case, and "All" is not
        // selected while a single area is chosen.
        QVERIFY(isAreaPillSelected(QStringLiteral("All"), QStringLiteral("All"), false));
        QVERIFY(isAreaPillSelected(QStringLiteral("Hall"), QStringLiteral(" hall"), false));
        QVERIFY(!isAreaPillSelected(QStringLiteral("All"), QStringLiteral("Hall"), true));
    }

    // The bill: the open order's lines at the order's own type, else the open tickets, else a
    // note; the running bill is the order's total when there is an order.
    void runningBillForms()
    {
        // Dine In and Delivery are priced apart, so the amount of a line shows which price was
        // used: two at 200 make 400, where Delivery would make 520.
        RestaurantMenuItem dish(QStringLiteral("9"), QStringLiteral("Paneer Tikka"), QString(), QString(), FoodType::veg,
                                QString(), 200, {.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 200},
                                                                                            {QStringLiteral("Delivery"), 260}}});
        const QString t1 = QStringLiteral("T1");
        RestaurantOrder open =
            order(QString(), QStringLiteral("ORD-12"), {.status = OrderStatus::inKitchen, .table = t1, .total = 472.5});
        open.orderType = OrderType::dineIn;
        open.items = {RestaurantCartItem(dish, 2)};
        // The 300 is the table's own running bill, which is used when no open order gives a total.
        RestaurantTable t = table("1", "T1", TableStatus::occupied, std::nullopt, 300);

        // The line is priced at the order's type.
        const RestaurantOrder otherTable =
            order(QString(), QStringLiteral("ORD-9"),
                  {.status = OrderStatus::inKitchen, .table = QStringLiteral("T10"), .total = 99});
        // The order of T10 comes first in the list and must be passed over, since T10 is not T1.
        RunningBill bill = runningBill(t, {otherTable, open}, {});
        QCOMPARE(int(bill.form), int(RunningBill::Form::order));
        QCOMPARE(bill.heading, QStringLiteral("Active Order (ORD-12)"));
        QCOMPARE(bill.lines.size(), 1);
        QCOMPARE(bill.lines.at(0).amount, 400.0);
        // The bill is the order's total as stored, not the sum of its lines, which is 400.
        QCOMPARE(bill.runningBill, 472.5);

        RestaurantKOTItem line;
        line.name = QStringLiteral("Lime Soda");
        line.quantity = 3;
        // Only the first ticket fits: the second is already served and the third belongs to T10.
        const QList<RestaurantKOT> kots{kot("T1", KotStatus::preparing, {line}), kot("T1", KotStatus::served, {line}),
                                        kot("T10", KotStatus::newKot, {line})};
        // A completed order is not open, so the bill falls back to the tickets, and its total of
        // 50 is ignored in favour of the table's 300.
        bill = runningBill(
            t, {order(QString(), QStringLiteral("ORD-3"),
                      {.status = OrderStatus::completed, .table = t1, .total = 50})}, kots);
        QCOMPARE(int(bill.form), int(RunningBill::Form::tickets));
        QCOMPARE(bill.tickets.size(), 1);
        QCOMPARE(bill.tickets.at(0).statusWord, QStringLiteral("Preparing"));
        QCOMPARE(bill.tickets.at(0).lines, QStringList{QStringLiteral("• 3x Lime Soda")});
        QCOMPARE(bill.runningBill, 300.0);

        // An open order without lines: the note names the table's bill, the row the order's.
        bill = runningBill(
            t, {order(QString(), QStringLiteral("ORD-4"),
                      {.status = OrderStatus::served, .table = t1, .total = 125})}, {});
        // The order has no lines and no tickets are passed, so the note is the only form left.
        QCOMPARE(int(bill.form), int(RunningBill::Form::note));
        QCOMPARE(bill.note, QStringLiteral("Table is occupied. Current running bill is ₹300."));
        QCOMPARE(bill.runningBill, 125.0);
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("value");
        const QString whole = QStringLiteral("Seating capacity must be a whole number of at least 1");
        QTest::newRow("4") << "4" << "" << 4;
        QTest::newRow("blanks around") << " 6 " << "" << 6;
        // A leading plus is accepted as part of a whole number, and blanks around the digits are
        // trimmed.
        QTest::newRow("plus sign") << "+2" << "" << 2;
        // Blanks alone count as nothing entered and get a message of their own, not the one about
        // whole numbers.
        QTest::newRow("blank") << "  " << "Please enter seating capacity" << 0;
        QTest::newRow("zero") << "0" << whole << 0;
        QTest::newRow("negative") << "-2" << whole << 0;
        QTest::newRow("fraction") << "4.5" << whole << 0;
        QTest::newRow("letters") << "abc" << whole << 0;
    }
    void formChecks()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, error);
        QFETCH(int, value);
        QCOMPARE(capacityError(capacity), error);
        // The value is read only for input that passed the check. The 0 in the failing rows is a
        // filler and is never compared.
        if (error.isEmpty())
            QCOMPARE(capacityValue(capacity), value);
        QCOMPARE(tableCodeError(QStringLiteral("   ")), QStringLiteral("Please enter table code"));
        // An empty result means that there is no error; blanks around a code are no reason to
        // refuse it.
        QCOMPARE(tableCodeError(QStringLiteral(" T1 ")), QString());
    }

    void qrKeyIsTheHashElseTheId()
    {
        RestaurantTable t = table("5", "T5");
        QCOMPARE(qrKey(t), std::optional<QString>(QStringLiteral("5")));
        // An empty hash is treated like a missing one, so the key does not become an empty text.
        t.hash = QString();
        QCOMPARE(qrKey(t), std::optional<QString>(QStringLiteral("5")));
        t.hash = QStringLiteral("ab12");
        QCOMPARE(qrKey(t), std::optional<QString>(QStringLiteral("ab12")));
        // With neither a hash nor an id there is no key at all, and callers must handle that case.
        QVERIFY(!qrKey(table("", "T9")));
    }
};

// The test class lives in this .cpp file, so its moc output has to be included here as well.
QUENMORA_TEST(TestTablesRules)
#include "tst_tables_rules.moc"
