// The dashboard's view model over a controller whose server is scripted: the six cards and the
// count, the loading and empty states, the figures it hands the screen, which order "Mark Paid"
// hands to the payment dialog (found by its number when its id is not the server's), the
// permission checks of the card actions, and one reload per "Live Data" tap.
#include "TestMain.h"
#include "../controller_orders/OrdersFixture.h"

#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"

#include <QtTest/QSignalSpy>

using quenmora::test::j;
using quenmora::test::order;
using quenmora::test::OrdersFixture;
using Json = quenmora::wire::Json;

namespace {

// Builds orders with ids "51" upward and matching "#" numbers, so orders(7) runs from #51 to #57.
// The numbering starts at 51 whatever the count, which is why the first card can be checked by
// name.
QList<RestaurantOrder> orders(int count)
{
    QList<RestaurantOrder> out;
    for (int i = 1; i <= count; ++i)
        out.append(order(QString::number(50 + i), QStringLiteral("#") + QString::number(50 + i)));
    return out;
}

}  // namespace

// Each test builds its own OrdersFixture and then a model over that fixture's controller, so
// nothing carries over from one test to the next. The fixture is declared before the model on
// purpose: locals are destroyed in reverse order, so the controller outlives the model that reads
// it. Tests change the controller's state and read the outcome back through the model, which shows
// that the model follows the controller rather than a copy taken when it was built.
class TestDashboardModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Walks one model through empty, loading, filled and empty again, because the state depends on
    // both the loading flag and the number of orders.
    void sixCardsAndTheStates()
    {
        OrdersFixture f;
        RestaurantDashboardModel vm(*f.c);
        QCOMPARE(vm.ordersState(), QStringLiteral("empty"));
        // The flag turns "empty" into "loading" while there are no cards. It stays set through the
        // next block, so that block also proves that cards win over the flag.
        f.c->session().setIsDashboardLoading(true);
        QCOMPARE(vm.ordersState(), QStringLiteral("loading"));

        // Seven orders are one more than the cards allow: rowCount() stops at 6 while the chip
        // still counts the full 7.
        f.c->orders().orders().replace(orders(7));
        QCOMPARE(vm.rowCount(), 6);
        QCOMPARE(vm.totalChip(), QStringLiteral("7 Total"));
        // A refresh over cards leaves them in place.
        QCOMPARE(vm.ordersState(), QStringLiteral("cards"));
        // This map is a snapshot of row 0. It keeps its values when the orders are replaced
        // further down, so the later avatar check still reads this first order.
        const QVariantMap first = vm.rowData(0);
        QCOMPARE(first.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("#51"));
        QCOMPARE(first.value(QStringLiteral("statusText")).toString(), QStringLiteral("KOT"));
        QCOMPARE(first.value(QStringLiteral("paymentBadge")).toString(), QStringLiteral("UNPAID"));
        QCOMPARE(first.value(QStringLiteral("amount")).toString(), QStringLiteral("₹100.00"));
        // Grouped, as the dashboard's other amounts ("₹1,197").
        QList<RestaurantOrder> big = orders(1);
        // A total of four digits is the smallest size at which the grouping comma shows; the
        // 100.00 above could not tell grouped from plain.
        big[0].total = 1197;
        f.c->orders().orders().replace(big);
        QCOMPARE(vm.rowData(0).value(QStringLiteral("amount")).toString(), QStringLiteral("₹1,197.00"));
        f.c->orders().orders().replace(orders(7));
        QCOMPARE(first.value(QStringLiteral("avatar")).toString(), QStringLiteral("TO"));
        // Row 6 is the seventh order, which exists in the controller but lies past the six cards,
        // so it gives an empty map instead of that order's data.
        QVERIFY(vm.rowData(6).isEmpty());

        // The flag has to be cleared before the list is checked as empty, or the state would read
        // "loading" again.
        f.c->session().setIsDashboardLoading(false);
        f.c->orders().orders().replace({});
        QCOMPARE(vm.rowCount(), 0);
        QCOMPARE(vm.ordersState(), QStringLiteral("empty"));
        QCOMPARE(vm.totalChip(), QStringLiteral("0 Total"));
    }

    // Reads the figures before any answer, then sets one answer on the session and reads them
    // again through the same model.
    void figuresFollowTheAnswer()
    {
        OrdersFixture f;
        RestaurantDashboardModel vm(*f.c);
        QCOMPARE(vm.dishesChip(), QStringLiteral("0 Dishes"));
        QCOMPARE(vm.tablesChip(), QStringLiteral("0 Tables"));
        QCOMPARE(vm.methodsPill(), QStringLiteral("0 Methods"));
        QCOMPARE(vm.monthChange(), QStringLiteral("+0.0% vs last month"));
        // A change of exactly zero counts as upward, in keeping with the "+" in the text above.
        QVERIFY(vm.monthChangeUp());
        // Without data the chart still has seven placeholder bars, so it keeps its shape.
        QCOMPARE(vm.bars().size(), 7);

        // The spy starts after the checks on the initial state, so it counts just the signals that
        // the new answer causes.
        QSignalSpy figures(&vm, &RestaurantDashboardModel::figuresChanged);
        Json dishes = Json::array();
        // Earnings run from 999 for "Dish 1" down to 988 for "Dish 12", so the first row's ₹999
        // and the last row's rank show that the order of the answer is kept.
        for (int i = 1; i <= 12; ++i)
            dishes.push_back({{"item_name", "Dish " + std::to_string(i)}, {"total_earnings", 1000 - i}});
        Json answer = j(R"({"statistics":{"today_orders":{"count":3,"percent_change":-2}},
                            "sales_chart":{"monthly_percent_change":-2.46},
                            "breakdowns":{"top_tables":[{"total_price":"12.5"}],
                                          "payment_methods":[{"payment_method":"UPI","total_amount":10}]}})");
        // The generated dishes join the answer before fromJson() reads it; added later, they would
        // not reach the parsed response.
        answer["breakdowns"]["top_menu_items"] = dishes;
        f.c->session().setDashboardData(RestaurantDashboardResponse::fromJson(answer));
        // One answer changes many figures but raises one signal, so the screen refreshes once.
        QCOMPARE(figures.count(), 1);
        QCOMPARE(vm.dishesChip(), QStringLiteral("12 Dishes"));
        QCOMPARE(vm.topDishes().size(), 12);
        // Ranks count from 1, so index 11 is "#12". The model does not cut the list to a shorter
        // top list.
        QCOMPARE(vm.topDishes().at(11).toMap().value(QStringLiteral("rank")).toString(), QStringLiteral("#12"));
        QCOMPARE(vm.topDishes().at(0).toMap().value(QStringLiteral("amount")).toString(), QStringLiteral("₹999"));
        // The table entry has no code and gives its price as text. The code falls back to "N/A",
        // and "12.5" is read as a number and rounded half up to ₹13.
        const QVariantMap table = vm.topTables().at(0).toMap();
        QCOMPARE(table.value(QStringLiteral("code")).toString(), QStringLiteral("N/A"));
        QCOMPARE(table.value(QStringLiteral("amount")).toString(), QStringLiteral("₹13"));
        // -2.46 is rounded to one decimal, giving -2.5, and keeps its sign here, unlike the
        // statistic cards.
        QCOMPARE(vm.monthChange(), QStringLiteral("-2.5% vs last month"));
        QVERIFY(!vm.monthChangeUp());
        const QVariantMap card = vm.statCards().at(0).toMap();
        QCOMPARE(card.value(QStringLiteral("value")).toString(), QStringLiteral("3"));
        // The card's text drops the minus sign: -2 becomes "2.0%", and the direction is carried by
        // "upward" alone. A screen that ignored that flag would show a fall as a rise.
        QCOMPARE(card.value(QStringLiteral("changeText")).toString(), QStringLiteral("2.0%"));
        QCOMPARE(card.value(QStringLiteral("upward")).toBool(), false);
        QCOMPARE(card.value(QStringLiteral("back")).toString(), QStringLiteral("#DDD6F4"));
        // The single method holds 10 of a total of 10, hence the full share.
        QCOMPARE(vm.paymentRows().at(0).toMap().value(QStringLiteral("share")).toString(), QStringLiteral("100%"));
    }

    // Takings the server withholds from the role show as hidden, never as zero; a section without
    // the mark (or an answer of the hosted server, which has none) reads as before.
    void withheldTakingsShowHidden_data()
    {
        // The rows share one test body, which picks the expected text from the "withheld" column,
        // so a new way of marking needs a new row and no new checks.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("withheld");
        // The mark sits in each money section separately, while the order count has none and must
        // stay readable. The month name is sent along with the mark, so the card's title can still
        // be written.
        QTest::newRow("withheld") << R"({"statistics":{"today_orders":{"count":4},
                                          "today_earnings":{"withheld":true},
                                          "average_daily_earnings":{"month_name":"March","withheld":true}},
                                         "sales_chart":{"withheld":true},"breakdowns":{"withheld":true}})"
                                  << true;
        // The mark is also accepted as the number 1 and as the text "true", not just as a JSON
        // boolean.
        QTest::newRow("withheld as 1 and \"true\"") << R"({"statistics":{"today_orders":{"count":4},
                                          "today_earnings":{"withheld":1},
                                          "average_daily_earnings":{"month_name":"March","withheld":"true"}},
                                         "sales_chart":{"withheld":1},"breakdowns":{"withheld":"true"}})"
                                                    << true;
        // A mark directly under "statistics" belongs to no single figure and hides nothing. False
        // and null count as not withheld, so real zeros must show as ₹0.00 and not as "Hidden".
        QTest::newRow("figures of zero") << R"({"statistics":{"today_orders":{"count":4},
                                                 "today_earnings":{"amount":0,"formatted_amount":"₹0.00"},
                                                 "average_daily_earnings":{"month_name":"March","amount":0},
                                                 "withheld":true},
                                                "sales_chart":{"monthly_earnings":0,"withheld":false},
                                                "breakdowns":{"payment_methods":[],"withheld":null}})"
                                         << false;
    }
    // Most checks compare against a value chosen by "withheld", so both directions are tested:
    // hidden figures must not leak a zero, and real zeros must not be hidden.
    void withheldTakingsShowHidden()
    {
        QFETCH(QString, answer);
        QFETCH(bool, withheld);
        OrdersFixture f;
        RestaurantDashboardModel vm(*f.c);
        f.c->session().setDashboardData(RestaurantDashboardResponse::fromJson(j(answer)));
        const QVariantList cards = vm.statCards();
        QCOMPARE(cards.at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("4"));
        QCOMPARE(cards.at(0).toMap().value(QStringLiteral("withheld")).toBool(), false);
        // Cards 1 and 3 are today's earnings and the daily average, the two statistic cards that
        // carry money. Card 0 is checked apart because its count is shown in either case.
        for (int i : {1, 3}) {
            const QVariantMap card = cards.at(i).toMap();
            QCOMPARE(card.value(QStringLiteral("value")).toString(), withheld ? QStringLiteral("Hidden") : QStringLiteral("₹0.00"));
            QCOMPARE(card.value(QStringLiteral("withheld")).toBool(), withheld);
            QCOMPARE(card.value(QStringLiteral("comparison")).toString(),
                     withheld ? QStringLiteral("Not shown to your role") : i == 1 ? QStringLiteral("vs. yesterday")
                                                                                  : QStringLiteral("vs. prev month"));
        }
        // The title keeps the month even when the amount is hidden.
        QCOMPARE(cards.at(3).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Daily Avg (March)"));
        QCOMPARE(vm.salesWithheld(), withheld);
        QCOMPARE(vm.breakdownsWithheld(), withheld);
        QCOMPARE(vm.monthTotal(), withheld ? QStringLiteral("Hidden") : QStringLiteral("₹0.00"));
        // Comparing the emptiness with the flag covers both cases: no change text when withheld,
        // some text when the change is a real zero.
        QCOMPARE(vm.monthChange().isEmpty(), withheld);
        // Withheld sales give no bars at all, not even the placeholder bars that a chart without
        // sales shows.
        QCOMPARE(vm.bars().isEmpty(), withheld);
        QCOMPARE(vm.paymentHeadline(), withheld ? QStringLiteral("Hidden") : QStringLiteral("₹0.00"));
        QCOMPARE(vm.methodsPill(), withheld ? QStringLiteral("Hidden") : QStringLiteral("0 Methods"));
        QCOMPARE(vm.dishesChip(), withheld ? QStringLiteral("Hidden") : QStringLiteral("0 Dishes"));
        QCOMPARE(vm.tablesChip(), withheld ? QStringLiteral("Hidden") : QStringLiteral("0 Tables"));
        QCOMPARE(vm.paymentEmptyText(), withheld ? QStringLiteral("Not shown to your role")
                                                 : QStringLiteral("No payment collections recorded today"));
        QCOMPARE(vm.dishesEmptyText(), withheld ? QStringLiteral("Not shown to your role")
                                                : QStringLiteral("No dish sales recorded today"));
        QCOMPARE(vm.tablesEmptyText(), withheld ? QStringLiteral("Not shown to your role")
                                                : QStringLiteral("No table sales recorded today"));
    }

    // Covers the three ways an order can get a server id: from its own id, by looking its number
    // up on the server, or not at all. The fourth card is already paid.
    void markPaidHandsTheServerIdToThePaymentDialog()
    {
        OrdersFixture f;
        // The administrator role lets markPaid() past its permission check; without it the calls
        // would be refused before any order is looked up.
        f.c->admin().setUserRoles({QStringLiteral("Admin")});
        f.c->admin().setUserIsAdministrator(true);
        // "ORD-9" is listed on the server as order 9; "ORD-10" is not listed.
        f.server->on("GET", "/api/v1/pos/orders")
            .reply(200, j(R"({"status":true,"orders":[{"id":9,"order_number":"ORD-9","total":80}]})"));
        RestaurantOrder paid = order(QStringLiteral("58"), QStringLiteral("#58"));
        paid.isPaid = true;
        // The id "ORD-9" cannot be read as a server id, so the order has to be found on the server
        // by its number, where it has id 9.
        RestaurantOrder local = order(QStringLiteral("ORD-9"), QStringLiteral("ORD-9"));
        local.total = 80;
        // The order of this list fixes the rows used below: 0 is #57, 1 is ORD-9, 2 is ORD-10 and
        // 3 is the paid #58.
        f.c->orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("#57")), local,
            order(QStringLiteral("ORD-10"), QStringLiteral("ORD-10")), paid});
        RestaurantDashboardModel vm(*f.c);
        QSignalSpy payments(&vm, &RestaurantDashboardModel::paymentRequested);

        // The id "57" is itself the server's number. The signal is awaited, since markPaid() need
        // not have emitted it by the time it returns.
        vm.markPaid(0);
        QTRY_COMPARE(payments.count(), 1);
        // The dialog is handed the order itself too.
        QVariantMap first = payments.at(0).at(0).toMap();
        // take() removes the order from the map, so the rest can be compared as a whole and an
        // unexpected extra key would fail the test. The order itself is checked through one field.
        QCOMPARE(first.take(QStringLiteral("order")).value<RestaurantOrder>().orderNumber, QStringLiteral("#57"));
        QCOMPARE(first, (QVariantMap{{"existingOrderId", qint64(57)}, {"customAmount", 100.0}, {"customOrderNumber", "#57"}}));

        // Here the dialog must get 9, the id from the server's list, while the number shown stays
        // "ORD-9".
        vm.markPaid(1);
        QTRY_COMPARE(payments.count(), 2);
        QVariantMap second = payments.at(1).at(0).toMap();
        QCOMPARE(second.take(QStringLiteral("order")).value<RestaurantOrder>().total, 80.0);
        QCOMPARE(second, (QVariantMap{{"existingOrderId", qint64(9)}, {"customAmount", 80.0}, {"customOrderNumber", "ORD-9"}}));

        // This order is not in the server's list, so the user gets an error naming it and no
        // payment is requested.
        vm.markPaid(2);
        QTRY_COMPARE(f.banners->last(),
                     QStringLiteral("error: Order ORD-10 was not found on the server, so it cannot be marked paid"));
        // A settled card has no "Mark Paid".
        vm.markPaid(3);
        // The count is read after drain(), so a request set off late by row 2 or row 3 would still
        // be caught.
        f.drain();
        QCOMPARE(payments.count(), 2);
    }

    // A cancelled order offers no payment, whether its status or its status text says so.
    void cancelledOrderTakesNoPayment()
    {
        OrdersFixture f;
        f.c->admin().setUserRoles({QStringLiteral("Admin")});
        f.c->admin().setUserIsAdministrator(true);
        RestaurantOrder byText = order(QStringLiteral("58"), QStringLiteral("#58"));
        // The spaces, the capital and the single "l" test that the text is trimmed and compared
        // loosely. The status field is left as order() gives it, so the text alone must mark the
        // order as cancelled.
        byText.statusText = QStringLiteral(" Canceled ");
        RestaurantOrder paid = order(QStringLiteral("60"), QStringLiteral("#60"));
        paid.isPaid = true;
        f.c->orders().orders().replace(
            {order(QStringLiteral("57"), QStringLiteral("#57"), {.status = OrderStatus::cancelled}), byText,
                order(QStringLiteral("59"), QStringLiteral("#59")), paid});
        RestaurantDashboardModel vm(*f.c);
        QStringList actions;
        for (int row = 0; row < vm.rowCount(); ++row)
            actions.append(vm.rowData(row).value(QStringLiteral("mainAction")).toString());
        // In row order: cancelled by status, cancelled by text, open, paid. A cancelled card has
        // no main action, an open one offers payment and a paid one its receipt.
        QCOMPARE(actions, (QStringList{QString(), QString(), QStringLiteral("pay"), QStringLiteral("receipt")}));

        QSignalSpy payments(&vm, &RestaurantDashboardModel::paymentRequested);
        // Calling markPaid() directly shows that the model itself refuses cancelled orders and
        // does not rely on the card leaving the action out.
        vm.markPaid(0);
        vm.markPaid(1);
        f.drain();
        QCOMPARE(payments.count(), 0);
        // The open order does raise a request, so the silence above comes from the cancellation
        // and not from a missing permission or an unconnected spy.
        vm.markPaid(2);
        QTRY_COMPARE(payments.count(), 1);
    }

    // Runs the same actions first without and then with the permissions, on one model, so a grant
    // must take effect without building the model anew.
    void actionsPassThePermissionChecks()
    {
        OrdersFixture f;
        // A known starting tab makes it visible that the refused viewAllOrders() did not move the
        // user.
        f.c->session().setSelectedTabIndex(0);
        f.c->admin().setUserRoles({QStringLiteral("Cashier")});
        f.c->admin().setUserIsAdministrator(false);
        RestaurantOrder paid = order(QStringLiteral("58"), QStringLiteral("#58"));
        paid.isPaid = true;
        f.c->orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("#57")), paid});
        RestaurantDashboardModel vm(*f.c);
        QSignalSpy denied(&f.c.get()->admin(), &AdminDomain::permissionDenied);
        QSignalSpy payments(&vm, &RestaurantDashboardModel::paymentRequested);
        QSignalSpy receipts(&vm, &RestaurantDashboardModel::receiptRequested);

        // Row 0 is unpaid and row 1 paid, so each call would be valid for its order and the
        // permission is the one thing that stops it. receiptOf() takes the order from the details
        // map, as the details sheet does not go through a row.
        vm.markPaid(0);
        vm.receipt(1);
        vm.receiptOf(vm.details(0).value(QStringLiteral("order")));
        vm.viewAllOrders();
        f.drain();
        QCOMPARE(denied.count(), 4);
        // The signal's third argument is a message. The permission's name is what follows
        // "Required: " up to the line break, and the names must come in the order of the calls
        // above.
        QStringList required;
        for (const QList<QVariant> &args : denied)
            required.append(args.at(2).toString().section(QStringLiteral("Required: "), 1).section(QLatin1Char('\n'), 0, 0));
        QCOMPARE(required, (QStringList{"Settle Payment", "Print KOT / Bill", "Print KOT / Bill", "Show Order"}));
        QCOMPARE(payments.count(), 0);
        QCOMPARE(receipts.count(), 0);
        QCOMPARE(f.c->session().selectedTabIndex(), 0);

        // "show order" is granted in lower case while the check asks for "Show Order", so names
        // are matched without regard to case.
        f.c->admin().setUserPermissions({QStringLiteral("show order"), QStringLiteral("Print KOT / Bill"), QStringLiteral("Settle Payment")});
        // An open sub-view must be closed on the way to the orders tab; if it stayed set, the
        // check for std::nullopt below would fail.
        f.c->session().setActiveSubViewId(12);
        vm.viewAllOrders();
        QCOMPARE(f.c->session().selectedTabIndex(), 3);
        QCOMPARE(f.c->session().activeSubViewId(), std::nullopt);
        vm.receipt(1);
        QCOMPARE(receipts.count(), 1);
        QCOMPARE(receipts.at(0).at(0).value<RestaurantOrder>().id, QStringLiteral("58"));
        // After the grant the payment goes through and the denied count stays at 4, so allowed
        // actions raise no refusal.
        vm.markPaid(0);
        QTRY_COMPARE(payments.count(), 1);
        QCOMPARE(denied.count(), 4);
    }

    // Guards against a second load starting while one is running, and checks how the chip reads
    // during the load and after a failed one.
    void liveDataReloadsOnceAtATime()
    {
        OrdersFixture f;
        // The delay keeps the first request open long enough for the second tap to fall inside it;
        // with an immediate reply the test could not tell a blocked tap from a late one.
        f.server->on("GET", "/api/v1/dashboard").reply(200, {{"status", false}}).delay(200);
        RestaurantDashboardModel vm(*f.c);
        QSignalSpy loading(&vm, &RestaurantDashboardModel::loadingChanged);
        vm.refresh();
        // The syncing state is set before refresh() returns, which is what lets the second call
        // see that a load is under way.
        QVERIFY(vm.syncing());
        QCOMPARE(vm.chipText(), QStringLiteral("Syncing..."));
        vm.refresh();
        f.drain();
        QTRY_VERIFY(!vm.syncing());
        // The server refused the figures: the chip says so.
        QCOMPARE(vm.chipText(), QStringLiteral("Offline"));
        // The second tap is dropped, not queued: even after the first load has ended, the server
        // has seen one request.
        QCOMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/dashboard")).size(), 1);
        // Syncing, done, and the refusal recorded: one load.
        QCOMPARE(loading.count(), 3);
    }

    void detailsCarryTheOrder()
    {
        OrdersFixture f;
        // An empty restaurant name makes the sheet fall back to "Restaurant", as checked below.
        f.c->session().setRestaurantName(QString());
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("#57"));
        o.numberOfPax = 2;
        f.c->orders().orders().replace({o});
        RestaurantDashboardModel vm(*f.c);
        const QVariantMap d = vm.details(0);
        QCOMPARE(d.value(QStringLiteral("orderTitle")).toString(), QStringLiteral("Order #57"));
        QCOMPARE(d.value(QStringLiteral("guests")).toString(), QStringLiteral("2 Pax"));
        QCOMPARE(d.value(QStringLiteral("restaurantName")).toString(), QStringLiteral("Restaurant"));
        QCOMPARE(d.value(QStringLiteral("order")).value<RestaurantOrder>().id, QStringLiteral("57"));
        // Row 1 does not exist, so the map is empty and holds no default texts that could pass for
        // an order.
        QVERIFY(vm.details(1).isEmpty());
    }
};

QUENMORA_TEST(TestDashboardModel)
#include "tst_dashboard_model.moc"
