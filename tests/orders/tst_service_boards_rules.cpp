// The rules of the waiter-call board and its order sheet, the customer pickup board and the
// customer-facing display that need no window.
#include "TestMain.h"
#include "ServiceRecords.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/views/customer_display/PatternQrPainter.h"
#include "restaurant/views/customer_display/RestaurantCustomerDisplayModel.h"
#include "restaurant/views/order_board/RestaurantOrderBoardModel.h"
#include "restaurant/views/waiter_requests/WaiterCallRules.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtTest/QTest>

using namespace quenmora::waiter_calls;
namespace board = quenmora::order_board;
namespace display = quenmora::customer_display;
using Json = quenmora::wire::Json;

namespace {

// The fixed clock of the waiter-call cases. The rules take the current time as an argument, so
// ages come out the same whenever the tests run.
const QDateTime now(QDate(2026, 3, 5), QTime(20, 0), Qt::LocalTime);

// Makes a waiter call aged against the fixed clock. Waiter, order id, order total and availability
// stay as the record's defaults; a case that needs them sets them afterwards.
RestaurantWaiterRequest call(const QString &id, const QString &table, const QString &area, bool resolved = false,
                             int minutesAgo = 0, const QString &type = QStringLiteral("Call Waiter"))
{
    RestaurantWaiterRequest r;
    r.id = id;
    r.tableCode = table;
    r.areaName = area;
    r.isResolved = resolved;
    r.requestType = type;
    // Ten minutes ago is 20:00 less 600 seconds, so 19:50.
    r.requestedAt = now.addSecs(-60 * minutesAgo);
    return r;
}

// Turns row positions back into call ids, keeping the order of the rows, so that an expected
// result reads as ids. The positions must belong to the same list of calls that is passed here.
QStringList ids(const QList<RestaurantWaiterRequest> &calls, const QList<int> &rows)
{
    QStringList out;
    for (int at : rows)
        out.append(calls.at(at).id);
    return out;
}

}  // namespace

