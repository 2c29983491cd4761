// Customers, staff and role deletion against the scripted server: exact requests, banners,
// optimistic edits and their undo, lists kept when a load fails.
#include "TestMain.h"
#include "AdminFixture.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"

#include <QtTest/QTest>

using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;
using quenmora::test::textsOf;
using quenmora::wire::Json;

namespace {

// Only id and name are set; the other fields keep their defaults, which is enough because these
// tests compare customers by name. The id is text although the scripted replies send numbers: a
// reply's 5 is expected as "5" once read.
RestaurantCustomer customer(const QString &id, const QString &name)
{
    RestaurantCustomer c;
    c.id = id;
    c.name = name;
    return c;
}

// Shift and isSelf are filled although updateStaff takes neither as an argument. An edit that
// rebuilt the record from its arguments alone would lose "Morning" and true, and the tests for
// editing and undoing would notice.
RestaurantStaff member(const QString &id, const QString &name, const QString &role)
{
    RestaurantStaff s;
    s.id = id;
    s.name = name;
    s.roleName = role;
    s.shift = QStringLiteral("Morning");
    s.isSelf = true;
    return s;
}

// Names come back in list order, so each comparison checks the order of the rows as well as their
// presence. That matters where a failed delete puts a row back in another place.
QStringList customerNames(RestaurantController &c)
{
    return textsOf(c.people().customers(), &RestaurantCustomer::name);
}

QStringList staffNames(RestaurantController &c) { return textsOf(c.people().staffMembers(), &RestaurantStaff::name); }

}  // namespace

// Each slot follows the same path: script the replies by method and route, seed the domain's
// lists, await one controller call, then compare the list, the banners and the recorded requests.
// The fixture in f is the only state the slots share. A failed QCOMPARE or QVERIFY returns from
// the slot at once, so later checks in it do not run.
class TestAdminPeople : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;

