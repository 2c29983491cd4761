// The controller's state: initial values, the list models, the field macros, the shared
// operation helpers, the permission test and the built-in roles.
#include "TestMain.h"
#include "ControllerTestUtil.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/RestaurantController.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora::controller;
using quenmora::wire::Json;

namespace {
// Sets just the status and leaves the other fields at their defaults. That is enough for the tests
// that count orders by status or read a status back through QML.
RestaurantOrder orderWith(OrderStatus status)
{
    RestaurantOrder o;
    o.status = status;
    return o;
}
RestaurantKOT kotWith(KotStatus status)
{
    RestaurantKOT k;
    k.status = status;
    return k;
}
// The parentheses pick the size constructor, so the list holds n default-constructed records. The
// size checks of 2 in loadInitialDataEmptiesExactlyTheNineteenLists() rest on the default
// argument.
template <class T>
QList<T> some(int n = 2)
{
    return QList<T>(n);
}
}  // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills a table of
// rows, and the slot of the same name without the suffix runs once per row. Slots that need a
// store build their own RestaurantController, so no state passes from one test to the next and
// their order does not matter.
class TestControllerState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins the starting values of a controller nobody has touched. Other tests here lean on some
    // of them: settersNotifyOnlyOnChange() needs a pax count of 3, and
    // qmlSeesFieldsAndListModels() needs that count, the guest name and the unset sub view.
    // Changing a default means changing those tests too.
    void freshStoreHasTheInitialValues()
    {
        RestaurantController c;
        QCOMPARE(c.session().currentBranchName(), QStringLiteral("Indiranagar"));
        QCOMPARE(c.session().branchNames().size(), 3);
        QCOMPARE(c.session().selectedTabIndex(), 0);
        // An unset optional field shows in two forms: an empty optional on the C++ side and a null
        // QVariant on the variant side. Both are checked, because QML code compares the second one
        // with null.
        QVERIFY(!c.session().activeSubViewId());
        QVERIFY(c.session().activeSubViewIdVariant().isNull());
        QCOMPARE(c.cart().orderType(), OrderType::dineIn);
        QCOMPARE(c.cart().paxCount(), 3);
        QCOMPARE(c.cart().customerName(), QStringLiteral("Walk-in Guest"));
        // The two phone codes differ in form: the catalogue's list holds the code with a plus
        // sign, while the session's user code has digits alone. Code that compares or joins them
        // has to allow for that.
        QCOMPARE(c.catalogue().posPhoneCodes(), QStringList {QStringLiteral("+91")});
        QCOMPARE(c.admin().whatsAppStatus(), QStringLiteral("unknown"));
        QCOMPARE(c.session().restaurantName(), SessionDomain::sampleRestaurantName());
        QCOMPARE(c.session().userPhoneCode(), QStringLiteral("91"));
        QCOMPARE(c.catalogue().selectedMenuId(), QStringLiteral("all"));
        QCOMPARE(c.catalogue().selectedCategoryId(), QStringLiteral("all"));
        QCOMPARE(c.floor().selectedAreaFilter(), QStringLiteral("All"));
        QCOMPARE(c.cart().deliveryPlatform(), QStringLiteral("Default"));
        QCOMPARE(c.cart().discountType(), QStringLiteral("percent"));
        QVERIFY(c.cart().showOrderTypeModal());
        QCOMPARE(c.catalogue().kitchenStations().size(), 4);
        QCOMPARE(c.catalogue().kitchenStations().first(), QStringLiteral("Main Kitchen"));
        QVERIFY(!c.session().isLoggedIn());
        QVERIFY(!c.session().authUser());
        QVERIFY(c.session().authUserVariant().isNull());
        QVERIFY(c.orders().orders().isEmpty());
        // The report starts as an empty JSON object, not as JSON null. empty() holds for null as
        // well, so is_object() is the half of the check that tells them apart.
        QVERIFY(c.reports().salesReport().is_object() && c.reports().salesReport().empty());
        QVERIFY(!c.cart().draftOrderId());
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
    }

    // Fills the lists first, because a fresh store's lists are already empty and the checks would
    // then pass even if loadInitialData() did nothing. The lists filled after the "Kept" mark, and
    // the two JSON values, guard the other side: the call must not wipe roles, permissions, the
    // cart, fetched ongoing orders, drafts, status counts or the sales report.
    void loadInitialDataEmptiesExactlyTheNineteenLists()
    {
        RestaurantController c;
        c.floor().tables().replace(some<RestaurantTable>());
        c.catalogue().menuItems().replace(some<RestaurantMenuItem>());
        c.catalogue().menuCategories().replace(some<RestaurantCategory>());
        c.orders().orders().replace(some<RestaurantOrder>());
        c.kitchen().kots().replace(some<RestaurantKOT>());
        c.floor().reservations().replace(some<RestaurantReservation>());
        c.floor().waiterRequests().replace(some<RestaurantWaiterRequest>());
        c.people().customers().replace(some<RestaurantCustomer>());
        c.people().staffMembers().replace(some<RestaurantStaff>());
        c.people().deliveryExecutives().replace(some<RestaurantDeliveryExecutive>());
        c.money().expenses().replace(some<RestaurantExpense>());
        c.money().payments().replace(some<RestaurantPayment>());
        c.floor().areas().replace(some<RestaurantArea>());
        c.catalogue().modifierGroups().replace(some<RestaurantModifierGroup>());
        c.catalogue().customMenus().replace(some<RestaurantCustomMenu>());
        c.catalogue().itemCategories().replace(some<RestaurantItemCategoryRecord>());
        c.money().expenseCategories().replace(some<RestaurantExpenseCategoryRecord>());
        c.money().duePayments().replace(some<RestaurantDuePaymentRecord>());
        c.reports().cancelledOrderRecords().replace(some<RestaurantCancelledOrderRecord>());
        // Kept:
        c.admin().roles().replace(some<RestaurantRole>());
        c.admin().permissions().replace(some<RestaurantPermission>());
        c.cart().cartItems().replace(some<RestaurantCartItem>());
        c.orders().fetchedOngoingOrders().replace(some<RestaurantOrder>());
        c.orders().draftOrders().replace(some<RestaurantOrder>());
        c.orders().setOrderStatusCounts(Json{{"kot", 2}});
        c.reports().setSalesReport(Json{{"total", 10}});

        // The checks follow at once, with no event loop in between, so the lists must be empty by
        // the time this call returns.
        c.loadInitialData();

        QVERIFY(c.floor().tables().isEmpty());
        QVERIFY(c.catalogue().menuItems().isEmpty());
        QVERIFY(c.catalogue().menuCategories().isEmpty());
        QVERIFY(c.orders().orders().isEmpty());
        QVERIFY(c.kitchen().kots().isEmpty());
        QVERIFY(c.floor().reservations().isEmpty());
        QVERIFY(c.floor().waiterRequests().isEmpty());
        QVERIFY(c.people().customers().isEmpty());
        QVERIFY(c.people().staffMembers().isEmpty());
        QVERIFY(c.people().deliveryExecutives().isEmpty());
        QVERIFY(c.money().expenses().isEmpty());
        QVERIFY(c.money().payments().isEmpty());
        QVERIFY(c.floor().areas().isEmpty());
        QVERIFY(c.catalogue().modifierGroups().isEmpty());
        QVERIFY(c.catalogue().customMenus().isEmpty());
        QVERIFY(c.catalogue().itemCategories().isEmpty());
        QVERIFY(c.money().expenseCategories().isEmpty());
        QVERIFY(c.money().duePayments().isEmpty());
        QVERIFY(c.reports().cancelledOrderRecords().isEmpty());
        QCOMPARE(c.admin().roles().size(), 2);
        QCOMPARE(c.admin().permissions().size(), 2);
        QCOMPARE(c.cart().cartItems().size(), 2);
        QCOMPARE(c.orders().fetchedOngoingOrders().size(), 2);
        QCOMPARE(c.orders().draftOrders().size(), 2);
        // The parentheses around the Json value matter in these macros: the preprocessor does not
        // treat braces as grouping, so a bare comma inside them would split the macro argument in
        // two.
        QVERIFY(c.orders().orderStatusCounts() == (Json {{"kot", 2}}));
        QVERIFY(c.reports().salesReport() == (Json {{"total", 10}}));
    }

    // Walks one list through its edits and checks which model signal each edit raises. The ids go
    // from [1, 2] to [1, x, 2] by insert, [1, y, 2] by update, [y, 2] by removeAt, and [z, 2] by
    // edit. Later checks depend on the earlier steps, so a step added in the middle shifts the
    // signal counts and rows after it.
    void listModelSignalsWholesaleAndSingleEdits()
    {
        RestaurantController c;
        RecordList<RestaurantOrder> &orders = c.orders().orders();
        RestaurantListModel *model = c.orders().ordersModel();
        // A spy records only what is emitted after it is built, so the spies are set up before the
        // first write.
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy count(model, &RestaurantListModel::countChanged);
        QSignalSpy any(model, &RestaurantListModel::changed);

        RestaurantOrder a;
        a.id = QStringLiteral("1");
        RestaurantOrder b;
        b.id = QStringLiteral("2");
        // A wholesale replace counts as one model reset, not as two row inserts, and the row count
        // going from 0 to 2 raises countChanged once.
        orders.replace({a, b});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(count.size(), 1);

        RestaurantOrder x;
        x.id = QStringLiteral("x");
        orders.insert(1, x);
        QCOMPARE(inserted.size(), 1);
        // rowsInserted carries the parent, the first row and the last row, so argument 1 is the
        // first new row. For dataChanged below, argument 0 is the top-left index.
        QCOMPARE(inserted.last().at(1).toInt(), 1);
        QCOMPARE(orders.at(1).id, QStringLiteral("x"));

        x.id = QStringLiteral("y");
        orders.update(1, x);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model->get(1).value<RestaurantOrder>().id, QStringLiteral("y"));

        orders.removeAt(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(orders.first().id, QStringLiteral("y"));
        orders.removeAt(7);  // out of range: nothing
        QCOMPARE(removed.size(), 1);

        // The callback gets the whole list by reference and may change any row, so the edit is
        // reported as a reset, the second one after replace(), even though a single id changed
        // here.
        orders.edit([](QList<RestaurantOrder> &list) { list[0].id = QStringLiteral("z"); });
        QCOMPARE(reset.size(), 2);
        QCOMPARE(orders.first().id, QStringLiteral("z"));

        // No record changes here, yet dataChanged is raised a second time, after the one from
        // update(). This lets views read rows again when something outside the records affects how
        // they look.
        orders.refresh();
        QCOMPARE(changed.size(), 2);

        QCOMPARE(orders.indexWhere([](const RestaurantOrder &o) { return o.id == QLatin1String("2"); }), 1);
        // changed() is raised once for each of replace, insert, update, removeAt(0), edit and
        // refresh, which makes 6. The out-of-range removeAt(7) adds nothing, so a silent no-op
        // stays silent here too.
        QCOMPARE(any.size(), 6);
        QVERIFY(model->roleNames().values().contains("record"));
        // A row past the end yields an invalid QVariant instead of a default record, so callers
        // can tell a missing row from an empty one.
        QVERIFY(!model->get(9).isValid());

        orders.clear();
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(orders.isEmpty());
    }

    // Clearing a list that has never been written must be harmless. The second half covers rows
    // that are plain JSON instead of typed records: get() hands them out as a map with the JSON
    // keys, so the quantity 3 is read by name.
    void clearBeforeAnyWriteAndJsonRows()
    {
        RestaurantController c;
        c.reports().itemReportItems().clear();
        QVERIFY(c.reports().itemReportItems().isEmpty());
        c.reports().itemReportItems().replace({Json {{"name", "Paneer"}, {"qty", 3}}});
        const QVariantMap row = c.reports().itemReportItemsModel()->get(0).toMap();
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Paneer"));
        QCOMPARE(row.value(QStringLiteral("qty")).toInt(), 3);
    }

    // The setters compare before they notify. Without that, bindings would run again for nothing,
    // and two properties bound to each other could keep triggering one another.
    void settersNotifyOnlyOnChange()
    {
        RestaurantController c;
        QSignalSpy pax(&c.cart(), &CartDomain::paxCountChanged);
        // 3 is the starting pax count, so this write changes nothing and must stay silent. The
        // write of 4 is the first real change.
        c.cart().setPaxCount(3);
        QCOMPARE(pax.size(), 0);
        c.cart().setPaxCount(4);
        QCOMPARE(pax.size(), 1);

        QSignalSpy sub(&c.session(), &SessionDomain::activeSubViewIdChanged);
        c.session().setActiveSubViewId(12);
        c.session().setActiveSubViewId(12);
        QCOMPARE(sub.size(), 1);
        QCOMPARE(c.session().activeSubViewIdVariant().toInt(), 12);
        // A null QVariant clears the optional. It is the way back to "no sub view" for callers
        // that can pass only variants, where the int setter could merely store another number.
        c.session().activeSubViewIdFromVariant(QVariant());
        QVERIFY(!c.session().activeSubViewId());

        QSignalSpy table(&c.cart(), &CartDomain::selectedTableChanged);
        RestaurantTable t;
        t.id = QStringLiteral("7");
        c.cart().setSelectedTable(t);
        QCOMPARE(table.size(), 1);
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("7"));
        QCOMPARE(c.cart().selectedTableVariant().value<RestaurantTable>().id, QStringLiteral("7"));
        // The comparison is by the record's content, so handing back the stored record is no
        // change and the count stays at 1. Clearing the selection afterwards is a change and
        // raises it to 2.
        c.cart().setSelectedTable(c.cart().selectedTable());  // the same record
        QCOMPARE(table.size(), 1);
        c.cart().setSelectedTable({});
        QCOMPARE(table.size(), 2);
        QVERIFY(c.cart().selectedTableVariant().isNull());

        QSignalSpy counts(&c.orders(), &OrdersDomain::orderStatusCountsChanged);
        c.orders().setOrderStatusCounts(Json{{"paid", 2}});
        // This second object is built separately but has equal content. JSON fields are compared
        // by value, so the signal count remains 1.
        c.orders().setOrderStatusCounts(Json{{"paid", 2}});
        QCOMPARE(counts.size(), 1);
        QCOMPARE(c.orders().orderStatusCountsVariant().toMap().value(QStringLiteral("paid")).toInt(), 2);
    }

    // The counters are derived from the lists and are never set here. A wholesale replace must
    // move the number and raise its signal once, not once per record.
    void derivedCountersFollowTheirLists()
    {
        RestaurantController c;
        QSignalSpy active(&c.orders(), &OrdersDomain::activeOrdersCountChanged);
        QSignalSpy pending(&c.kitchen(), &KitchenDomain::pendingKotsCountChanged);
        c.orders().orders().replace(
            {orderWith(OrderStatus::inKitchen), orderWith(OrderStatus::ready), orderWith(OrderStatus::served),
                orderWith(OrderStatus::completed), orderWith(OrderStatus::cancelled), orderWith(OrderStatus::draft)});
        // Six orders with six different statuses give 2. inKitchen is one of the two that count:
        // in qmlSeesFieldsAndListModels(), appending such an order takes the number from 1 to 2.
        QCOMPARE(c.orders().activeOrdersCount(), 2);
        QCOMPARE(active.size(), 1);
        c.kitchen().kots().replace({kotWith(KotStatus::newKot), kotWith(KotStatus::served),
            kotWith(KotStatus::cancelled), kotWith(KotStatus::preparing)});
        // Three of the four tickets count, so just one of these four statuses is left out. In
        // particular, served and cancelled are not both excluded, which the word "pending" might
        // suggest.
        QCOMPARE(c.kitchen().pendingKotsCount(), 3);
        QCOMPARE(pending.size(), 1);
    }

    // QML reads and writes the domains' fields and list models on the domain objects themselves.
    void qmlSeesFieldsAndListModels()
    {
        // Declared before the engine on purpose of lifetime: locals are destroyed in reverse
        // order, so the QML object, the component and the engine go first, and no binding outlives
        // the domain objects it reads.
        RestaurantController c;
        c.orders().orders().replace({orderWith(OrderStatus::ready), orderWith(OrderStatus::served)});
        QQmlEngine engine;
        // The context properties must be in place before create(), since the bindings look these
        // names up as the object is built. The context does not take ownership, so the controller
        // keeps its domains.
        engine.rootContext()->setContextProperty(QStringLiteral("cart"), &c.cart());
        engine.rootContext()->setContextProperty(QStringLiteral("orders"), &c.orders());
        engine.rootContext()->setContextProperty(QStringLiteral("session"), &c.session());
        QQmlComponent component(&engine);
        // The strict === null needs the unset sub view to arrive as JavaScript null; undefined
        // would make noSubView false. The status binding reads a field of the record that get(1)
        // returns, and choose() writes an int field and an optional field through the same
        // properties QML reads.
        component.setData("import QtQml\n"
                          "QtObject {\n"
                          "  property int pax: cart.paxCount\n"
                          "  property int orderCount: orders.orders.count\n"
                          "  property bool noSubView: session.activeSubViewId === null\n"
                          "  property string name: cart.customerName\n"
                          "  property int active: orders.activeOrdersCount\n"
                          "  property int status: orders.orders.get(1).status\n"
                          "  function choose() { cart.paxCount = 6; session.activeSubViewId = 14 }\n"
                          "}\n",
            QUrl());
        // create() passes ownership to the caller and returns null if the text fails to compile,
        // in which case the next check prints the component's errors.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("pax").toInt(), 3);
        QCOMPARE(root->property("orderCount").toInt(), 2);
        QVERIFY(root->property("noSubView").toBool());
        QCOMPARE(root->property("name").toString(), QStringLiteral("Walk-in Guest"));
        QCOMPARE(root->property("active").toInt(), 1);
        QCOMPARE(root->property("status").toInt(), int(OrderStatus::served));
        QMetaObject::invokeMethod(root.get(), "choose");
        QCOMPARE(c.cart().paxCount(), 6);
        QCOMPARE(c.session().activeSubViewId(), std::optional<int>(14));
        // The bindings must follow the append without further help: the row count goes from 2 to 3
        // and the active count from 1 to 2, because the new order is in the kitchen.
        c.orders().orders().append(orderWith(OrderStatus::inKitchen));
        QCOMPARE(root->property("orderCount").toInt(), 3);
        QCOMPARE(root->property("active").toInt(), 2);
    }

    // Each row gives a reply and the result expected from each of the three tests. A test that is
    // loosened for one endpoint's replies shows up here in its own column.
    void successTests_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("statusOrSuccess");
        QTest::addColumn<bool>("success");
        QTest::newRow("status true") << QString("{\"status\": true}") << true << true << false;
        QTest::newRow("success true") << QString("{\"success\": true}") << false << true << true;
        // statusOrSuccess is a true "or": a status of false does not veto a success of true. The
        // plain status test still fails on the same reply.
        QTest::newRow("status false, success true") << QString("{\"status\": false, \"success\": true}") << false
                                                    << true << true;
        // Only a JSON boolean true passes. The text "true" here and the number 1 in the next row
        // fail all three tests, so truthy values are not taken for success.
        QTest::newRow("text true") << QString("{\"status\": \"true\", \"success\": \"true\"}") << false << false
                                   << false;
        QTest::newRow("number 1") << QString("{\"status\": 1, \"success\": 1}") << false << false << false;
        QTest::newRow("none") << QString("{}") << false << false << false;
    }
    void successTests()
    {
        QFETCH(QString, reply);
        QFETCH(bool, status);
        QFETCH(bool, statusOrSuccess);
        QFETCH(bool, success);
        const Json r = Json::parse(reply.toStdString());
        QCOMPARE(passes(r, SuccessTest::status), status);
        QCOMPARE(passes(r, SuccessTest::statusOrSuccess), statusOrSuccess);
        QCOMPARE(passes(r, SuccessTest::success), success);
    }

    // Each chain is an order of places to look for the text shown when a reply is refused. The
    // chain travels through the table as an int and refusalChains() casts it back. "Failed to x"
    // is the fallback given by the caller, expected where the chain finds nothing usable.
    void refusalChains_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("chain");
        QTest::addColumn<QString>("expected");
        const int message = int(Chain::message), messageError = int(Chain::messageError),
                  first = int(Chain::firstFieldError), firstList = int(Chain::firstFieldErrorListOnly),
                  all = int(Chain::allFieldErrors);
        QTest::newRow("message") << QString("{\"message\": \"Nope\"}") << message << QString("Nope");
        QTest::newRow("message null") << QString("{\"message\": null}") << message << QString("Failed to x");
        // A number is turned into text as JSON writes it, so 4.0 keeps its decimal part and does
        // not become "4".
        QTest::newRow("message number") << QString("{\"message\": 4.0}") << message << QString("4.0");
        QTest::newRow("error") << QString("{\"error\": \"Bad\"}") << messageError << QString("Bad");
        QTest::newRow("message before error") << QString("{\"message\": \"M\", \"error\": \"E\"}") << messageError
                                              << QString("M");
        QTest::newRow("error ignored by message chain") << QString("{\"error\": \"E\"}") << message
                                                        << QString("Failed to x");
        // Field errors win over the message. "First" means first in the reply: phone comes before
        // name here although name sorts first, so the parsed object has to keep the order of its
        // keys. Of the phone list, the first entry alone is used.
        QTest::newRow("first field error list")
            << QString("{\"message\": \"M\", \"errors\": {\"phone\": [\"Too short\", \"x\"], \"name\": [\"y\"]}}")
            << first << QString("Too short");
        QTest::newRow("first field error text") << QString("{\"errors\": {\"phone\": \"Taken\"}}") << first
                                                << QString("Taken");
        // The same reply as in the row above, but this chain accepts field errors only as lists.
        // The plain text is passed over, and with no message present the fallback is used.
        QTest::newRow("first field error text, list only") << QString("{\"errors\": {\"phone\": \"Taken\"}}")
                                                           << firstList << QString("Failed to x");
        // An error that is neither a list nor text gives no field error, so the chain moves on to
        // the message. The empty list in the next row does the same.
        QTest::newRow("first field error other") << QString("{\"message\": \"M\", \"errors\": {\"a\": 5}}") << first
                                                 << QString("M");
        QTest::newRow("first field error empty list") << QString("{\"message\": \"M\", \"errors\": {\"a\": []}}")
                                                      << first << QString("M");
        // This chain joins the errors of the fields with line breaks, in the reply's order, and
        // takes a list and a plain text alike.
        QTest::newRow("all field errors")
            << QString("{\"message\": \"M\", \"errors\": {\"phone\": [\"Too short\"], \"name\": \"Missing\"}}") << all
            << QString("Too short\nMissing");
        // Here errors is an empty array instead of an object, a shape the chain must accept
        // without throwing before it falls back to the message.
        QTest::newRow("all field errors, none") << QString("{\"message\": \"M\", \"errors\": []}") << all
                                                << QString("M");
    }
    void refusalChains()
    {
        QFETCH(QString, reply);
        QFETCH(int, chain);
        QFETCH(QString, expected);
        QCOMPARE(refusalText(Json::parse(reply.toStdString()), Chain(chain), QStringLiteral("Failed to x")), expected);
    }

    // serverText() falls back to the given text on a null message. strictMessage() returns an
    // empty optional when the key is missing, but throws when the message is an object, so its
    // callers must be ready for an exception.
    void serverTextAndStrictMessage()
    {
        QCOMPARE(serverText(Json{{"message", "Saved"}}, QStringLiteral("Fixed")), QStringLiteral("Saved"));
        QCOMPARE(serverText(Json{{"message", nullptr}}, QStringLiteral("Fixed")), QStringLiteral("Fixed"));
        QCOMPARE(strictMessage(Json{{"message", "ok"}}), std::optional<QString>(QStringLiteral("ok")));
        QVERIFY(!strictMessage(Json::object()));
        QVERIFY_THROWS_EXCEPTION(std::exception, strictMessage(Json{{"message", Json{{"a", 1}}}}));
    }

    // BusyFlag reports true when built and false when destroyed, so the flag is cleared on a
    // normal exit as well as on a throw.
    void busyFlagClearsOnEveryPath()
    {
        QList<bool> writes;
        {
            BusyFlag f([&](bool on) { writes.append(on); });
        }
        QCOMPARE(writes, (QList<bool>{true, false}));
        writes.clear();
        try {
            // With false as the second argument the opening call is skipped and only the closing
            // one remains. The throw is caught in this function, so the stack is unwound and the
            // destructor runs before the handler's body.
            BusyFlag f([&](bool on) { writes.append(on); }, false);
            throw std::runtime_error("x");
        } catch (...) {
        }
        QCOMPARE(writes, (QList<bool>{false}));
    }

    void recordsUnderTakesOnlyMapsFromTheFirstList()
    {
        const Json reply = Json::parse("{\"data\": \"x\", \"orders\": [{\"id\": 5}, 3, {\"id\": \"6\"}]}");
        // The keys are tried in order. "data" holds text, not a list, so the search goes on to
        // "orders", where the bare 3 is dropped and the two maps remain.
        const auto orders = recordsUnder<RestaurantOrder>(reply, {"data", "orders"});
        QVERIFY(orders);
        QCOMPARE(orders->size(), 2);
        QCOMPARE(orders->at(1).id, QStringLiteral("6"));
        QVERIFY(!recordsUnder<RestaurantOrder>(reply, {"none"}));
        // An empty list is a valid answer and gives an optional that holds an empty list, unlike
        // the missing key above, which gives no value. Callers can thus tell "no records" from
        // "not sent".
        const auto empty = recordsUnder<RestaurantOrder>(Json{{"orders", Json::array()}}, {"orders"});
        QVERIFY(empty && empty->isEmpty());
        const Json names = Json::parse("[\" Admin \", \"\", 7, \"  \"]");
        // Entries are trimmed, blank ones are dropped and numbers become text: " Admin " gives
        // "Admin", 7 gives "7", and the other two vanish. A null pointer gives no value at all,
        // not an empty list.
        QCOMPARE(*trimmedTexts(&names), (QStringList{QStringLiteral("Admin"), QStringLiteral("7")}));
        QVERIFY(!trimmedTexts(nullptr));
    }

    void errorTextOfExceptions()
    {
        QCOMPARE(errorText(std::make_exception_ptr(std::runtime_error("boom"))), QStringLiteral("boom"));
        // Anything can be thrown in C++, and an int has no what() to read, so a fixed text stands
        // in for it.
        QCOMPARE(errorText(std::make_exception_ptr(42)), QStringLiteral("Unknown error"));
    }

    // The rows separate three inputs that are easy to mix up: the administrator flag, the role
    // names and the permission names. The flag allows everything in these rows, role names decide
    // nothing, and permission names are compared as whole names.
    void permissionTest_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        // The built-in administrator role (known by its identity, not by a name) passes anything.
        QTest::newRow("administrator passes anything") << true << QStringList{QStringLiteral("Admin")} << QStringList()
                                                       << QString("No Such Permission") << true;
        QTest::newRow("renamed administrator") << true << QStringList{QStringLiteral("Owner")} << QStringList()
                                               << QString("Show Menu") << true;
        // A name gives nothing beyond the role's permissions, "Admin" itself included.
        QTest::newRow("a role named Admin") << false << QStringList{QStringLiteral("Admin")}
                                            << QStringList{QStringLiteral("Show Order"), QStringLiteral("Show POS")}
                                            << QString("Manage Settings") << false;
        QTest::newRow("Admin with a no-break space")
            << false << QStringList{QString::fromUtf8("Admin\u00A0")}
            << QStringList{QStringLiteral("Show Order"), QStringLiteral("Show POS")} << QString("Show Staff") << false;
        QTest::newRow("badminton coach") << false << QStringList{QStringLiteral("Badminton Coach")}
                                         << QStringList{QStringLiteral("Show Order")} << QString("Manage Settings")
                                         << false;
        QTest::newRow("restaurant admin") << false << QStringList{QStringLiteral("Restaurant Admin")} << QStringList()
                                          << QString("Show Staff") << false;
        QTest::newRow("owner") << false << QStringList{QStringLiteral("Owner")} << QStringList() << QString("Show Reports")
                               << false;
        QTest::newRow("co-owner") << false << QStringList{QStringLiteral("Waiter"), QStringLiteral("Co-OWNER")}
                                  << QStringList() << QString("Show Menu") << false;
        QTest::newRow("owner with the permission") << false << QStringList{QStringLiteral("Owner")}
                                                   << QStringList{QStringLiteral("Show Reports")}
                                                   << QString("Show Reports") << true;
        QTest::newRow("role with the permission") << false << QStringList{QStringLiteral("Waiter")}
                                                  << QStringList{QStringLiteral("Show Menu")}
                                                  << QString("Show Menu") << true;
        // Both sides are normalised: " Show Menu " and "  show menu " match after trimming, with
        // case ignored.
        QTest::newRow("padded, other case") << false << QStringList{QStringLiteral("Waiter")}
                                            << QStringList{QStringLiteral(" Show Menu ")}
                                            << QString("  show menu ") << true;
        QTest::newRow("role without the permission") << false << QStringList{QStringLiteral("Waiter")}
                                                     << QStringList{QStringLiteral("Show Menu")}
                                                     << QString("Show Reports") << false;
        // Holding "Show Menu Item" must not grant "Show Menu", which rules out a prefix or
        // substring match.
        QTest::newRow("no prefix match") << false << QStringList{QStringLiteral("Chef")}
                                         << QStringList{QStringLiteral("Show Menu Item")} << QString("Show Menu")
                                         << false;
        QTest::newRow("signed out") << false << QStringList() << QStringList() << QString("Show Menu") << false;
    }
    // Checks the question and the gate together, so hasUserPermission() and enforcePermission()
    // cannot drift apart. For each row exactly one thing happens: the action runs once, or
    // permissionDenied is raised once.
    void permissionTest()
    {
        QFETCH(bool, administrator);
        QFETCH(QStringList, roles);
        QFETCH(QStringList, permissions);
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        RestaurantController c;
        c.admin().setUserIsAdministrator(administrator);
        c.admin().setUserRoles(roles);
        c.admin().setUserPermissions(permissions);
        QCOMPARE(c.admin().hasUserPermission(name), allowed);

        int ran = 0;
        QSignalSpy denied(&c.admin(), &AdminDomain::permissionDenied);
        c.admin().enforcePermission(this, name, [&] { ++ran; });
        QCOMPARE(ran, allowed ? 1 : 0);
        QCOMPARE(denied.size(), allowed ? 0 : 1);
        if (!allowed) {
            // The denial carries the object passed to enforcePermission(), then the title, then
            // the text, so a receiver can tell which object asked. Changing the order of the
            // signal's arguments breaks this.
            QCOMPARE(denied.first().at(0).value<QObject *>(), this);
            QCOMPARE(denied.first().at(1).toString(), QStringLiteral("Access Denied"));
            QCOMPARE(denied.first().at(2).toString(), AdminDomain::permissionDeniedText(name));
        }
    }

    void deniedDialogText()
    {
        QCOMPARE(AdminDomain::permissionDeniedText(QStringLiteral("Show Reports")),
            QStringLiteral("You do not have permission to perform this action.\n\nRequired: Show Reports\n\n"
                           "Please contact your Restaurant Admin."));
    }

    void builtInRolesAndPermissions()
    {
        const QList<RestaurantRole> roles = AdminDomain::defaultRoles();
        QCOMPARE(roles.size(), 3);
        QCOMPARE(roles[0].displayName, QStringLiteral("Branch Head"));
        QCOMPARE(roles[0].permissionIds.size(), 37);
        QCOMPARE(roles[1].displayName, QStringLiteral("Waiter"));
        // These numbers are permission ids, which the loop below ties to list positions as index
        // plus one. Id 24, for example, is permissions[23], "Print KOT / Bill". Inserting a
        // permission in the middle would silently change what these roles grant.
        QCOMPARE(roles[1].permissionIds, (QList<qint64>{2, 6, 10, 13, 14, 16, 19, 20, 21, 24, 26}));
        QCOMPARE(roles[2].permissionIds, (QList<qint64>{2, 6, 20, 21, 24}));
        for (const auto &r : roles) {
            QVERIFY(r.isDefault);
            QVERIFY(!r.internalName);
        }
        const auto &permissions = AdminDomain::defaultPermissions();
        QCOMPARE(permissions.size(), 37);
        for (int i = 0; i < 37; ++i) {
            // Ids run from 1 to 37 without gaps and in list order. The 37 ids of the first role
            // match that length, so a permission added at the end needs a look at the roles as
            // well.
            QCOMPARE(permissions[i].id, qint64(i + 1));
            QCOMPARE(permissions[i].guardName, QStringLiteral("web"));
            QVERIFY(!permissions[i].moduleId);
            QVERIFY(!permissions[i].isAssigned);
        }
        QCOMPARE(permissions[23].name(), QStringLiteral("Print KOT / Bill"));
        QCOMPARE(permissions[23].group, std::optional<QString>(QStringLiteral("ORDER")));
        QCOMPARE(permissions[36].name(), QStringLiteral("Manage Roles"));
        QCOMPARE(permissions[36].resolvedGroup(), QStringLiteral("SETTINGS"));
        QCOMPARE(permissions[12].resolvedGroup(), QStringLiteral("WAITER REQUEST"));
    }

    // JavaScript has one number type, yet the JSON must show 12.5 as a fraction and 4 without a
    // decimal part. The keys must keep the order they were written in; sorted, clone_menu would
    // come first. Comparing the dumped text catches both, which comparing values might not.
    void javascriptBodiesKeepTheirOrderAndNumbers()
    {
        QJSEngine engine;
        // The outer parentheses make the script an object literal; without them the leading brace
        // would open a block.
        const QJSValue v = engine.evaluate(QStringLiteral(
            "({ name: 'Main', lat: 12.5, count: 4, clone_menu: true, tags: ['a', 2], none: null })"));
        const Json j = jsToJson(v);
        QCOMPARE(QString::fromStdString(j.dump()),
                 QStringLiteral("{\"name\":\"Main\",\"lat\":12.5,\"count\":4,\"clone_menu\":true,"
                                "\"tags\":[\"a\",2],\"none\":null}"));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not in a header. It has to follow the class, since the generated code refers to its full
// definition.
QUENMORA_GUI_TEST(TestControllerState)

#include "tst_controller_state.moc"