// Checks the board, pickup and customer display rules directly through their functions and models.
// Qt Test runs each slot that has a _data partner once per row, and each case builds its own
// records, so no case depends on what another one left behind.
class TestServiceBoardsRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ages are cut down to whole units, not rounded: 90 minutes is 1 hour and 49 hours is 2 days.
    // The rows stand on both sides of the changes of unit and on the singular forms.
    void timeAgo_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A negative age puts the request 30 seconds after the clock, as when two clocks disagree;
        // it must not read as a negative number of minutes.
        QTest::newRow("future") << qint64(-30) << "Just now";
        QTest::newRow("44 s") << qint64(44) << "Just now";
        // Past the "Just now" span the minutes are counted at once, and 50 / 60 cuts down to 0,
        // which takes the plural.
        QTest::newRow("50 s") << qint64(50) << "0 mins ago";
        QTest::newRow("61 s") << qint64(61) << "1 min ago";
        QTest::newRow("59 min") << qint64(59 * 60) << "59 mins ago";
        QTest::newRow("90 min") << qint64(90 * 60) << "1 hr ago";
        // One minute short of a day still counts in hours: 86340 / 3600 cuts down to 23.
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23 hrs ago";
        QTest::newRow("49 h") << qint64(49 * 3600) << "2d ago";
    }
    void timeAgo()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        QCOMPARE(timeAgoText(now.addSecs(-secondsAgo), now), text);
    }

    // The look is found by a word inside the type, in any case, as "Extra CUTLERY" shows. Unknown
    // types get the bell.
    void requestTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        QTest::newRow("water") << "Water & Glasses" << "water" << QColor(0x3A5463);
        QTest::newRow("bill") << "Bill Generation" << "receipt" << QColor(0x10B981);
        QTest::newRow("cutlery") << "Extra CUTLERY" << "cutlery" << QColor(0xD97706);
        QTest::newRow("clean") << "Clean Table" << "clean" << QColor(0x0D9488);
        // Both words occur here, so this row fixes which is tested first: water wins over bill.
        QTest::newRow("water before bill") << "water bill" << "water" << QColor(0x3A5463);
        QTest::newRow("other") << "Call Waiter" << "bell" << QColor(0x3A5463);
    }
    void requestTypes()
    {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        // The icon is checked as well as the colour because water and the bell share one colour;
        // the colour alone could not tell them apart.
        QCOMPARE(requestTypeLook(type).icon, icon);
        QCOMPARE(requestTypeLook(type).color, color);
    }

    // Each row gives the three parts of the filter and the ids that must remain, in display order.
    // A call has to pass all three parts.
    void filters_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Open first, newest first within each state.
        QTest::newRow("pending") << "pending" << "all" << "" << QStringList{"2", "1", "4"};
        QTest::newRow("resolved") << "resolved" << "all" << "" << QStringList{"3"};
        // Call 3 is the newest, at one minute old, yet stands last because it is resolved: the
        // state is compared before the time.
        QTest::newRow("all logs") << "all" << "all" << "" << QStringList{"2", "1", "4", "3"};
        // The capital letter makes this neither "pending" nor "resolved", and a status that is not
        // recognised hides nothing.
        QTest::newRow("status compared exactly") << "Pending" << "all" << "" << QStringList{"2", "1", "4", "3"};
        QTest::newRow("zone any case") << "all" << "rooftop TERRACE" << "" << QStringList{"1", "3"};
        // Call 2 has an empty area and call 4 names the hall, so the zone has to match the
        // substituted name, not the stored one.
        QTest::newRow("empty area is the main hall") << "all" << "Main Dining Hall" << "" << QStringList{"2", "4"};
        // The search ignores case and finds T-01, T-05 and T-02, while B-7 drops out.
        QTest::newRow("table prefix") << "all" << "all" << "t-0" << QStringList{"2", "1", "3"};
        QTest::newRow("area search") << "all" << "all" << "main dining" << QStringList{"2", "4"};
        QTest::newRow("waiter search") << "all" << "all" << "ravi" << QStringList{"1"};
        // The text is found in the request type of call 4, which names no waiter and has no "bill"
        // in its table or area.
        QTest::newRow("type search") << "pending" << "all" << "bill" << QStringList{"4"};
    }
    void filters()
    {
        QFETCH(QString, status);
        QFETCH(QString, zone);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // The calls are listed in neither age nor state order, so a filter that merely kept the
        // list's order would fail the rows above.
        QList<RestaurantWaiterRequest> calls{call("1", "T-01", "Rooftop Terrace", false, 10),
                                             call("2", "T-05", "", false, 2),
                                             call("3", "T-02", "Rooftop Terrace", true, 1),
                                             call("4", "B-7", "Main Dining Hall", false, 30, "Bill Generation")};
        calls[0].waiterName = QStringLiteral("Ravi");
        // The filter returns positions in the list, so the ids have to be looked up in the same,
        // unsorted list.
        QCOMPARE(ids(calls, filteredRequests(calls, BoardFilter{status, zone, search})), expected);
    }

    // Grouping runs on rows that are already filtered and sorted, so its result depends on calling
    // the filter first.
    void groupsZonesAndCounts()
    {
        const QList<RestaurantWaiterRequest> calls{call("1", "T1", "Terrace", false, 10), call("2", "T2", "", false, 2),
                                                   call("3", "T1", "Terrace", false, 1), call("4", "T9", "Hall", true, 0)};
        const QList<int> rows = filteredRequests(calls, BoardFilter{QStringLiteral("all"), QStringLiteral("all"), {}});
        const QList<AreaGroup> groups = groupByArea(calls, rows);
        QCOMPARE(groups.size(), 3);
        // The sorted rows are 2, 1, 0, 3. Row 2 opens the Terrace group and row 0 joins it later,
        // so groups stand in the order of their first row and rows keep their order inside.
        QCOMPARE(groups.at(0), (AreaGroup{QStringLiteral("Terrace"), {2, 0}}));
        QCOMPARE(groups.at(1), (AreaGroup{QStringLiteral("Main Dining Hall"), {1}}));
        QCOMPARE(groups.at(2), (AreaGroup{QStringLiteral("Hall"), {3}}));
        // The zone names come from the whole list, each once, with the empty area under its
        // substitute name; Hall appears although its only call is resolved.
        QCOMPARE(zoneNames(calls), (QStringList{"Terrace", "Main Dining Hall", "Hall"}));
        // Three of the four calls are open; the resolved one in Hall does not count.
        QCOMPARE(pendingCount(calls), 3);
        QCOMPARE(areaCountText(1), QStringLiteral("1 Table"));
        QCOMPARE(areaCountText(2), QStringLiteral("2 Tables"));
        QCOMPARE(heroBadgeText(0), QStringLiteral("All Clear"));
        QCOMPARE(heroBadgeText(2), QStringLiteral("2 Active"));
        QCOMPARE(emptyStateLine(BoardFilter{}), QStringLiteral("No waiter requests match the current filters"));
        QCOMPARE(emptyStateLine(BoardFilter{QStringLiteral("all"), QStringLiteral("Terrace"), {}}),
                 QStringLiteral("All guest table requests have been attended to promptly"));
        // Both steps lie just above the round width: 1000 still has two columns and 650 still has
        // one.
        QCOMPARE(gridColumns(1001), 3);
        QCOMPARE(gridColumns(1000), 2);
        QCOMPARE(gridColumns(651), 2);
        QCOMPARE(gridColumns(650), 1);
    }

    // One request is changed step by step, so each check depends on the fields set above it.
    void cardLooks()
    {
        RestaurantWaiterRequest r = call("1", "T1", "Hall");
        // This is 359 seconds, one short of six minutes, and keeps the first colour; 360 seconds
        // gets the next one.
        r.requestedAt = now.addSecs(-(5 * 60 + 59));
        QCOMPARE(clockColor(r, now), QColor(0x3A5463));
        r.requestedAt = now.addSecs(-6 * 60);
        QCOMPARE(clockColor(r, now), QColor(0xD97706));
        // Resolved comes before age: the request is still six minutes old but no longer shows the
        // waiting colour.
        r.isResolved = true;
        QCOMPARE(clockColor(r, now), QColor(0x94A3B8));
        QCOMPARE(waiterText(r), QStringLiteral("Unassigned Staff"));
        // An assigned empty name must read the same as the field that was never set.
        r.waiterName = QString();
        QCOMPARE(waiterText(r), QStringLiteral("Unassigned Staff"));
        r.tableAvailability = QStringLiteral("Reserved");
        QVERIFY(isReserved(r));
        QCOMPARE(availabilityLook(r.tableAvailability).text, QColor(0xB45309));
        // The state is matched in any case: "available" in small letters and "Reserved" with a
        // capital both find their own look, while an empty state gets the default one.
        QCOMPARE(availabilityLook(QStringLiteral("available")).text, QColor(0x047857));
        QCOMPARE(availabilityLook(QString()).text, QColor(0x3A5463));
        // An active order alone shows no amount; a total has to be known too.
        r.hasActiveOrder = true;
        QCOMPARE(amountText(r), QString());
        // The amount is rounded to whole rupees, so 249.6 reads 250.
        r.orderTotal = 249.6;
        QCOMPARE(amountText(r), QStringLiteral("₹250"));
        // The total is still set here, so this shows that the active order flag alone can hide it.
        r.hasActiveOrder = false;
        QCOMPARE(amountText(r), QString());
    }

    // What the dialog for raising a call offers, derived from the tables it is given.
    void raiseCallChoices()
    {
        // No sample codes that the server would refuse: no tables, nothing to choose.
        QVERIFY(raiseCallTables({}).isEmpty());
        PosTable a;
        a.tableCode = QStringLiteral("A1");
        a.areaName = QStringLiteral("Garden");
        PosTable b;
        b.tableCode = QStringLiteral("B2");
        b.areaName = QStringLiteral("Bar Counter");
        PosTable c;
        c.tableCode = QStringLiteral("C3");
        // Two blanks count as no area name, the same as an empty one.
        c.areaName = QStringLiteral("  ");
        // Table A1 is given twice and offered once, at the place where it first occurs.
        QCOMPARE(raiseCallTables({a, b, a}), (QStringList{"A1", "B2"}));
        // The restaurant's own areas, never sample names; the area follows the table.
        QCOMPARE(raiseCallAreas({a, b, c, a}), (QStringList{"Garden", "Bar Counter"}));
        // The fallback area appears only when no table names one. Above, the blank area of C3 adds
        // nothing because Garden and Bar Counter exist.
        QCOMPARE(raiseCallAreas({}), QStringList{QStringLiteral("Main Dining Hall")});
        QCOMPARE(raiseCallAreas({c}), QStringList{QStringLiteral("Main Dining Hall")});
        // The result is a position in the list of areas: B2 stands in Bar Counter, the second
        // entry. A table without an area and an unknown table both select the first entry, so the
        // position stays usable.
        QCOMPARE(raiseCallAreaOf({a, b, c}, QStringLiteral("B2")), 1);
        QCOMPARE(raiseCallAreaOf({a, b, c}, QStringLiteral("C3")), 0);
        QCOMPARE(raiseCallAreaOf({a, b, c}, QStringLiteral("Z9")), 0);
        QCOMPARE(raiseCallTypes(), (QStringList{"Water & Glasses", "Bill Generation", "Extra Cutlery", "Call Waiter", "Clean Table"}));
        QStringList labels;
        // Seconds and label are joined into one text, so a wrong pairing shows up as well as a
        // wrong order.
        for (const PollChoice &c : pollChoices())
            labels.append(QString::number(c.seconds) + QLatin1Char('=') + c.label);
        QCOMPARE(labels, (QStringList{"5=5s", "10=10s", "15=15s", "30=30s", "60=1m"}));
    }

    // Which order ids in a request count as server ids and lead to the bill sheet: whole positive
    // numbers, written as a number or as text.
    void orderSheetChoice_data()
    {
        QTest::addColumn<QString>("orderIdJson");  // empty: none
        QTest::addColumn<qint64>("billId");        // 0: the summary sheet
        QTest::newRow("text 17") << "\"17\"" << qint64(17);
        QTest::newRow("number 17") << "17" << qint64(17);
        // A JSON real is refused even when its value is whole; only the integer form and digits in
        // text are taken.
        QTest::newRow("real 17.0") << "17.0" << qint64(0);
        QTest::newRow("letters") << "\"ord_17\"" << qint64(0);
        // Zero and negative numbers parse as integers but are no server ids.
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        QTest::newRow("none") << "" << qint64(0);
    }
    void orderSheetChoice()
    {
        QFETCH(QString, orderIdJson);
        QFETCH(qint64, billId);
        RestaurantWaiterRequest r = call("1", "T4", "Hall");
        // An empty text is not valid JSON, so the row without an order id leaves the field unset
        // instead of parsing it.
        if (!orderIdJson.isEmpty())
            r.orderId = Json::parse(orderIdJson.toStdString());
        // Only an order of table t4 (another case): no match.
        RestaurantOrder other = quenmora::test::order(QStringLiteral("88"), QStringLiteral("#88"),
                                                      {.status = OrderStatus::inKitchen});
        // The id 88 is a usable server id. If the table were matched in any case, this order would
        // open bill 88 and the rows that expect 0 would fail.
        other.tableCode = QStringLiteral("t4");
        const OrderSheetChoice c = chooseOrderSheet(r, {other});
        // Zero can stand for "no bill order" because the rule never accepts 0 as an id.
        QCOMPARE(c.billOrderId.value_or(0), billId);
        // The table is handed on in every row, whether or not the bill sheet is chosen.
        QCOMPARE(c.fallbackTable, QStringLiteral("T4"));
        if (billId == 0) {
            // No order of the table: no dishes, badges or figures are made up.
            QVERIFY(c.lines.isEmpty());
            QVERIFY(c.badges.isEmpty());
            QCOMPARE(sheetMoney(c.subtotal), QStringLiteral("₹0.00"));
            QCOMPARE(sheetMoney(c.tax), QStringLiteral("₹0.00"));
            QCOMPARE(sheetMoney(c.total), QStringLiteral("₹0.00"));
        }
    }

    // Follows one request through its choices as its orders change: first an order with a local
    // id, then one with a server id, then none. The steps share the records and have to stay in
    // this order.
    void orderSheetFromTheTablesOrder()
    {
        RestaurantWaiterRequest r = call("1", "T4", "Hall");
        RestaurantOrder first = quenmora::test::order(QStringLiteral("ord_5"), QStringLiteral("#ord_5"),
                                                      {.status = OrderStatus::served});
        first.tableCode = QStringLiteral("T4");
        first.items = {quenmora::test::orderLine(QStringLiteral("Dal"), 2)};
        first.items[0].note = QStringLiteral("less salt");
        first.items.append(quenmora::test::orderLine(QStringLiteral("Naan"), 1));
        // The variation is chosen but left at its defaults; the sheet line must then carry an
        // empty variation text.
        first.items[1].selectedVariation = RestaurantMenuItemVariation();
        first.items[1].note = QStringLiteral("crisp");
        // Copied before the figures are set below, so this order keeps its own type, stage and
        // total when the first one changes.
        RestaurantOrder second = first;
        second.id = QStringLiteral("61");
        second.orderNumber = QStringLiteral("#61");
        // The first order of the table, whatever its status; a local id: its lines show.
        OrderSheetChoice c = chooseOrderSheet(r, {first, second});
        // "ord_5" is not a number, so there is no bill to open.
        QVERIFY(!c.billOrderId);
        QCOMPARE(c.lines.size(), 2);
        // Two portions at 100 give the line amount of 200.
        QCOMPARE(c.lines.at(0), (OrderSheetLine{QStringLiteral("Dal"), 2, 200, QStringLiteral("less salt")}));
        QCOMPARE(c.lines.at(1).variation, QString());
        // The order's own number, stage and type.
        QCOMPARE(c.badges, (QStringList{"Order ord_5", "Served", "Dine In"}));
        first.orderType = OrderType::takeaway;
        first.status = OrderStatus::inKitchen;
        first.orderNumber = QStringLiteral("ORD-36");
        QCOMPARE(chooseOrderSheet(r, {first}).badges, (QStringList{"Order ORD-36", "In Kitchen", "Takeaway"}));
        // Without a number the order badge is left out altogether, rather than shown empty.
        first.orderNumber.clear();
        QCOMPARE(chooseOrderSheet(r, {first}).badges, (QStringList{"In Kitchen", "Takeaway"}));
        // The order's own figures, not a rate of the POS's; the request's total is the total.
        first.subtotal = 200;
        first.tax = 12.5;
        first.total = 212.5;
        c = chooseOrderSheet(r, {first});
        QCOMPARE(sheetMoney(c.subtotal), QStringLiteral("₹200.00"));
        QCOMPARE(sheetMoney(c.tax), QStringLiteral("₹12.50"));
        QCOMPARE(sheetMoney(c.total), QStringLiteral("₹212.50"));
        // The request's total replaces only the total; it wins over the order's 212.50.
        r.orderTotal = 999.5;
        c = chooseOrderSheet(r, {first});
        QCOMPARE(sheetMoney(c.total), QStringLiteral("₹999.50"));
        // A server id: the bill sheet, with the request's total, else the order's.
        c = chooseOrderSheet(r, {second});
        QCOMPARE(c.billOrderId.value_or(0), qint64(61));
        QCOMPARE(c.amount.value_or(0), 999.5);
        QCOMPARE(c.fallbackOrderNumber, QStringLiteral("#61"));
        // With the request's total gone, the order's own 320 has to come through.
        r.orderTotal.reset();
        second.total = 320;
        QCOMPARE(chooseOrderSheet(r, {second}).amount.value_or(0), 320.0);
        // No order of the table: an order known only by the request's total.
        r.orderTotal = 999.5;
        c = chooseOrderSheet(r, {});
        QVERIFY(c.lines.isEmpty());
        // With no order to split it, the whole amount stands as the subtotal and the tax is zero.
        QCOMPARE(sheetMoney(c.subtotal), QStringLiteral("₹999.50"));
        QCOMPARE(sheetMoney(c.tax), QStringLiteral("₹0.00"));
        QCOMPARE(sheetMoney(c.total), QStringLiteral("₹999.50"));
    }

    // ---- Customer pickup board ----

    void pickupFilterAndTokens()
    {
        // A new model already holds sample tokens. The case counts on them and then changes the
        // model step by step, so the order of the calls matters.
        RestaurantOrderBoardModel m;
        m.setFilter(QStringLiteral("Takeaway"));
        QCOMPARE(m.preparingCount(), QStringLiteral("2 COOKING"));
        QCOMPARE(m.readyCount(), QStringLiteral("1 READY"));
        const QVariantList preparing = m.preparingVariant();
        // The first takeaway token is 107, although 104 stands before it in the unfiltered list,
        // as marking one ready shows below.
        QCOMPARE(preparing.at(0).toMap().value(QStringLiteral("token")).toString(), QStringLiteral("107"));
        QCOMPARE(preparing.at(1).toMap().value(QStringLiteral("badge")).toString(), QStringLiteral("Takeaway"));
        // A ready token's badge names where to collect it, not the order type.
        QCOMPARE(m.readyVariant().at(0).toMap().value(QStringLiteral("badge")).toString(), QStringLiteral("Pickup Station A"));

        // New tokens number on from 118, one for each call. The first is a takeaway without a
        // table; the second and fourth are given one.
        m.addNewOrder();
        QCOMPARE(m.preparingTokens().last(), (board::Token{QStringLiteral("118"), QStringLiteral("ORD-118"), QStringLiteral("Takeaway"),
                                                           std::nullopt, QStringLiteral("just now"), 2, {}, {}}));
        m.addNewOrder();
        // This dine-in token is visible although the filter still says Takeaway: the token lists
        // are unfiltered, and only the variants and counts above follow the filter.
        QCOMPARE(m.preparingTokens().last().table, std::optional<QString>(QStringLiteral("Table T-07")));
        QCOMPARE(m.preparingTokens().last().type, QStringLiteral("Dine In"));
        m.addNewOrder();
        m.addNewOrder();
        QCOMPARE(m.preparingTokens().last().token, QStringLiteral("121"));
        QCOMPARE(m.preparingTokens().last().table, std::optional<QString>(QStringLiteral("Table T-01")));

        // "Mark Ready" takes the first preparing token, whatever the filter.
        m.markReady();
        // A token that becomes ready goes to the front of the ready list.
        QCOMPARE(m.readyTokens().first().token, QStringLiteral("104"));
        QCOMPARE(m.readyTokens().first().counter, QStringLiteral("Counter 1"));
        QCOMPARE(m.notice()->message(), QStringLiteral("Token #104 is now ready for collection"));
        QCOMPARE(board::badgeText(board::Token{QStringLiteral("1"), {}, QStringLiteral("Dine_In"), std::nullopt, {}, 0, {}, {}}, false),
                 QStringLiteral("Dine In"));
    }

    // Five tokens are being prepared and the loop runs six times, so the last call meets an empty
    // list. It must change nothing: the notice still names 112 and the ready list holds five moved
    // tokens before the three it began with.
    void pickupMarkReadyEmptiesThePreparingList()
    {
        RestaurantOrderBoardModel m;
        for (int i = 0; i < 6; ++i)
            m.markReady();
        QStringList ready;
        for (const board::Token &t : m.readyTokens())
            ready.append(t.token);
        QCOMPARE(ready, (QStringList{"112", "111", "108", "107", "104", "99", "101", "102"}));
        QCOMPARE(m.notice()->message(), QStringLiteral("Token #112 is now ready for collection"));
        QCOMPARE(m.preparingCount(), QStringLiteral("0 COOKING"));
        // The width of 720 itself already puts the two columns side by side.
        QVERIFY(board::sideBySide(720));
        QVERIFY(!board::sideBySide(719));
        const QDateTime at(QDate(2026, 3, 5), QTime(19, 45, 7), Qt::LocalTime);
        QCOMPARE(board::clockText(at), QStringLiteral("07:45:07 PM"));
        QCOMPARE(board::dateText(at), QStringLiteral("Thursday, 5 March 2026"));
    }

    // The first toast shows at once and the second waits. Replacing changes only the one on show;
    // the waiting one is neither dropped nor moved up.
    void compactToastsQueueAndReplace()
    {
        CompactToast toast;
        toast.queue(QStringLiteral("one"), Qt::green, QStringLiteral("check"));
        toast.queue(QStringLiteral("two"), Qt::green, QStringLiteral("check"));
        QCOMPARE(toast.message(), QStringLiteral("one"));
        QCOMPARE(toast.waiting(), 1);
        toast.replace(QStringLiteral("now"), Qt::green, QStringLiteral("check"));
        QCOMPARE(toast.message(), QStringLiteral("now"));
        QCOMPARE(toast.waiting(), 1);
    }

    // ---- Customer-facing display ----

    void displaySampleAndLive()
    {
        // The model reads this controller's cart while it lives, so the controller is declared
        // first and destroyed last.
        RestaurantController c;
        RestaurantCustomerDisplayModel m(c);
        // An empty cart shows the sample order; the first cart line switches the display to the
        // live order.
        QVERIFY(!m.isLive());
        QCOMPARE(m.headerChip(), QStringLiteral("DEMO #1048"));
        QCOMPARE(m.orderTypeChip(), QStringLiteral("DINEIN"));
        QCOMPARE(m.lines().size(), 4);
        QCOMPARE(m.lines().at(0), (display::DisplayLine{QStringLiteral("2x"), QStringLiteral("Paneer Butter Masala"),
                                                         QStringLiteral("Full Bowl"), {QStringLiteral("+ Extra Butter"), QStringLiteral("+ Spicy")},
                                                         QStringLiteral("Less oil please"), QStringLiteral("₹560.00"), QStringLiteral("₹280.00 each")}));
        // The sample adds up: 1340 less 100, plus two tax halves of 31, gives 1302.
        QCOMPARE(m.subtotalText(), QStringLiteral("₹1,340.00"));
        QCOMPARE(m.discountValueText(), QStringLiteral("-₹100.00"));
        QCOMPARE(m.taxHalf(), QStringLiteral("+₹31.00"));
        QCOMPARE(m.totalText(), QStringLiteral("₹1,302.00"));

        c.cart().setOrderType(OrderType::delivery);
        c.cart().setDeliveryFee(40);
        // Neither the order type nor the fee above is a line; these two portions of Dal at 100
        // make the order live.
        c.cart().cartItems().replace({quenmora::test::orderLine(QStringLiteral("Dal"), 2)});
        QVERIFY(m.isLive());
        QCOMPARE(m.headerChip(), QStringLiteral("ORDER LIVE"));
        QCOMPARE(m.orderTypeChip(), QStringLiteral("DELIVERY"));
        QCOMPARE(m.lines(), (QList<display::DisplayLine>{{QStringLiteral("2x"), QStringLiteral("Dal"), QString(), {}, QString(),
                                                           QStringLiteral("₹200.00"), QStringLiteral("₹100.00 each")}}));
        QCOMPARE(m.subtotalText(), QStringLiteral("₹200.00"));
        // Without a discount the value is empty, while the tax half is still written out as zero.
        QCOMPARE(m.discountValueText(), QString());
        QCOMPARE(m.taxHalf(), QStringLiteral("+₹0.00"));
        // The delivery fee is in the total; no row names it.
        QCOMPARE(m.totalText(), QStringLiteral("₹240.00"));
        QCOMPARE(RestaurantCustomerDisplayModel::amountDueText(), QStringLiteral("₹1,302.00"));
        QVERIFY(display::sideBySide(760));
        QVERIFY(!display::sideBySide(759));
        m.setMode(QStringLiteral("billed"));
        QCOMPARE(m.mode(), QStringLiteral("billed"));
    }

    // Checks the count, both ends and one cell between them, so cells that are added, lost or
    // reordered at the ends are noticed without repeating the list.
    void patternCells()
    {
        const QList<QPoint> &cells = PatternQrPainter::cells();
        QCOMPARE(cells.size(), 48);
        QCOMPARE(cells.first(), QPoint(2, 9));
        QCOMPARE(cells.last(), QPoint(16, 14));
        QVERIFY(cells.contains(QPoint(13, 0)));
    }
};

// The class is declared in a .cpp file, so its moc output is included here, after the class;
// without it the members that Q_OBJECT declares would be missing when linking.
QUENMORA_TEST(TestServiceBoardsRules)
#include "tst_service_boards_rules.moc"