private Q_SLOTS:
    // QtTest calls this before every test function and again before every data row, so scripted
    // replies, recorded requests and banners start afresh. Checks on the complete request list or
    // banner list depend on that.
    void init() { f = std::make_unique<AdminFixture>(); }
    // Runs after a failed test too. Releasing the fixture here means the old one is gone before
    // init builds the next; the assignment in init alone would construct the new fixture while the
    // old one still existed.
    void cleanup() { f.reset(); }

    // ---- Customers -------------------------------------------------------------------------

    void customerDirectoryReplacesListAndPagination()
    {
        // The bare 7 between the two customers is not an object. It has to be skipped without
        // losing the row after it, so "Ravi" must still arrive.
        f->server->on("GET", "/api/v1/customers")
            .reply(200, parse("{\"status\": true, \"customers\": [{\"id\": 1, \"name\": \"Asha\"}, 7, "
                              "{\"id\": 2, \"name\": \"Ravi\"}], \"pagination\": {\"total\": 2}}"));
        // "Old" is there to tell replacing from appending: if the load only added rows, the name
        // would show up in the comparison below.
        f->c().people().customers().replace({customer("9", "Old")});
        // The trace has to exist before the fetch starts, or the change to true would be missed.
        // Exactly two values are expected, so a flag that flickered or stayed set would fail.
        quenmora::test::FlagTrace busy(
            &f->c().people(), &PeopleDomain::isCustomersLoadingChanged, &PeopleDomain::isCustomersLoading);
        await(f->c().people().fetchCustomersApi(QStringLiteral("  asha ")));
        QCOMPARE(customerNames(f->c()), (QStringList{"Asha", "Ravi"}));
        QCOMPARE_JSON(f->c().people().customersPagination(), Json({{"total", 2}}));
        QCOMPARE(busy.values, (QList<bool>{true, false}));
        const auto request = f->server->lastRequest();
        // The typed "  asha " goes out as "asha". The items are compared as an ordered list, so an
        // extra parameter or another order fails as well.
        QCOMPARE(request.queryItems(), (QList<std::pair<QString, QString>>{
                                           {"page", "1"}, {"per_page", "15"}, {"search", "asha"}}));
        QVERIFY(f->banners->lines().isEmpty());
    }

    void customerDirectoryFallsBackToPosCustomers()
    {
        // The reply succeeds but has no "customers" key, and that sends the load on to the
        // point-of-sale route. An empty "customers" array would be a different case.
        f->server->on("GET", "/api/v1/customers").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/pos/customers")
            .reply(200, parse("{\"status\": true, \"customers\": [{\"id\": 5, \"name\": \"Meera\", \"phone\": \"98\"}]}"));
        // The fallback reply carries no pagination, so the value set here must survive the load.
        // It would show if the fallback path cleared it.
        f->c().people().setCustomersPagination(Json{{"page", 3}});
        await(f->c().people().fetchCustomersApi(QStringLiteral(" mee")));
        QCOMPARE(customerNames(f->c()), QStringList{"Meera"});
        QCOMPARE(f->c().people().customers().at(0).id, QStringLiteral("5"));
        // The fallback row has no order count, and the field must then read 0.
        QCOMPARE(f->c().people().customers().at(0).totalOrders, 0);
        QCOMPARE_JSON(f->c().people().customersPagination(), Json({{"page", 3}}));
        QCOMPARE(f->server->lastRequest().path, QStringLiteral("/api/v1/pos/customers"));
        // The fallback passes the search on as typed, leading blank included, whereas the first
        // route gets it trimmed.
        QCOMPARE(f->server->lastRequest().queryValue("search"), std::optional<QString>(" mee"));
    }

    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once per
    // row. The two names must change together, and the column names must match the QFETCH names.
    void customerDirectoryKeptWhenLoadFails_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused, fallback empty") << false;
        QTest::newRow("no connection") << true;
    }
    void customerDirectoryKeptWhenLoadFails()
    {
        QFETCH(bool, serverDown);
        f->server->on("GET", "/api/v1/customers").reply(500, Json{{"status", false}, {"message", "Server Error"}});
        f->server->on("GET", "/api/v1/pos/customers").reply(500, Json{{"status", false}});
        // With the server stopped, the two 500 replies scripted above are not used. One row thus
        // covers refusals by both routes, the other a connection that cannot be made.
        if (serverDown)
            f->server->stop();
        f->c().people().customers().replace({customer("1", "Asha"), customer("2", "Ravi")});
        await(f->c().people().fetchCustomersApi());
        QCOMPARE(customerNames(f->c()), (QStringList{"Asha", "Ravi"}));
        QVERIFY(!f->c().people().isCustomersLoading());
        // A failed directory load is silent: the old rows stay, the loading flag drops and no
        // banner is raised.
        QVERIFY(f->banners->lines().isEmpty());
    }

    void addCustomerSendsNormalisedBody_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // The digits of "+91 98765 43210" are 919876543210, twelve of them; the leading 91 moves
        // to phone_code and 9876543210 remains. E-mail and address lose their outer blanks.
        QTest::newRow("country code and blanks") << QString("+91 98765 43210") << QString(" a@b.in ")
                                                 << QString(" 12 MG Road ")
                                                 << QString("{\"name\":\"Asha\",\"phone\":\"9876543210\",\"phone_code\":\"91\","
                                                            "\"email\":\"a@b.in\",\"delivery_address\":\"12 MG Road\"}");
        // A blank e-mail and a null address must leave their keys out of the body altogether
        // instead of sending empty strings.
        QTest::newRow("dashes, blank e-mail and address") << QString("+91-98765-43210") << QString("  ") << QString()
                                                          << QString("{\"name\":\"Asha\",\"phone\":\"9876543210\",\"phone_code\":\"91\"}");
        // Eleven digits starting with 91 still lose the prefix, which leaves the nine digits
        // 987654321. Together with the next row this marks the boundary: the prefix goes at eleven
        // digits and stays at ten.
        QTest::newRow("eleven digits from 91") << QString("91987654321") << QString() << QString()
                                               << QString("{\"name\":\"Asha\",\"phone\":\"987654321\",\"phone_code\":\"91\"}");
        // Here 91 is the start of a ten-digit number, so it is kept. Stripping it would leave only
        // eight digits.
        QTest::newRow("ten digits from 91 kept") << QString("9198765432") << QString() << QString()
                                                 << QString("{\"name\":\"Asha\",\"phone\":\"9198765432\",\"phone_code\":\"91\"}");
    }
    void addCustomerSendsNormalisedBody()
    {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        f->server->on("POST", "/api/v1/customers").reply(201, Json{{"status", true}});
        f->server->on("GET", "/api/v1/customers").reply(200, parse("{\"status\": true, \"customers\": []}"));
        QVERIFY(await(f->c().people().addCustomerApi(QStringLiteral(" Asha "), phone, email, address)));
        const Json body = f->bodiesTo("POST", "/api/v1/customers").value(0);
        // The expected text is parsed and dumped again so that spacing cannot matter. Key order
        // still does, since both sides are compared as text.
        QCOMPARE(body.dump(), Json::parse(expected.toStdString()).dump());
        // The banner repeats the name as typed, blanks included, which explains the double spaces;
        // the body above carries the trimmed "Asha".
        QCOMPARE(f->banners->lines(), QStringList{"success:  Asha  added to customers"});
        // Those of the phone are read before the send (what an unknown outcome is read back
        // against); the whole directory is reloaded after it, without search.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/customers", "POST /api/v1/customers", "GET /api/v1/customers"}));
        // The expected search is taken from the body that was sent, so the read before the send
        // must use the normalised phone: 9876543210, not "+91 98765 43210".
        QCOMPARE(f->server->requests().at(0).queryValue("search"),
                 std::optional<QString>(QString::fromStdString(body["phone"].get<std::string>())));
        // std::nullopt means the parameter is absent, which differs from being sent with an empty
        // value.
        QCOMPARE(f->server->lastRequest().queryValue("search"), std::nullopt);
    }

    void customerSaveRefusalTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("banner");
        // A field error outranks "message", and only the first entry of its list is shown: "Phone
        // taken", neither "x" nor "Invalid".
        QTest::newRow("first field error of a list")
            << QString("{\"status\": false, \"message\": \"Invalid\", \"errors\": {\"phone\": [\"Phone taken\", \"x\"]}}")
            << QString("error: Phone taken");
        QTest::newRow("field error as text")
            << QString("{\"status\": false, \"message\": \"Invalid\", \"errors\": {\"phone\": \"Bad phone\"}}")
            << QString("error: Bad phone");
        // An empty errors map does not count as a field error, so the text falls back to
        // "message". Adding staff treats the same reply differently, as its own rows show.
        QTest::newRow("empty errors map") << QString("{\"status\": false, \"message\": \"Invalid\", \"errors\": {}}")
                                          << QString("error: Invalid");
        QTest::newRow("nothing to say") << QString("{\"status\": \"true\"}") << QString("error: Failed to update customer");
    }
    void customerSaveRefusalTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, banner);
        f->server->on("PUT", "/api/v1/customers/7").reply(422, Json::parse(reply.toStdString()));
        QVERIFY(!await(f->c().people().updateCustomerApi("7", "Asha", "9876543210", "", "")));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        // A refused update is not followed by a reload, and unlike adding a customer, an update
        // does no read before its send.
        QCOMPARE(f->requestLines(), QStringList{"PUT /api/v1/customers/7"});
    }

    void customerUpdateAcceptsSuccessFlag()
    {
        // The two flags contradict each other on purpose: "success": true is enough even beside
        // "status": false.
        f->server->on("PUT", "/api/v1/customers/7").reply(200, Json{{"status", false}, {"success", true}});
        f->server->on("GET", "/api/v1/customers").reply(200, parse("{\"status\": true, \"customers\": []}"));
        QVERIFY(await(f->c().people().updateCustomerApi("7", "Asha", "9876543210", "", "")));
        QCOMPARE(f->banners->lines(), QStringList{"success: Asha updated successfully"});
    }

    void deleteCustomerRemovesOnlyOnSuccess()
    {
        // Two rows share the id "1". Removal goes by id, so a successful delete must drop both,
        // including "Asha again", whose name was not the one passed in.
        f->c().people().customers().replace(
            {customer("1", "Asha"), customer("2", "Ravi"), customer("1", "Asha again")});
        // The replies are used in turn: the first delete is refused and the second succeeds. The
        // list must be complete after the first, so a customer's row goes only once the server
        // agrees, unlike a staff member's.
        f->server->on("DELETE", "/api/v1/customers/1")
            .reply(409, Json{{"status", false}, {"error", "Has open orders"}})
            .reply(200, Json{{"success", true}});
        QVERIFY(!await(f->c().people().deleteCustomerApi("1", "Asha")));
        QCOMPARE(customerNames(f->c()), (QStringList{"Asha", "Ravi", "Asha again"}));
        QVERIFY(await(f->c().people().deleteCustomerApi("1", "Asha")));
        QCOMPARE(customerNames(f->c()), QStringList{"Ravi"});
        QCOMPARE(f->banners->lines(),
                 (QStringList{"error: Has open orders", "success: Asha removed from customers"}));
        // Nothing is reloaded.
        QCOMPARE(f->server->count("GET", "/api/v1/customers"), 0);
    }

    void customerOrderHistory()
    {
        // The stray 3 in the first reply must be skipped. The second reply holds an order but says
        // "status": false, so its order must not be returned and the result is an empty list.
        f->server->on("GET", "/api/v1/customers/4/orders")
            .reply(200, parse("{\"status\": true, \"orders\": [{\"id\": 11, \"order_number\": \"ORD-11\"}, 3]}"))
            .reply(200, parse("{\"status\": false, \"orders\": [{\"id\": 12}]}"));
        const QList<CustomerOrder> orders = await(f->c().people().fetchCustomerOrdersApi("4"));
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders.at(0).orderNumber, QStringLiteral("ORD-11"));
        QCOMPARE(f->server->lastRequest().queryItems(),
                 (QList<std::pair<QString, QString>>{{"page", "1"}, {"per_page", "15"}}));
        QVERIFY(await(f->c().people().fetchCustomerOrdersApi("4")).isEmpty());
        // The refused second load raises no banner; the caller only sees an empty list.
        QVERIFY(f->banners->lines().isEmpty());
    }

    // ---- Staff -----------------------------------------------------------------------------

    void staffLoadReadsRolesAndDirectory()
    {
        // The roles mix the awkward cases: an empty object and a bare 5 to skip, "waiter" without
        // a display name, and "Head Chef" listed twice under different internal names. "data" is
        // an object here, not an array, so the staff have to come from "staff".
        f->server->on("GET", "/api/v1/staff")
            .reply(200, parse("{\"roles\": [{\"display_name\": \"Head Chef\", \"name\": \"head_chef\"}, {}, 5,"
                              " {\"name\": \"waiter\"}, {\"display_name\": \"Head Chef\", \"name\": \"chef_2\"}],"
                              " \"data\": {\"x\": 1}, \"staff\": [{\"id\": 3, \"name\": \"Kiran\"}, \"junk\"]}"));
        quenmora::test::FlagTrace busy(
            &f->c().people(), &PeopleDomain::isStaffLoadingChanged, &PeopleDomain::isStaffLoading);
        await(f->c().people().fetchStaffApi());
        // A label appears once however often it is listed, and a role without a display name is
        // offered under its internal name.
        QCOMPARE(f->c().people().staffRoleOptions(), (QStringList {"Head Chef", "waiter"}));
        // For a repeated label the later role wins: "Head Chef" first maps to head_chef and then
        // to chef_2.
        QCOMPARE(f->c().people().roleInternalNames().value("Head Chef").toString(), QStringLiteral("chef_2"));
        // Internal names are stored as keys to themselves too, so a role given by its internal
        // name also resolves. The first role can still be reached this way after its label went to
        // chef_2.
        QCOMPARE(f->c().people().roleInternalNames().value("head_chef").toString(), QStringLiteral("head_chef"));
        QCOMPARE(f->c().people().roleInternalNames().value("waiter").toString(), QStringLiteral("waiter"));
        QCOMPARE(staffNames(f->c()), QStringList{"Kiran"});
        QCOMPARE(busy.values, (QList<bool>{true, false}));
    }

    void staffLoadKeepsDirectoryWhenItFails_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused") << false;
        QTest::newRow("no connection") << true;
    }
    void staffLoadKeepsDirectoryWhenItFails()
    {
        QFETCH(bool, serverDown);
        f->server->on("GET", "/api/v1/staff").reply(403, Json{{"status", false}, {"message", "Forbidden"}});
        if (serverDown)
            f->server->stop();
        f->c().people().staffMembers().replace({member("1", "Kiran", "Chef")});
        // The role options are seeded along with the staff because both come from the same reply,
        // and a failed load must leave both alone.
        f->c().people().setStaffRoleOptions({"Chef"});
        await(f->c().people().fetchStaffApi());
        QCOMPARE(staffNames(f->c()), QStringList{"Kiran"});
        QCOMPARE(f->c().people().staffRoleOptions(), QStringList {"Chef"});
        QVERIFY(!f->c().people().isStaffLoading());
    }

    void resolveRoleInternalName()
    {
        f->c().people().setRoleInternalNames({{"Head Chef", "head_chef"}, {"head_chef", "head_chef"}});
        QCOMPARE(f->c().people().resolveRoleInternalName("Head Chef"), QStringLiteral("head_chef"));
        // "head chef" equals neither key exactly and must still resolve, so matching is looser
        // than a plain map lookup.
        QCOMPARE(f->c().people().resolveRoleInternalName("head chef"), QStringLiteral("head_chef"));
        // An unknown role comes back unchanged instead of empty, so there is still a name to send.
        QCOMPARE(f->c().people().resolveRoleInternalName("Cashier"), QStringLiteral("Cashier"));
    }

    void addStaffSendsBodyAndReloads()
    {
        f->c().people().setRoleInternalNames({{"Head Chef", "head_chef"}});
        f->server->on("POST", "/api/v1/staff").reply(201, Json{{"success", true}});
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": []}"));
        await(f->c().people().addStaff("k@x.in", "Kiran", "s3cret-pass", "+91 (98) 7654", "+91", "head chef"));
        const Json body = f->bodiesTo("POST", "/api/v1/staff").value(0);
        // keysOf is compared in order, so adding, dropping or moving a field in the body fails
        // here. The password pair is last and is present only when a password is given.
        QCOMPARE(keysOf(body), (QStringList{"name", "role", "role_name", "phone", "phone_number", "email", "phone_code",
                                            "password", "password_confirmation"}));
        QCOMPARE_JSON(body["role"], Json("head_chef"));
        QCOMPARE_JSON(body["role_name"], Json("head_chef"));
        QCOMPARE_JSON(body["phone"], Json("+91 (98) 7654"));
        // "phone" keeps the text as typed while "phone_number" holds only its digits: "+91 (98)
        // 7654" becomes 91987654. The phone code likewise loses its plus sign.
        QCOMPARE_JSON(body["phone_number"], Json("91987654"));
        QCOMPARE_JSON(body["phone_code"], Json("91"));
        QCOMPARE_JSON(body["password_confirmation"], Json("s3cret-pass"));
        QCOMPARE(f->banners->lines(), QStringList{"success: Kiran added to staff"});
        // The staff, never loaded here, are read before the send (what an unknown outcome is read
        // back against), and again after it.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/staff", "POST /api/v1/staff", "GET /api/v1/staff"}));
        QVERIFY(!f->c().people().isStaffLoading());
        // The password never reaches the debug log.
        QVERIFY(!f->log->contains("s3cret-pass"));
    }

    void addStaffRefusalTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("banner");
        QTest::newRow("first field error")
            << QString("{\"message\": \"Invalid\", \"errors\": {\"email\": [\"Email taken\"]}}") << QString("error: Email taken");
        // A field error that is neither text nor a list is still shown, with the number 42 turned
        // into "42".
        QTest::newRow("field error text") << QString("{\"message\": \"Invalid\", \"errors\": {\"email\": 42}}")
                                          << QString("error: 42");
        // With an empty errors map the fixed text is used and "message" is passed over. The
        // message is shown only when there is no "errors" key, as in the row after this.
        QTest::newRow("empty errors map") << QString("{\"message\": \"Invalid\", \"errors\": {}}")
                                          << QString("error: Failed to add staff member");
        QTest::newRow("message") << QString("{\"message\": \"Invalid\"}") << QString("error: Invalid");
        QTest::newRow("error") << QString("{\"error\": \"Quota reached\"}") << QString("error: Quota reached");
        QTest::newRow("fixed") << QString("{\"status\": 1}") << QString("error: Failed to add staff member");
    }
    void addStaffRefusalTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, banner);
        f->server->on("POST", "/api/v1/staff").reply(422, Json::parse(reply.toStdString()));
        await(f->c().people().addStaff("k@x.in", "Kiran", "pw123456", "98", "+91", "Chef"));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        // No reply is scripted for the read before the send, yet the POST still goes out and the
        // only banner is the one for the refusal. A refused add does not reload the staff.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/staff", "POST /api/v1/staff"}));
    }

    void updateStaffWithSameRoleSendsDetailsOnly()
    {
        // The stored role is "Head Chef" and the form passes "head chef". They count as the same
        // role, so no request to the role route may follow.
        f->c().people().staffMembers().replace({member("1", "Asha", "Waiter"), member("2", "Kiran", "Head Chef")});
        f->server->on("PUT", "/api/v1/staff/2").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": [{\"id\": 2, \"name\": \"Kiran K\"}]}"));
        await(f->c().people().updateStaff("k@x.in", "2", "Kiran K", "", "98765 43210", "+91", "head chef"));
        const Json body = f->bodiesTo("PUT", "/api/v1/staff/2").value(0);
        // The empty password argument must leave out both password keys, or an ordinary edit would
        // send a blank password.
        QCOMPARE(keysOf(body), (QStringList{"name", "role", "role_name", "phone", "phone_number", "email", "phone_code"}));
        QCOMPARE_JSON(body["phone_number"], Json("9876543210"));
        QCOMPARE(f->requestLines(), (QStringList{"PUT /api/v1/staff/2", "GET /api/v1/staff"}));
        QCOMPARE(f->banners->lines(), QStringList{"success: Updated staff details for Kiran K"});
        QCOMPARE(staffNames(f->c()), QStringList{"Kiran K"});
    }

    void updateStaffShowsEditAtOnceAndSendsChangedRole()
    {
        f->c().people().setRoleInternalNames({{"Manager", "branch_manager"}});
        f->c().people().staffMembers().replace({member("1", "Asha", "Waiter"), member("2", "Kiran", "Chef")});
        // The delay keeps the first request unanswered while the checks below look at the list.
        // Without it they could not tell an immediate edit from one applied after the reply.
        f->server->on("PUT", "/api/v1/staff/2").reply(200, Json{{"success", true}}).delay(150);
        f->server->on("PUT", "/api/v1/staff/2/role").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": []}"));
        // The task is held and not awaited yet: updateStaff must have changed the list and set the
        // loading flag by the time the call returns.
        auto task = f->c().people().updateStaff("k@x.in", "2", "Kiran K", "newpass99", "98", "+91", "Manager");
        // The edit shows before the server answers, keeping what the form does not edit.
        const RestaurantStaff shown = f->c().people().staffMembers().at(1);
        QCOMPARE(shown.name, QStringLiteral("Kiran K"));
        QCOMPARE(shown.roleName, QStringLiteral("Manager"));
        QCOMPARE(shown.shift, QStringLiteral("Morning"));
        QVERIFY(shown.isSelf);
        QVERIFY(f->c().people().isStaffLoading());
        // The checks on the edited row must stay before this line, because the reload that ends
        // the update brings an empty list.
        await(std::move(task));
        QCOMPARE(f->requestLines(),
                 (QStringList{"PUT /api/v1/staff/2", "PUT /api/v1/staff/2/role", "GET /api/v1/staff"}));
        // The list shows the label "Manager", but the role route gets the internal name from the
        // map, branch_manager.
        QCOMPARE_JSON(f->bodiesTo("PUT", "/api/v1/staff/2/role").value(0), Json({{"role", "branch_manager"}}));
        const Json details = f->bodiesTo("PUT", "/api/v1/staff/2").value(0);
        QCOMPARE_JSON(details["password"], Json("newpass99"));
        QCOMPARE_JSON(details["password_confirmation"], Json("newpass99"));
        QVERIFY(!f->c().people().isStaffLoading());
    }

    void updateStaffRefusedDetailsUndoesAndSendsNoRole()
    {
        f->c().people().staffMembers().replace({member("1", "Asha", "Waiter"), member("2", "Kiran", "Chef")});
        f->server->on("PUT", "/api/v1/staff/2")
            .reply(422, parse("{\"message\": \"Invalid\", \"errors\": {\"email\": [\"Email taken\"]}}"));
        await(f->c().people().updateStaff("k@x.in", "2", "Kiran K", "", "98", "+91", "Manager"));
        // The details go first and the role second, so a refusal of the details must stop the
        // sequence: no role request and no reload.
        QCOMPARE(f->requestLines(), QStringList{"PUT /api/v1/staff/2"});
        // The whole record is compared at its old index, so the undo has to restore every compared
        // field in place, not just the name.
        QCOMPARE(f->c().people().staffMembers().at(1), member("2", "Kiran", "Chef"));
        QCOMPARE(f->banners->lines(), QStringList{"error: Email taken"});
        QVERIFY(!f->c().people().isStaffLoading());
    }

    void updateStaffRefusedRoleIsAFailure()
    {
        f->c().people().staffMembers().replace({member("2", "Kiran", "Chef")});
        f->server->on("PUT", "/api/v1/staff/2").reply(200, Json{{"status", true}});
        // The details are accepted and only the role is refused. One error banner is expected and
        // no success banner, even though part of the edit was saved.
        f->server->on("PUT", "/api/v1/staff/2/role").reply(403, Json{{"status", false}, {"message", "Cannot change own role"}});
        f->server->on("GET", "/api/v1/staff")
            .reply(200, parse("{\"data\": [{\"id\": 2, \"name\": \"Kiran K\", \"role_name\": \"chef\"}]}"));
        await(f->c().people().updateStaff("k@x.in", "2", "Kiran K", "", "98", "+91", "Manager"));
        QCOMPARE(f->banners->lines(), QStringList{"error: Cannot change own role"});
        // The details were saved: the directory shows what the server kept.
        QCOMPARE(f->requestLines(),
                 (QStringList{"PUT /api/v1/staff/2", "PUT /api/v1/staff/2/role", "GET /api/v1/staff"}));
        QCOMPARE(staffNames(f->c()), QStringList{"Kiran K"});
        // The refused "Manager" must not linger from the optimistic edit. The reply spells the
        // role "chef" and the list shows "Chef".
        QCOMPARE(f->c().people().staffMembers().at(0).roleName, QStringLiteral("Chef"));
    }

    void deleteStaffOptimisticWithUndoAtEnd()
    {
        f->c().people().staffMembers().replace(
            {member("1", "Asha", "Waiter"), member("2", "Kiran", "Chef"), member("3", "Ravi", "Chef")});
        // The refusal arrives with HTTP 200, so the "status" flag decides and not the response
        // code. The delay leaves time to see the row gone before the undo.
        f->server->on("DELETE", "/api/v1/staff/1")
            .reply(200, Json{{"status", false}, {"message", "Staff has open orders"}})
            .delay(100);
        auto task = f->c().people().deleteStaff("1");
        QCOMPARE(staffNames(f->c()), (QStringList{"Kiran", "Ravi"}));
        await(std::move(task));
        // Undo appends instead of restoring the position: "Asha" was first and comes back last.
        // Code that remembers row indexes across a failed delete would point at other people.
        QCOMPARE(staffNames(f->c()), (QStringList{"Kiran", "Ravi", "Asha"}));
        QCOMPARE(f->banners->lines(), QStringList{"error: Staff has open orders"});
    }

    void deleteStaffSuccessBanners()
    {
        f->c().people().staffMembers().replace({member("1", "Asha", "Waiter")});
        f->server->on("DELETE", "/api/v1/staff/1").reply(200, Json{{"success", true}});
        // Id 9 is not in the list. The request is still sent, and the banner says "Staff" because
        // there is no row to take a name from.
        f->server->on("DELETE", "/api/v1/staff/9").reply(200, Json{{"status", true}});
        await(f->c().people().deleteStaff("1"));
        await(f->c().people().deleteStaff("9"));
        QVERIFY(f->c().people().staffMembers().isEmpty());
        QCOMPARE(f->banners->lines(),
                 (QStringList{"success: Asha removed from staff", "success: Staff removed from staff"}));
        QCOMPARE(f->server->count("GET", "/api/v1/staff"), 0);
    }

    // ---- Roles -----------------------------------------------------------------------------

    void createRoleCopiesPermissionsAndFindsTheNewRole()
    {
        // Role 1 supplies the permissions 1, 2 and 3 that the new role copies. They are read from
        // this local list, so it has to be filled before the call.
        f->c().admin().roles().replace(
            {RestaurantRole(1, "Branch Head", true, {1, 2, 3}), RestaurantRole(2, "Runner", false, {})});
        f->server->on("POST", "/api/v1/roles").reply(201, Json{{"success", true}});
        // The POST reply carries no id, so the new role must be found in the reloaded list. It was
        // asked for as "night shift" and is listed as "night_shift_2", so an exact comparison of
        // names would miss id 9.
        f->server->on("GET", "/api/v1/roles")
            .reply(200, parse("{\"status\": true, \"data\": [{\"id\": 1, \"display_name\": \"Branch Head\"},"
                              " {\"id\": 9, \"name\": \"night_shift_2\", \"display_name\": \"night_shift_2\"}]}"));
        const std::optional<RestaurantRole> role = await(f->c().admin().createRoleApi("night shift", qint64(1)));
        QVERIFY(role);
        QCOMPARE(role->id, 9);
        // The dump is compared as text, which fixes the key order too. The copied ids are sent
        // together with "copy_from", not in place of it.
        QCOMPARE(f->bodiesTo("POST", "/api/v1/roles").value(0).dump(),
                 std::string("{\"display_name\":\"night shift\",\"name\":\"night shift\",\"permission_ids\":[1,2,3],"
                             "\"copy_from\":1}"));
        QVERIFY(f->banners->lines().isEmpty());
        // A role copied from one without permissions, or one not in the list, sends only "copy_from".
        QVERIFY(!await(f->c().admin().createRoleApi("Cashier", qint64(2))));
        // Neither of these two calls yields a role, since the scripted list has no "Cashier". They
        // are made for the bodies they send, found at positions 1 and 2 after the first call's
        // body.
        QVERIFY(!await(f->c().admin().createRoleApi("Cashier", qint64(77))));
        const auto bodies = f->bodiesTo("POST", "/api/v1/roles");
        QCOMPARE(bodies.value(1).dump(), std::string("{\"display_name\":\"Cashier\",\"name\":\"Cashier\",\"copy_from\":2}"));
        QCOMPARE(bodies.value(2).dump(), std::string("{\"display_name\":\"Cashier\",\"name\":\"Cashier\",\"copy_from\":77}"));
    }

    void createRoleRefused()
    {
        f->server->on("POST", "/api/v1/roles").reply(422, Json{{"status", false}, {"error", "Name taken"}});
        // The second argument is left out, so there is no role to copy from and the body must have
        // no "copy_from" key at all, not a zero or null one.
        QVERIFY(!await(f->c().admin().createRoleApi("Cashier")));
        QCOMPARE(f->banners->lines(), QStringList{"error: Name taken"});
        // The roles were never loaded here: they are read before the send (what a lost answer
        // is read back against), by the roles list's two routes.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/roles", "GET /api/v1/staff/roles", "POST /api/v1/roles"}));
        QVERIFY(!f->bodiesTo("POST", "/api/v1/roles").value(0).contains("copy_from"));
    }

    void deleteRole()
    {
        f->c().admin().roles().replace({RestaurantRole(1, "Branch Head", true, {1}),
            RestaurantRole(7, "Night Shift", false, {2}), RestaurantRole(8, "Runner", false, {})});
        // Both replies use HTTP 200, so again the flag in the body decides: the first delete is
        // refused, the second accepted.
        f->server->on("DELETE", "/api/v1/roles/7")
            .reply(200, Json{{"status", false}, {"error", "Role in use"}})
            .reply(200, Json{{"success", true}});
        // Role 1 is a default role and is turned down locally, with a banner and no request; the
        // next line proves that nothing was sent.
        await(f->c().admin().deleteRoleApi(1));
        QCOMPARE(f->server->requests().size(), 0);
        await(f->c().admin().deleteRoleApi(7));
        QCOMPARE(f->c().admin().roles().last().id, 7);  // put back at the end
        await(f->c().admin().deleteRoleApi(7));
        // The second delete finds the role at the end, where the undo left it, and removes it for
        // good; roles 1 and 8 remain.
        QCOMPARE(f->c().admin().roles().size(), 2);
        // There is one banner per call, in call order. The success text still names "Night Shift"
        // although the row has left the list.
        QCOMPARE(f->banners->lines(), (QStringList{"error: Default role cannot be deleted", "error: Role in use",
                                                   "success: Night Shift deleted"}));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after the
// class, as the next line does; without it the slots and meta-object would not link.
QUENMORA_TEST(TestAdminPeople)
#include "tst_admin_people.moc"
