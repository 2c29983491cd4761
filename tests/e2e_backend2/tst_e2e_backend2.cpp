// The client's backend client against the real stand-in backend: every operation of the menu,
// people, money and report, settings and WhatsApp endpoints, with its answer parsed into the
// client's records. Bodies are built the way the controller builds them. After the run, no bearer
// token or password shows in the debug log, the preferences file or a process's arguments.
#include "TestMain.h"
#include "DemoSignIn.h"
#include "AwaitTask.h"
#include "BackendHttp.h"
#include "LogCapture.h"
#include "PlatformDoubles.h"
#include "QuenmoraConfig.h"
#include "SettingsPreferences.h"
#include "platform/PlatformRegistry.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using backendtest::Backend;
using quenmora::test::await;

namespace {

// Anything but an array gives an empty list, and entries that are not objects are dropped. A size
// check on the result therefore also catches a reply of the wrong shape, while a loop alone over
// the result would pass without checking anything.
template <typename Record>
QList<Record> records(const Json& list)
{
    QList<Record> out;
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_object())
                out.append(Record::fromJson(entry));
    return out;
}

// The match is returned as a copy, so it stays valid after the list is gone. That matters because
// several tests pass a temporary list straight from a reply.
template <typename Record, typename Pred>
std::optional<Record> first(const QList<Record>& list, Pred pred)
{
    for (const auto& r : list)
        if (pred(r))
            return r;
    return std::nullopt;
}

// Strict on purpose: only the JSON boolean true passes, so 1 or "true" counts as failure, as does
// a missing key, which falls back to null. The object check comes first because value() throws on
// any other JSON type.
bool statusTrue(const Json& reply)
{
    return reply.is_object() && reply.value("status", Json()) == Json(true);
}

// The same strict test for the endpoints that answer with "success". Here the delivery, expense,
// payment list, report and WhatsApp calls use this key, while menu, customer, staff, role, tax and
// settings calls use "status"; mixing them up makes a good reply look failed.
bool successTrue(const Json& reply)
{
    return reply.is_object() && reply.value("success", Json()) == Json(true);
}

// Gives QVERIFY2 the whole reply as its failure message.
const char* text(const Json& reply)
{
    // Static, so that the returned pointer outlives the call. The next call overwrites it, so two
    // results must not be held at the same time.
    static std::string last;
    last = reply.dump();
    return last.c_str();
}

// The local calendar date as yyyy-MM-dd, the form in which the expense bodies and report ranges
// carry dates.
QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// On 17 May 2024 this gives 2024-05-01. On the first of a month it equals today(), and a range
// between the two is then a single day.
QString monthStart()
{
    // The clock is read once, so year and month come from the same day.
    const QDate d = QDate::currentDate();
    return QDate(d.year(), d.month(), 1).toString(Qt::ISODate);
}

// The same bytes that dishLifecycle() later compares with the image it downloads.
QByteArray png()
{
    return QByteArray::fromStdString(backendtest::tinyPng());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last, and all of them share one backend and one signed-in client. Data left by
// one test is seen by the next: the tax and settings tests both count on exactly two taxes, and
// the search for secrets must stay the last test because it closes the preferences store and looks
// back over the whole run.
class TestBackOfficeThroughClient : public QObject {
    Q_OBJECT

    std::unique_ptr<quenmora::test::LogCapture> log;
    // The backend process. It must be running before origin() is used, since its port becomes part
    // of the client's base address.
    std::unique_ptr<Backend> backend;
    std::unique_ptr<quenmora::test::PlatformDoubles> doubles;
    std::unique_ptr<quenmora::host::SettingsPreferences> preferences; // the session's keys, in a file
    std::unique_ptr<RestaurantApiService> api;
    std::string adminToken; // for the test hook and direct checks
    // Kept for the last test, which searches the log, the preferences and the process arguments
    // for it.
    QString clientToken;    // the bearer token the client signed in with
    // Holds preferences.conf and the files made for uploads. The directory is deleted together
    // with this object, so the preferences store has to be closed before then.
    QTemporaryDir files;

    // Both the client's base address and the prefix expected on absolute photo addresses.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(backend->port()); }

    // Each call fetches the whole menu again, so the result shows what the backend has stored and
    // not what an earlier reply claimed. The name must match exactly; no match gives nullopt.
    std::optional<PosItem> dish(const QString& name)
    {
        const QList<PosItem> items = await(api->getMenuItemsList());
        return first(items, [&](const PosItem& i) { return i.name == name; });
    }

    // The dish form's fields as the controller sends them in a multipart upload.
    static quenmora::api::FormFields dishFields(const QString& name, const QString& price)
    {
        // Every value is text, because a multipart form has no numbers or booleans. Name and
        // preparation time go out under two keys each, and the taxes twice: once as indexed
        // fields, taxes[0]=1 and taxes[1]=2, and once as the JSON text [1,2]. Pairs must be
        // changed together, or the two copies disagree.
        return {{QStringLiteral("item_name"), name},
                {QStringLiteral("name"), name},
                {QStringLiteral("price"), price},
                {QStringLiteral("description"), QStringLiteral("House special")},
                {QStringLiteral("type"), QStringLiteral("veg")},
                {QStringLiteral("is_available"), QStringLiteral("1")},
                {QStringLiteral("show_on_customer_site"), QStringLiteral("1")},
                {QStringLiteral("preparation_time"), QStringLiteral("8")},
                {QStringLiteral("preparation_minutes"), QStringLiteral("8")},
                {QStringLiteral("has_variations"), QStringLiteral("0")},
                {QStringLiteral("taxes[0]"), QStringLiteral("1")},
                {QStringLiteral("taxes[1]"), QStringLiteral("2")},
                {QStringLiteral("taxes"), QStringLiteral("[1,2]")}};
    }

    // A takeaway order of one dish, as the POS submits it; its answer's "order".
    Json placeTakeaway(const QString& dishName, int quantity, std::optional<qint64> customerId = std::nullopt)
    {
        // The dish is looked up for its current id and price, so the order follows price changes
        // made by earlier tests.
        const auto d = dish(dishName);
        // An unknown dish gives JSON null, the same result as a refused order, so a caller cannot
        // tell the two apart.
        if (!d)
            return nullptr;
        // One order line whatever the quantity: two biryanis are one line with quantity 2, which
        // customers() relies on when it expects an item count of 1.
        Json body = backendtest::posOrderBody({{d->id, d->name.toStdString(), d->price, quantity}},
                                              Json{{"order_type_id", 2}, {"order_type_name", "Pickup"}});
        // The key is added only when there is a customer; a walk-in order carries no customer_id
        // at all, not a null one.
        if (customerId)
            body["customer_id"] = *customerId;
        const Json reply = await(api->submitPosOrder(body));
        return statusTrue(reply) ? reply["order"] : Json(nullptr);
    }

    // Returns the full path inside the temporary directory, or an empty string when the file
    // cannot be opened. The file is closed, and so flushed, as the function returns, so an upload
    // from the path reads the complete content. An existing file of that name is overwritten.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(files.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(content);
        return f.fileName();
    }

private Q_SLOTS:
    // The order matters: log capture first, then the backend, then the platform services, and the
    // client last, because the client needs the port and its sign-in must already be logged and
    // stored.
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        QVERIFY(files.isValid());
        // Started before the client exists, since the last test expects to find the sign-in
        // request in the captured log.
        log = std::make_unique<quenmora::test::LogCapture>(true);
        // The hooks switch is needed by whatsapp(), which plays the phone's part through a
        // test-only endpoint.
        backend = std::make_unique<Backend>(QStringList{QStringLiteral("--test-hooks")});
        // On a failed start the backend's own output becomes the failure message.
        QVERIFY2(backend->running(), backend->output().constData());
        doubles = std::make_unique<quenmora::test::PlatformDoubles>();
        preferences = std::make_unique<quenmora::host::SettingsPreferences>(files.filePath(QStringLiteral("preferences.conf")));
        // The registry is given a plain pointer and this object keeps ownership. It is registered
        // before the client signs in, so that the session is written to the file which the last
        // test reads.
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::preferences), preferences.get());
        api = std::make_unique<RestaurantApiService>(origin());
        const RestaurantLoginResponse signedIn = quenmora::test::signInAsDemoAdmin(*api, true);
        QVERIFY2(signedIn.success, qPrintable(signedIn.message.value_or(QString())));
        // A missing token becomes an empty string and stops the run here. Searching for an empty
        // secret later would match every text.
        clientToken = signedIn.token.value_or(QString());
        QVERIFY(!clientToken.isEmpty());
        // Passed to direct backend calls that bypass the client, such as the linking hook in
        // whatsapp().
        adminToken = backend->adminToken();
        QVERIFY(!adminToken.empty());
    }

    // Takes things down in the reverse of their use: the client goes before the services and the
    // backend it talks to, and the log goes last so that it covers the shutdown too. The
    // preferences may already be closed by the last test; resetting an empty pointer does nothing.
    void cleanupTestCase()
    {
        api.reset();
        doubles.reset();
        preferences.reset();
        // The backend is null when set-up stopped before creating it. Otherwise a stop result
        // other than 0 fails the run.
        if (backend)
            QCOMPARE(backend->stop(), 0);
        log.reset();
    }

    // ---- Menu ------------------------------------------------------------------------------

    void menuListAndFormOptions()
    {
        const QList<PosItem> items = await(api->getMenuItemsList());
        // A lower bound, so that adding dishes to the demo menu does not break the test.
        QVERIFY(items.size() >= 18);
        for (const PosItem& i : items)
            QVERIFY(i.id > 0 && !i.name.isEmpty());
        const auto tikka = first(items, [](const PosItem& i) { return i.name == QStringLiteral("Paneer Tikka"); });
        QVERIFY(tikka.has_value());
        // The has_value() check just above is needed: QVERIFY leaves the slot on failure, so the
        // dereferences from here on are reached only with a dish present.
        QCOMPARE(tikka->variations.size(), 2);
        QCOMPARE(tikka->taxIds, (QList<qint64>{1, 2}));
        QCOMPARE(tikka->categoryName.value_or(QString()), QStringLiteral("Starters"));
        QVERIFY(tikka->isAvailable);
        // Converting to the other menu record must give 160, the price of the Half portion that
        // also appears in the day figures further down.
        QCOMPARE(tikka->toRestaurantMenuItem().price, 160.0);
        // A dish that is not available is still in the list, only with its flag off, so the list
        // must not be read as what can be ordered now.
        const auto curry = first(items, [](const PosItem& i) { return i.name == QStringLiteral("Egg Curry"); });
        QVERIFY(curry && !curry->isAvailable && curry->parsedFoodType() == FoodType::egg);

        // The dish form's choices come from an endpoint of their own, so their tax rows are parsed
        // and checked separately from getTaxes().
        const Json options = await(api->getMenuItemFormOptions());
        const auto taxes = records<RestaurantTaxRecord>(options["taxes"]);
        QCOMPARE(taxes.size(), 2);
        QCOMPARE(taxes[0].name, QStringLiteral("CGST"));
        // Two taxes of which this one is 2.5 %; together they make the 5 % used in the day
        // figures, as in 36 on a lunch of 720.
        QCOMPARE(taxes[0].percent, 2.5);
    }

    // One dish goes through create, update, photo, off and on, and delete. After most steps the
    // menu is read again through dish(), so that a reply claiming success without a stored change
    // is noticed. The dish is gone at the end.
    void dishLifecycle()
    {
        // Like the multipart fields, this body repeats some values under two keys: name, category
        // and preparation time. Here they are real JSON numbers and arrays, and the price is text.
        // Category 6 must come back as Desserts.
        Json body = {{"name", "Kesar Kulfi"},
                     {"item_name", "Kesar Kulfi"},
                     {"price", "95.00"},
                     {"description", "Saffron ice cream"},
                     {"type", "veg"},
                     {"item_category_id", 6},
                     {"category_id", 6},
                     {"menu_id", 1},
                     {"is_available", 1},
                     {"show_on_customer_site", 1},
                     {"preparation_time", 5},
                     {"preparation_minutes", 5},
                     {"has_variations", 1},
                     {"variations", {{{"variation", "Single"}, {"price", "95.00"}}, {{"variation", "Double"}, {"price", "170.00"}}}},
                     {"taxes", {1, 2}}};
        const Json created = await(api->createMenuItem(body));
        QVERIFY2(statusTrue(created), text(created));
        // The origin is passed so that a photo path in the reply can be turned into a full
        // address.
        const PosItem item = PosItem::fromJson(created["menu_item"], origin());
        QVERIFY(item.id > 0);
        QCOMPARE(item.variations.size(), 2);
        QCOMPARE(item.preparationMinutes, 5);
        QCOMPARE(item.categoryName.value_or(QString()), QStringLiteral("Desserts"));
        QCOMPARE(item.menuId.value_or(0), qint64(1));

        // The same body is sent again with the price changed, has_variations set to 0 and the list
        // itself removed. The check below that the stored dish has no variations shows that the
        // two old ones were cleared and not merely hidden.
        body["price"] = "99.00";
        body["has_variations"] = 0;
        body.erase("variations");
        const Json updated = await(api->updateMenuItem(item.id, body));
        QVERIFY2(statusTrue(updated), text(updated));
        QCOMPARE(dish(QStringLiteral("Kesar Kulfi"))->price, 99.0);
        QVERIFY(dish(QStringLiteral("Kesar Kulfi"))->variations.isEmpty());

        // A photo from bytes; the address answered follows the image-address rule.
        const Json withPhoto = await(api->updateMenuItemMultipart(item.id, dishFields(QStringLiteral("Kesar Kulfi"),
                                                                                      QStringLiteral("99.00")),
                                                                  png(), QStringLiteral("kulfi.png")));
        QVERIFY2(statusTrue(withPhoto), text(withPhoto));
        const PosItem photographed = PosItem::fromJson(withPhoto["menu_item"], origin());
        QVERIFY(photographed.photoUrl.has_value());
        // The address must start with the client's origin, which shows that the record holds an
        // absolute address ready for loading.
        QVERIFY(photographed.photoUrl->startsWith(origin() + QStringLiteral("/user-uploads/item/")));
        const backendtest::Answer image =
            backend->call("GET", photographed.photoUrl->mid(origin().size()).toStdString());
        QCOMPARE(image.status, 200);
        // Compared byte for byte, so the upload must be stored as sent, without being encoded
        // again.
        QVERIFY(image.raw == backendtest::tinyPng());

        // The call takes the wanted state and does not flip the current one, so both directions
        // are tried and each is read back.
        QVERIFY(statusTrue(await(api->toggleMenuItemStatus(item.id, false))));
        QVERIFY(!dish(QStringLiteral("Kesar Kulfi"))->isAvailable);
        QVERIFY(statusTrue(await(api->toggleMenuItemStatus(item.id, true))));
        QVERIFY(dish(QStringLiteral("Kesar Kulfi"))->isAvailable);
        QVERIFY(statusTrue(await(api->deleteMenuItem(item.id))));
        QVERIFY(!dish(QStringLiteral("Kesar Kulfi")).has_value());
    }

    void dishCreatedByMultipart()
    {
        // From a file path (the picker's path), and with no photo at all.
        const QString path = writeFile(QStringLiteral("rabri.png"), png());
        // The two empty arguments are the image bytes and their file name; the client reads the
        // photo from the path given last.
        const Json fromPath = await(api->createMenuItemMultipart(
            dishFields(QStringLiteral("Rabri"), QStringLiteral("70.00")), std::nullopt, std::nullopt, path));
        QVERIFY2(statusTrue(fromPath), text(fromPath));
        const PosItem rabri = PosItem::fromJson(fromPath["menu_item"], origin());
        QVERIFY(rabri.photoUrl.has_value());
        // Both ids arrive although the form sends the taxes in two notations, so they must not be
        // counted twice.
        QCOMPARE(rabri.taxIds, (QList<qint64>{1, 2}));
        QCOMPARE(rabri.price, 70.0);

        const Json bare = await(api->createMenuItemMultipart(dishFields(QStringLiteral("Kheer"), QStringLiteral("65.00"))));
        QVERIFY2(statusTrue(bare), text(bare));
        // Without a photo the address has to be absent, not an empty string or the bare origin.
        QVERIFY(!PosItem::fromJson(bare["menu_item"], origin()).photoUrl.has_value());

        // A drawing is no photo: refused with a field error the form shows.
        const Json svg = await(api->createMenuItemMultipart(dishFields(QStringLiteral("Drawn Dish"), QStringLiteral("10.00")),
                                                            QByteArray("<svg/>"), QStringLiteral("dish.svg")));
        // The refusal must be the boolean false together with an error under "image", the field
        // name by which the form finds the place to show it.
        QVERIFY(svg.value("status", Json()) == Json(false));
        QVERIFY(svg["errors"].contains("image"));
    }

    void bulkImport()
    {
        // One heading line and two dishes. The second has an empty description, so the two commas
        // in a row must keep the later columns in place: if the field were skipped, Non-Veg would
        // land in the wrong column and the food type check below would fail.
        const QByteArray csv = "Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\n"
                               "Aloo Tikki Chaat,Chaat,Evening Snacks,90,Crisp potato patties,Veg,Yes\n"
                               "Chicken Roll,Rolls,Evening Snacks,140,,Non-Veg,Yes\n";
        const Json imported = await(api->bulkImportMenuItems(csv, QStringLiteral("menu.csv"), std::nullopt,
                                                             QStringLiteral("Main Kitchen")));
        QVERIFY2(statusTrue(imported), text(imported));
        // The count in the message covers the dishes and not the heading line, hence 2 for three
        // lines.
        QVERIFY(imported["message"].get<std::string>().find("Imported 2") != std::string::npos);
        // Non-Veg in the file has to come out as the nonVeg value, read back from the menu and not
        // from the import reply.
        QCOMPARE(dish(QStringLiteral("Chicken Roll"))->parsedFoodType(), FoodType::nonVeg);
        QCOMPARE(dish(QStringLiteral("Aloo Tikki Chaat"))->categoryName.value_or(QString()), QStringLiteral("Chaat"));

        // A workbook is refused under every part name, with a message the banner shows.
        const Json workbook = await(api->bulkImportMenuItems(QByteArray("PK\x03\x04 sheet", 10), QStringLiteral("menu.xlsx"),
                                                             std::nullopt, QStringLiteral("3")));
        // Besides the refusal, the message must name CSV, so that the user learns which format is
        // accepted.
        QVERIFY(workbook.value("status", Json()) == Json(false));
        QVERIFY2(workbook["message"].get<std::string>().find("CSV") != std::string::npos, text(workbook));
    }

    void menusAndItemCategories()
    {
        const Json menu = await(api->createMenu(Json{{"menu_name", "Festival Thali"}, {"timing", "12 PM - 3 PM"}}));
        // This reply is judged by the new menu's id; the list fetched next shows that the menu was
        // really stored.
        QVERIFY(menu["menu"]["id"].is_number());
        const QList<PosMenu> menus = await(api->getPosMenus());
        QVERIFY(first(menus, [](const PosMenu& m) { return m.menuName == QStringLiteral("Festival Thali"); }));

        QVERIFY(!await(api->getItemCategories()).isEmpty());
        const Json added = await(api->createItemCategory(Json{{"category_name", "Tandoor Specials"}}));
        QVERIFY2(statusTrue(added), text(added));
        // The reply carries a numeric id, while the category calls take text.
        const QString id = QString::number(added["category"]["id"].get<qint64>());
        QVERIFY(statusTrue(await(api->updateItemCategoryApi(id, Json{{"category_name", "From the Tandoor"}}))));
        // Fetches the categories on every call, so the same question can be asked before and after
        // a change and gets the state of that moment.
        auto named = [&](const char* name) {
            for (const Json& c : await(api->getItemCategories()))
                if (c.value("category_name", Json()) == Json(name))
                    return true;
            return false;
        };
        // Both halves are needed: the new name alone would also be there if the update had added a
        // second category.
        QVERIFY(named("From the Tandoor") && !named("Tandoor Specials"));
        QVERIFY(statusTrue(await(api->deleteItemCategoryApi(id))));
        QVERIFY(!named("From the Tandoor"));
        const Json inUse = await(api->deleteItemCategoryApi(QStringLiteral("1")));
        // A refused delete must come with a text message, since that is what the user is shown.
        QVERIFY(inUse.value("status", Json()) == Json(false) && inUse["message"].is_string());
    }

    // ---- People ----------------------------------------------------------------------------

    void customers()
    {
        // Called without a search term, this gives the full list together with its paging data.
        const Json page = await(api->getCustomers());
        QVERIFY(statusTrue(page) && page["pagination"].is_object());
        const auto all = records<RestaurantCustomer>(page["customers"]);
        QVERIFY(all.size() >= 5);
        for (const auto& c : all)
            QVERIFY(!c.id.isEmpty() && !c.name.isEmpty() && c.formattedTotalSpent.startsWith(QStringLiteral("₹")));
        // The spaces around the term are deliberate: a search typed with stray blanks has to find
        // the same single customer.
        const auto rao = records<RestaurantCustomer>(await(api->getCustomers(QStringLiteral("  rao  ")))["customers"]);
        QCOMPARE(rao.size(), 1);
        QVERIFY(rao[0].totalOrders >= 1 && rao[0].totalSpent > 0);

        // Number and country code are separate fields. The address is sent as delivery_address and
        // must come back in the record's address.
        const Json body = {{"name", "Meera Pillai"}, {"phone", "9988776655"}, {"phone_code", "91"},
                           {"email", "meera@example.test"}, {"delivery_address", "3 Lavelle Road"}};
        const Json created = await(api->createCustomer(body));
        QVERIFY2(statusTrue(created), text(created));
        const RestaurantCustomer meera = RestaurantCustomer::fromJson(created["customer"]);
        QCOMPARE(meera.address, QStringLiteral("3 Lavelle Road"));
        // Changed in a copy, so the whole record is sent with only the name different.
        Json changed = body;
        changed["name"] = "Meera P.";
        QVERIFY(statusTrue(await(api->updateCustomer(meera.id, changed))));

        // Customer ids are text in the client's record but a number in an order body, hence the
        // conversion.
        const Json order = placeTakeaway(QStringLiteral("Veg Biryani"), 2, meera.id.toLongLong());
        QVERIFY(!order.is_null());
        const Json history = await(api->getCustomerOrders(meera.id));
        QVERIFY(statusTrue(history));
        const auto orders = records<CustomerOrder>(history["orders"]);
        QCOMPARE(orders.size(), 1);
        // Ties the history entry to the order just placed: both must show the same formatted
        // number.
        QCOMPARE(orders[0].displayNumber, QString::fromStdString(order["formatted_order_number"].get<std::string>()));
        // Lines are counted, not portions: the order was for two biryanis, which is one line.
        QCOMPARE(orders[0].itemsCount, qint64(1));
        QVERIFY(orders[0].total > 0 && orders[0].formattedTotal.startsWith(QStringLiteral("₹")));
        // The order was submitted with the type name Pickup; the history names the same type
        // takeaway.
        QCOMPARE(orders[0].orderType, QStringLiteral("takeaway"));

        // Deleting works even though the customer has an order. The search that follows would
        // still match the changed name, Meera P., so an empty result means the customer is gone.
        QVERIFY(statusTrue(await(api->deleteCustomer(meera.id))));
        const auto after = records<RestaurantCustomer>(await(api->getCustomers(QStringLiteral("Meera")))["customers"]);
        QVERIFY(after.isEmpty());
    }

    void staff()
    {
        const Json list = await(api->getStaffList());
        const auto members = records<RestaurantStaff>(list["data"]);
        // The signed-in account is found by its flag, not by name or position. It may not change
        // its own role, and its id is used at the end to try deleting oneself.
        const auto self = first(members, [](const RestaurantStaff& s) { return s.isSelf; });
        QVERIFY(self.has_value());
        QCOMPARE(self->roleName, QStringLiteral("Admin"));
        QVERIFY(!self->canChangeRole);
        const auto waiter = first(members, [](const RestaurantStaff& s) { return s.email == QStringLiteral("waiter@quenmora.test"); });
        // The record shows the code as +91, while the create body further down sends it as 91.
        QVERIFY(waiter && waiter->roleName == QStringLiteral("Waiter") && waiter->phoneCode == QStringLiteral("+91"));
        QVERIFY(list["roles"].is_array() && list["roles"].size() >= 4);

        // Role and phone are sent twice, the phone once with a space and once as digits only. The
        // password is a fixed text because the last test looks for the same text in the log; if it
        // is changed here, change it there too.
        Json body = {{"name", "Farhan Ali"},        {"role", "cashier"},         {"role_name", "cashier"},
                     {"phone", "98450 12121"},      {"phone_number", "9845012121"}, {"email", "farhan@quenmora.test"},
                     {"phone_code", "91"},          {"password", "till-4321-x"}, {"password_confirmation", "till-4321-x"}};
        const Json created = await(api->createStaff(body));
        QVERIFY2(statusTrue(created), text(created));
        const QString id = QString::number(created["data"]["id"].get<qint64>());

        // An update without the password pair must leave the password alone. The login further
        // down, with the password from the creation, proves it.
        body.erase("password");
        body.erase("password_confirmation");
        body["name"] = "Farhan A.";
        QVERIFY(statusTrue(await(api->updateStaffApi(id, body))));
        // The role has a call of its own. The short name chef is sent and the list shows the
        // display name Chef, replacing cashier.
        QVERIFY(statusTrue(await(api->updateStaffRoleApi(id, QStringLiteral("chef")))));
        const auto farhan = first(records<RestaurantStaff>(await(api->getStaffList())["data"]),
                                  [&](const RestaurantStaff& s) { return s.id == id; });
        QVERIFY(farhan && farhan->name == QStringLiteral("Farhan A.") && farhan->roleName == QStringLiteral("Chef"));
        // A direct login on the backend, apart from the client's session; an empty token means
        // that it was refused.
        QVERIFY(!backend->login("farhan@quenmora.test", "till-4321-x").empty());

        QVERIFY(statusTrue(await(api->deleteStaffApi(id))));
        // The same login must now fail, so deleting also takes away access and does not only
        // shorten the list.
        QVERIFY(backend->login("farhan@quenmora.test", "till-4321-x").empty());
        // Deleting the signed-in account has to be refused. If it went through, the tests after
        // this one would lose their session.
        const Json self_ = await(api->deleteStaffApi(self->id));
        QVERIFY(self_.value("status", Json()) == Json(false));
    }

    void rolesAndPermissions()
    {
        const auto roles = records<RestaurantRole>(await(api->getRoles())["data"]);
        const auto admin = first(roles, [](const RestaurantRole& r) { return r.internalName == QStringLiteral("admin"); });
        const auto chef = first(roles, [](const RestaurantRole& r) { return r.internalName == QStringLiteral("chef"); });
        // The number of permissions is a lower bound, so the catalogue may grow. It is the same
        // bound used for the catalogue and for the user's own permissions below.
        QVERIFY(admin && admin->isDefault && admin->permissionIds.size() >= 37);
        QVERIFY(chef && chef->displayName == QStringLiteral("Chef"));

        // The new role starts from the chef role and is given that role's permission ids, which
        // are compared again after reading it back.
        const Json created = await(api->createRole(QStringLiteral("Head Chef"), chef->id, chef->permissionIds));
        QVERIFY2(statusTrue(created), text(created));
        // The new role's id is taken from the role list, so this also checks that the list
        // contains it and that it is not marked as a default role.
        const auto headChef = first(records<RestaurantRole>(await(api->getRoles())["data"]),
                                    [](const RestaurantRole& r) { return r.displayName == QStringLiteral("Head Chef"); });
        QVERIFY(headChef && !headChef->isDefault);
        QCOMPARE(headChef->permissionIds, chef->permissionIds);

        // 33 is the permission the checks below identify as Show Reports in the group REPORTS. The
        // chef role must not have it, otherwise the count below could not rise by one.
        QVERIFY(statusTrue(await(api->toggleRolePermission(headChef->id, 33, true))));
        const Json matrix = await(api->getRolePermissions(headChef->id));
        const auto permissions = records<RestaurantPermission>(matrix["permissions"]);
        const auto reports = first(permissions, [](const RestaurantPermission& p) { return p.id == 33; });
        QVERIFY(reports && reports->isAssigned && reports->name() == QStringLiteral("Show Reports"));
        QCOMPARE(reports->resolvedGroup(), QStringLiteral("REPORTS"));
        // Exactly one more than the chef role has, so the switch added one permission and touched
        // no other.
        QVERIFY(matrix["assigned_permission_ids"].get<std::vector<qint64>>().size()
                == static_cast<std::size_t>(chef->permissionIds.size() + 1));
        // Once switched off, the permission is still in the matrix with isAssigned false: the
        // matrix also lists permissions the role lacks, so being listed does not mean being
        // granted.
        QVERIFY(statusTrue(await(api->toggleRolePermission(headChef->id, 33, false))));
        QVERIFY(!first(records<RestaurantPermission>(await(api->getRolePermissions(headChef->id))["permissions"]),
                       [](const RestaurantPermission& p) { return p.id == 33; })
                     ->isAssigned);

        const auto catalogue = records<RestaurantPermission>(await(api->getAllPermissions())["data"]);
        QVERIFY(catalogue.size() >= 37);
        // A role made by hand can be deleted, which also cleans up after the test; the chef role,
        // a default one, must be refused with exactly this message.
        QVERIFY(statusTrue(await(api->deleteRole(headChef->id))));
        const Json byDefault = await(api->deleteRole(chef->id));
        QCOMPARE(QString::fromStdString(byDefault["message"].get<std::string>()), QStringLiteral("Default role cannot be deleted."));

        // The permissions of the signed-in user, who holds the single role Admin.
        const Json mine = await(api->getUserPermissions());
        QVERIFY(statusTrue(mine));
        JCOMPARE(mine["roles"], Json::parse("[\"Admin\"]"));
        QVERIFY(mine["permissions"].size() >= 37);
    }

    void deliveryExecutives()
    {
        const Json all = await(api->getDeliveryExecutives());
        QVERIFY(successTrue(all));
        const auto riders = records<RestaurantDeliveryExecutive>(all["data"]);
        QVERIFY(riders.size() >= 4);
        for (const auto& r : riders)
            QCOMPARE(r.phoneCode(), QStringLiteral("+91"));
        // At least one rider has orders, which shows that the count is read from the reply and not
        // left at zero.
        QVERIFY(first(riders, [](const RestaurantDeliveryExecutive& r) { return r.ordersCount > 0; }));
        // The total in the paging data equals the number of rows, so the unfiltered list arrives
        // complete in one reply.
        QCOMPARE(all["meta"]["total_count"].get<std::size_t>(), all["data"].size());

        const auto busy = records<RestaurantDeliveryExecutive>(
            await(api->getDeliveryExecutives(std::nullopt, QStringLiteral("On Delivery")))["data"]);
        // Without this check an empty result would let the loop below pass and hide a broken
        // filter.
        QVERIFY(!busy.isEmpty());
        // The filter is given as the label On Delivery, while the records carry on_delivery. The
        // client or the backend has to translate, and each returned row must match.
        for (const auto& r : busy)
            QCOMPARE(r.status, QStringLiteral("on_delivery"));
        QCOMPARE(records<RestaurantDeliveryExecutive>(await(api->getDeliveryExecutives(QStringLiteral("Imran")))["data"]).size(), 1);

        const Json codes = await(api->getDeliveryPhoneCodes());
        QVERIFY(successTrue(codes) && codes["data"].is_array());

        // Only name and phone are set; the remaining fields go out with the record's defaults, and
        // the new rider must come back as available.
        RestaurantDeliveryExecutive rider;
        rider.name = QStringLiteral("Gopal Naik");
        rider.phone = QStringLiteral("9886077777");
        const Json created = await(api->createDeliveryExecutive(rider.toJson()));
        QVERIFY2(successTrue(created), text(created));
        const auto gopal = RestaurantDeliveryExecutive::fromJson(created["data"]);
        QCOMPARE(gopal.status, QStringLiteral("available"));
        // The update sends the complete record again with only the status changed.
        Json update = rider.toJson();
        update["status"] = "on_delivery";
        QVERIFY(successTrue(await(api->updateDeliveryExecutiveApi(gopal.id, update))));
        QVERIFY(successTrue(await(api->deleteDeliveryExecutiveApi(gopal.id))));
    }

    // ---- Money and reports -----------------------------------------------------------------

    void expenses()
    {
        const Json list = await(api->getExpenses());
        QVERIFY(successTrue(list));
        const auto vouchers = records<RestaurantExpense>(list["data"]);
        // A lower bound again; reports() expects the same nine or more from its expense report.
        QVERIFY(vouchers.size() >= 9);
        for (const auto& e : vouchers)
            QVERIFY(e.expenseDate.isValid() && !e.categoryName.isEmpty() && e.amount > 0);
        QVERIFY(list["meta"]["total_amount"].is_number());
        QVERIFY(successTrue(await(api->getExpensePaymentMethods())));

        // is_active is sent as the number 1 and must be read back as true.
        const Json categoryReply = await(api->createExpenseCategory(Json{{"name", "Laundry"}, {"description", ""}, {"is_active", 1}}));
        QVERIFY2(successTrue(categoryReply), text(categoryReply));
        const auto category = RestaurantExpenseCategoryRecord::fromJson(categoryReply["data"]);
        QVERIFY(category.isActive && category.createdAt.has_value());

        // The category id is text in the record and a number in the body. The due date lies a week
        // ahead: created on 28 May, the expense is due on 4 June.
        const Json created = await(api->createExpense(Json{{"expense_title", "Table linen"},
                                                           {"expense_category_id", category.id.toLongLong()},
                                                           {"amount", 1800.0},
                                                           {"expense_date", today().toStdString()},
                                                           {"payment_status", "pending"},
                                                           {"payment_date", today().toStdString()},
                                                           {"payment_due_date", QDate::currentDate().addDays(7).toString(Qt::ISODate).toStdString()},
                                                           {"description", "Paid to: Sparkle Laundry"}}));
        QVERIFY2(successTrue(created), text(created));
        const auto linen = RestaurantExpense::fromJson(created["data"]);
        QCOMPARE(linen.categoryName, QStringLiteral("Laundry"));
        QCOMPARE(linen.paymentStatus, QStringLiteral("pending"));
        QVERIFY(linen.paymentDueDate.has_value());

        // Checks two things at once: blanks around the term are ignored, and a range from today to
        // today includes today.
        const auto found = records<RestaurantExpense>(await(api->getExpenses(QStringLiteral(" linen "), today(), today()))["data"]);
        QCOMPARE(found.size(), 1);
        // A partial update that leaves out title and category. The title must survive, since the
        // next search finds the expense by the word linen.
        QVERIFY(successTrue(await(api->updateExpense(linen.id, Json{{"amount", 1750.0},
                                                                     {"expense_date", today().toStdString()},
                                                                     {"payment_status", "paid"}}))));
        const auto paid = records<RestaurantExpense>(await(api->getExpenses(QStringLiteral("linen")))["data"]);
        QVERIFY(paid.size() == 1 && paid[0].amount == 1750.0 && paid[0].paymentStatus == QStringLiteral("paid"));

        // Part of the name in lower case is enough to find Laundry.
        const auto categories = records<RestaurantExpenseCategoryRecord>(await(api->getExpenseCategories(QStringLiteral("laun")))["data"]);
        QCOMPARE(categories.size(), 1);
        // A category that still has an expense cannot be deleted. Once the expense is deleted, the
        // same call succeeds, so the order of these steps is the test.
        QVERIFY(!successTrue(await(api->deleteExpenseCategory(category.id))));
        QVERIFY(successTrue(await(api->deleteExpense(linen.id))));
        QVERIFY(successTrue(await(api->updateExpenseCategory(category.id, Json{{"name", "Linen & Laundry"}}))));
        QVERIFY(successTrue(await(api->deleteExpenseCategory(category.id))));
    }

    void paymentsAndDues()
    {
        // The name must match a single customer, because the first hit is used without a further
        // check.
        const auto customer = records<RestaurantCustomer>(await(api->getCustomers(QStringLiteral("Rahul")))["customers"]);
        QCOMPARE(customer.size(), 1);
        const Json order = placeTakeaway(QStringLiteral("Chicken Biryani"), 1, customer[0].id.toLongLong());
        QVERIFY(!order.is_null());
        const qint64 orderId = order["id"].get<qint64>();
        const double total = order["total"].get<double>();
        // Paying by the method due settles nothing; it records the full total as owed by the
        // customer.
        QVERIFY(statusTrue(await(api->payPosOrder(orderId, QStringLiteral("due"), total))));

        const Json dues = await(api->getDuePayments());
        QVERIFY(successTrue(dues));
        // The order is found by its id, since the demo data may hold other dues. This record keeps
        // the id as text, while the payment record below keeps it as a number.
        const auto due = first(records<RestaurantDuePaymentRecord>(dues["data"]), [&](const RestaurantDuePaymentRecord& r) {
            return r.orderId == QString::number(orderId);
        });
        QVERIFY(due.has_value());
        QCOMPARE(due->customerName, QStringLiteral("Rahul Sharma"));
        // Nothing has been paid yet, so the amount owed and the order total are the same.
        QCOMPARE(due->dueAmount, total);
        QCOMPARE(due->orderTotal, total);
        QVERIFY(!due->isPaid && due->createdAt.isValid());
        QCOMPARE(due->restaurantId, QString::number(api->activeBranch()->id));

        // Paying the same order again, now in cash, settles the debt: it must leave the list of
        // dues and appear among the payments with the same total.
        QVERIFY(statusTrue(await(api->payPosOrder(orderId, QStringLiteral("cash"), total))));
        QVERIFY(!first(records<RestaurantDuePaymentRecord>(await(api->getDuePayments())["data"]),
                       [&](const RestaurantDuePaymentRecord& r) { return r.orderId == QString::number(orderId); }));
        const Json payments = await(api->getPayments());
        QVERIFY(successTrue(payments));
        const auto received = first(records<RestaurantPayment>(payments["data"]),
                                    [&](const RestaurantPayment& p) { return p.orderId == orderId; });
        QVERIFY(received.has_value());
        QCOMPARE(received->amount, total);
        QCOMPARE(received->paymentMethod, QStringLiteral("cash"));
        QCOMPARE(received->orderNumber, QString::fromStdString(order["formatted_order_number"].get<std::string>()));
        QCOMPARE(received->createdAt.date(), QDate::currentDate());
    }

    // The test has to end with the two taxes it started with, because settings() counts them later
    // and orders are taxed with them.
    void taxes()
    {
        const Json list = await(api->getTaxes());
        QVERIFY(statusTrue(list));
        QCOMPARE(records<RestaurantTaxRecord>(list["taxes"]).size(), 2);
        const Json created = await(api->createTax(Json{{"tax_name", "Cess"}, {"percent", 1.0}}));
        QVERIFY2(statusTrue(created), text(created));
        const auto cess = RestaurantTaxRecord::fromJson(created["tax"]);
        QVERIFY(cess.id > 0 && cess.restaurantId.has_value());
        // 0.5 has an exact binary form, so the plain comparison below is reliable.
        QVERIFY(statusTrue(await(api->updateTax(cess.id, Json{{"tax_name", "Cess"}, {"percent", 0.5}}))));
        const auto updated = first(records<RestaurantTaxRecord>(await(api->getTaxes())["taxes"]),
                                   [&](const RestaurantTaxRecord& t) { return t.id == cess.id; });
        QVERIFY(updated && updated->percent == 0.5);
        QVERIFY(statusTrue(await(api->deleteTax(cess.id))));
        QCOMPARE(records<RestaurantTaxRecord>(await(api->getTaxes())["taxes"]).size(), 2);
    }

    void reports()
    {
        // From the first of the month up to today. The orders placed earlier in this run fall into
        // this range.
        const QString from = monthStart(), to = today();
        // A cancelled order and a removed line, so that the audit reports have rows.
        const Json cancelled = placeTakeaway(QStringLiteral("Jeera Rice"), 1);
        // The reason given here is searched for in the cancelled orders report below, together
        // with the order's id.
        QVERIFY(quenmora::api::statusIsTrue(await(api->cancelOrderApi(cancelled["id"].get<qint64>(), QStringLiteral("Guest left")))));

        // The sales report takes no name for its range, unlike the other reports; dates and times
        // alone choose the orders.
        const Json sales = await(api->getSalesReportApi(from, to, QStringLiteral("00:00"), QStringLiteral("23:59")));
        QVERIFY2(successTrue(sales) && sales["data"]["sales"].is_array(), text(sales));
        // Counts must be JSON integers: 5.0 would fail here although its value is the same.
        QVERIFY(sales["data"]["summary"]["total_orders"].is_number_integer());
        QVERIFY(sales["data"]["summary"]["total_revenue"].get<double>() > 0);

        const Json items = await(api->getItemReportApi(from, to, QStringLiteral("currentMonth"), QStringLiteral("00:00"),
                                                       QStringLiteral("23:59")));
        QVERIFY(successTrue(items) && !items["data"]["items"].empty());
        QVERIFY(items["data"]["items"][0]["quantity_sold"].is_number_integer());
        QVERIFY(items["data"]["summary"]["total_quantity_sold"].is_number_integer());

        const Json categories = await(api->getCategoryReportApi(from, to, QStringLiteral("currentMonth"),
                                                                QStringLiteral("00:00"), QStringLiteral("23:59")));
        QVERIFY(successTrue(categories) && !categories["data"]["categories"].empty());
        // Shares are fractions of 1, not percentages: 700 of 1660 is given as 0.4217. The
        // tolerance of 0.01 allows for the rounding of each share.
        double shares = 0;
        for (const auto& c : categories["data"]["categories"])
            shares += c["percentage"].get<double>();
        QVERIFY(std::fabs(shares - 1.0) < 0.01);

        const Json delivery = await(api->getDeliveryAppReportApi(from, to, QStringLiteral("currentMonth"),
                                                                 QStringLiteral("00:00"), QStringLiteral("23:59")));
        QVERIFY(successTrue(delivery) && delivery["data"]["platforms"].is_array() && !delivery["data"]["platforms"].empty());
        for (const auto& p : delivery["data"]["platforms"])
            QVERIFY(p.contains("commission") && p.contains("net_revenue") && p["total_orders"].is_number_integer());

        // This report takes its times with seconds, unlike the sales and item reports, and splits
        // the same tax in three ways: by tax, by date and by order.
        const Json tax = await(api->getTaxReportApi(from, to, QStringLiteral("current_month"), QStringLiteral("00:00:00"),
                                                    QStringLiteral("23:59:00"), QStringLiteral("byTaxType")));
        QVERIFY(successTrue(tax));
        // The key serves as the failure message, so the output tells which of the three lists is
        // wrong or empty.
        for (const char* key : {"tax_breakdown", "tax_by_date", "tax_by_order"})
            QVERIFY2(tax["data"][key].is_array() && !tax["data"][key].empty(), key);
        QVERIFY(tax["data"]["summary"]["total_tax"].get<double>() > 0);

        // Asked for without dates, under the range name all. That is why this report is missing
        // from the comparison of periods below.
        const Json expenses = await(api->getExpenseReportApi(std::nullopt, std::nullopt, QStringLiteral("all")));
        QVERIFY(successTrue(expenses));
        const auto vouchers = records<RestaurantExpense>(expenses["data"]["expenses"]);
        QVERIFY(vouchers.size() >= 9 && expenses["data"]["summary"].is_object());

        const Json cancelledReport = await(api->getCancelledOrdersReportApi(from, to, QStringLiteral("current_month")));
        QVERIFY(successTrue(cancelledReport));
        bool seen = false;
        // Id and reason must match in the same row, so another cancelled order does not count.
        for (const auto& row : cancelledReport["data"]["cancelled_orders"])
            seen = seen || (row["id"] == cancelled["id"] && row["cancel_reason_text"] == "Guest left");
        QVERIFY2(seen, text(cancelledReport));
        QVERIFY(cancelledReport["data"]["top_reasons"].is_array());

        // The range name says all_time but dates are given as well, and the check of periods below
        // expects those dates to be the ones used.
        const Json removed = await(api->getRemovedKotItemsReportApi(from, to, QStringLiteral("all_time")));
        QVERIFY(successTrue(removed) && removed["data"]["removed_items"].is_array());
        QVERIFY(removed["data"]["summary"]["total_removed_items"].is_number_integer());

        // Every report covers the period asked for.
        auto datesOf = [](const Json& report) {
            // The period the backend says it used, as opposed to the one the client meant to send.
            const Json& period = report["data"]["period"];
            // The values are dumped as JSON, so the texts keep their quotation marks and a missing
            // date shows as null, which cannot match a real one.
            return QString::fromStdString(period.value("start_date", Json()).dump() + " " + period.value("end_date", Json()).dump());
        };
        // Pointers avoid copying seven complete reports.
        for (const Json* report : {&sales, &items, &categories, &delivery, &tax, &cancelledReport, &removed})
            QCOMPARE(datesOf(*report), QStringLiteral("\"%1\" \"%2\"").arg(from, to));
        // A month before the demo restaurant opened has no sales at all.
        const QString pastFrom = QStringLiteral("2020-01-01"), pastTo = QStringLiteral("2020-01-31");
        const Json pastSales = await(api->getSalesReportApi(pastFrom, pastTo, QStringLiteral("00:00"), QStringLiteral("23:59")));
        QVERIFY2(successTrue(pastSales), text(pastSales));
        // A second, different period has to be echoed as well, so a fixed or default range cannot
        // pass.
        QCOMPARE(datesOf(pastSales), QStringLiteral(R"("2020-01-01" "2020-01-31")"));
        QCOMPARE(pastSales["data"]["summary"]["total_orders"].get<int>(), 0);
        QCOMPARE(pastSales["data"]["summary"]["total_revenue"].get<double>(), 0.0);
        QVERIFY(pastSales["data"]["sales"].empty());
        const Json pastItems = await(api->getItemReportApi(pastFrom, pastTo, QStringLiteral("custom"), QStringLiteral("00:00"),
                                                           QStringLiteral("23:59")));
        QVERIFY2(successTrue(pastItems) && pastItems["data"]["items"].empty(), text(pastItems));
        QCOMPARE(pastItems["data"]["summary"]["total_quantity_sold"].get<int>(), 0);
        const Json pastCancelled = await(api->getCancelledOrdersReportApi(pastFrom, pastTo, QStringLiteral("custom")));
        QVERIFY2(successTrue(pastCancelled) && pastCancelled["data"]["cancelled_orders"].empty(), text(pastCancelled));

        // This run places its orders today, so today's count on the dashboard is at least one.
        const auto dashboard = await(api->getDashboardData());
        QVERIFY(dashboard.has_value());
        QVERIFY(dashboard->statistics.todayOrders.count >= 1);
        QVERIFY(!dashboard->salesChart.dailySalesData.isEmpty());
    }

    // The figures of a day the demo restaurant's own data fixes: three days ago, a dine-in lunch at
    // 13:10 (Butter Chicken Full 360, Butter Naan 2 x 60, Dal Makhani 240: 720 + 5 % tax, paid in cash)
    // and a TiffinGo delivery at 20:25 (Chicken Biryani 2 x 350, Paneer Tikka Half 160, Masala Chai
    // 2 x 40: 940 + 47 tax + 40 fee, paid by UPI). A lunch window of 13:00-13:30 keeps only the lunch;
    // a client that dropped the dates or the times would see other days or the dinner.
    void reportFiguresOfAChosenPeriod_data()
    {
        // One row is one figure of one report. The pointer is a JSON pointer into the reply, such
        // as /data/sales/0/items/0, and the expected value is the JSON text found there.
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("lunchOnly");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("expected");
        // Makes the rows shorter and turns the texts into QString, the column type that QFETCH
        // asks for; a different type would not be fetched.
        auto row = [](const char* name, const char* report, int daysAgo, bool lunchOnly, const char* pointer,
                      const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(report) << daysAgo << lunchOnly << QString::fromLatin1(pointer)
                                << QString::fromUtf8(expected);
        };
        row("sales: orders", "sales", 3, false, "/data/summary/total_orders", "2");
        // 756 for lunch (720 + 36 tax) plus 1027 for the delivery (940 + 47 tax + 40 fee). The
        // next two rows are the same amounts by method of payment: cash for lunch, UPI for the
        // delivery.
        row("sales: revenue", "sales", 3, false, "/data/summary/total_revenue", "1783.0");
        row("sales: cash", "sales", 3, false, "/data/summary/cash_amount", "756.0");
        row("sales: upi", "sales", 3, false, "/data/summary/upi_amount", "1027.0");
        // Two portions at 350 are 700, with 5 % tax 735. The keys must come in this order, because
        // the texts are compared.
        row("sales: first dish of the day", "sales", 3, false, "/data/sales/0/items/0",
            R"({"item_name":"Chicken Biryani","quantity":2,"average_price":350.0,"tax_amount":35.0,"total_amount":735.0})");
        // Only the 13:10 order lies in the window. The row for UPI then expects 0.0, since that
        // payment belongs to the evening.
        row("sales, lunch: orders", "sales", 3, true, "/data/summary/total_orders", "1");
        row("sales, lunch: revenue", "sales", 3, true, "/data/summary/total_revenue", "756.0");
        row("sales, lunch: upi", "sales", 3, true, "/data/summary/upi_amount", "0.0");
        // Lunch has 1 + 2 + 1 portions and the delivery 2 + 1 + 2, so 4 + 5 = 9.
        row("items: quantity", "items", 3, false, "/data/summary/total_quantity_sold", "9");
        // Dish sales before tax and delivery fee, 720 + 940, which is why it is lower than the
        // 1783 of the sales report.
        row("items: revenue", "items", 3, false, "/data/summary/total_revenue", "1660.0");
        // Place 4 fits dishes sorted by falling amount: 700, 360, 240, 160, then the naan with
        // 120, and the chai with 80. The next row makes sure that this place really is the naan.
        row("items: naan sold", "items", 3, false, "/data/items/4/quantity_sold", "2");
        row("items: naan", "items", 3, false, "/data/items/4/item_name", R"("Butter Naan")");
        row("items, lunch: quantity", "items", 3, true, "/data/summary/total_quantity_sold", "4");
        row("items, lunch: revenue", "items", 3, true, "/data/summary/total_revenue", "720.0");
        // 700 of the day's 1660 is 0.4217 after rounding to four places.
        row("categories: biryani", "categories", 3, false, "/data/categories/0",
            R"({"category_name":"Rice & Biryani","total_quantity":2,"total_amount":700.0,"percentage":0.4217})");
        row("categories: amount", "categories", 3, false, "/data/summary/total_amount", "1660.0");
        row("categories, lunch: quantity", "categories", 3, true, "/data/summary/total_quantity", "4");
        row("delivery: orders", "delivery", 3, false, "/data/summary/total_orders", "1");
        row("delivery: revenue", "delivery", 3, false, "/data/summary/total_revenue", "1027.0");
        row("delivery: fees", "delivery", 3, false, "/data/summary/total_delivery_fees", "40.0");
        // 18 % of 1027, so the commission is reckoned on the total including tax and fee: 1027 x
        // 0.18 = 184.86.
        row("delivery: commission", "delivery", 3, false, "/data/summary/total_commission", "184.86");
        row("delivery, lunch: orders", "delivery", 3, true, "/data/summary/total_orders", "0");
        // 36 from lunch and 47 from the delivery.
        row("tax: total", "tax", 3, false, "/data/summary/total_tax", "83.0");
        row("tax: orders", "tax", 3, false, "/data/summary/total_orders", "2");
        // 1660 in dishes plus 83 tax; the delivery fee of 40 is not part of it.
        row("tax: gross", "tax", 3, false, "/data/summary/total_amount", "1743.0");
        // Half of the 83, as CGST is 2.5 of the 5 %.
        row("tax: cgst", "tax", 3, false, "/data/tax_breakdown/0/total_amount", "41.5");
        row("tax, lunch: total", "tax", 3, true, "/data/summary/total_tax", "36.0");
        row("cancelled: none that day", "cancelled", 3, false, "/data/summary/total_cancelled_orders", "0");
        // The only row that looks at yesterday. It expects the whole summary object, so an added
        // or reordered key changes the result.
        row("removed: the sent-back rice of yesterday", "removed", 1, false, "/data/summary",
            R"({"total_removed_items":1,"total_removed_amount":160.0,"total_entries":1})");
    }
    // Runs once for each row: it asks for a single day, picks the report by its short name and
    // compares one value of the reply.
    void reportFiguresOfAChosenPeriod()
    {
        QFETCH(QString, report);
        QFETCH(int, daysAgo);
        QFETCH(bool, lunchOnly);
        QFETCH(QString, pointer);
        QFETCH(QString, expected);
        // The same day is sent as start and end. Three days ago is untouched by the orders this
        // run places today, so the figures stay fixed.
        const QString day = QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate);
        const QString from = lunchOnly ? QStringLiteral("13:00") : QStringLiteral("00:00");
        const QString to = lunchOnly ? QStringLiteral("13:30") : QStringLiteral("23:59");
        // Names the range as custom for the reports that take a name, so that the dates decide and
        // not a preset.
        const std::optional<QString> custom = QStringLiteral("custom");
        Json answer;
        // The last branch takes any name not listed above it, so a misspelt report name in a row
        // would ask for the removed items. That report and the cancelled one take no times;
        // lunchOnly has no effect on them.
        if (report == QLatin1String("sales"))
            answer = await(api->getSalesReportApi(day, day, from, to));
        else if (report == QLatin1String("items"))
            answer = await(api->getItemReportApi(day, day, custom, from, to));
        else if (report == QLatin1String("categories"))
            answer = await(api->getCategoryReportApi(day, day, custom, from, to));
        else if (report == QLatin1String("delivery"))
            answer = await(api->getDeliveryAppReportApi(day, day, custom, from, to));
        else if (report == QLatin1String("tax"))
            answer = await(api->getTaxReportApi(day, day, custom, from + QStringLiteral(":00"), to + QStringLiteral(":00"),
                                                QStringLiteral("byTaxType")));
        else if (report == QLatin1String("cancelled"))
            answer = await(api->getCancelledOrdersReportApi(day, day, custom));
        else
            answer = await(api->getRemovedKotItemsReportApi(day, day, custom));
        QVERIFY2(successTrue(answer), text(answer));
        const Json::json_pointer at(pointer.toStdString());
        // Checked first because at() throws when the path does not exist; this way the failure
        // shows the reply.
        QVERIFY2(answer.contains(at), text(answer));
        // Compared as text, so the form of a number counts too: 83.0 and 83 are different.
        QCOMPARE(QString::fromStdString(answer.at(at).dump()), expected);
    }

    // ---- Settings and WhatsApp -------------------------------------------------------------

    void settings()
    {
        const Json read = await(api->getRestaurantSettings());
        QVERIFY(statusTrue(read));
        // This record is built from the whole reply, while RestaurantInfo below is built from its
        // "restaurant" part alone.
        const auto settings = RestaurantSettingsData::fromJson(read);
        QCOMPARE(settings.name, QStringLiteral("Saffron Table"));
        QCOMPARE(settings.currencyCode, QStringLiteral("INR"));
        // Holds only if taxes() has deleted the tax it added.
        QCOMPARE(settings.taxes.size(), 2);
        QVERIFY(settings.isActive);
        QCOMPARE(RestaurantInfo::fromJson(read["restaurant"]).name, QStringLiteral("Saffron Table"));

        // The name is sent again unchanged, since later checks still expect it.
        const Json body = {{"name", "Saffron Table"}, {"phone_number", "8040002222"}, {"upi_id", "saffron@okhdfc"}};
        const Json updated = await(api->updateRestaurantSettings(body));
        QVERIFY2(statusTrue(updated), text(updated));
        QCOMPARE(RestaurantInfo::fromJson(updated["restaurant"]).upiId, QStringLiteral("saffron@okhdfc"));

        // The extension in capitals is deliberate: the type check on uploads must not depend on
        // the case of the file name.
        const QString logo = writeFile(QStringLiteral("LOGO.PNG"), png());
        const Json withLogo = await(api->updateRestaurantSettings(body, logo));
        QVERIFY2(statusTrue(withLogo), text(withLogo));
        const RestaurantInfo info = RestaurantInfo::fromJson(withLogo["restaurant"]);
        // Unlike a dish photo read with an origin, the logo address stays a path, so it can be
        // handed to the backend call as it is.
        QVERIFY(info.logoUrl && info.logoUrl->startsWith(QStringLiteral("/user-uploads/logo/")));
        QCOMPARE(backend->call("GET", info.logoUrl->toStdString()).status, 200);
        // Read again through the settings, to show that the logo was stored and not only echoed by
        // the update.
        QCOMPARE(RestaurantSettingsData::fromJson(await(api->getRestaurantSettings())).logoUrl, *info.logoUrl);

        const QString drawing = writeFile(QStringLiteral("logo.svg"), QByteArray("<svg/>"));
        const Json refused = await(api->updateRestaurantSettings(body, drawing));
        // The error has to be under "logo", the name of the field, as it is under "image" for a
        // dish photo.
        QVERIFY(refused.value("status", Json()) == Json(false) && refused["errors"].contains("logo"));
    }

    void whatsapp()
    {
        const Json pairing = await(api->getWhatsAppStatusApi());
        // Here "status" is a word for the state of the link and not a boolean, so statusTrue()
        // would fail on a good reply.
        JCOMPARE(pairing["status"], Json("qr_ready"));
        QVERIFY(pairing["qr"].is_string() && !pairing["qr"].get<std::string>().empty());
        // Sending must fail while no phone is linked; otherwise the success further down would
        // prove nothing.
        QVERIFY(!successTrue(await(api->sendWhatsAppMessageApi(QStringLiteral("Hello"), QStringLiteral("919845012345")))));

        // The phone scans the code (test hook).
        QVERIFY(backend->call("POST", "/api/v1/whatsapp/test/link",
                              Json{{"name", "Saffron Table"}, {"phone", "918040001234"}, {"platform", "android"}},
                              adminToken)
                    .success());
        // The state is asked for again, as the link was made behind the client's back by a direct
        // backend call.
        const Json linked = await(api->getWhatsAppStatusApi());
        JCOMPARE(linked["status"], Json("connected"));
        JCOMPARE(linked["info"]["phone"], Json("918040001234"));
        const Json sent = await(api->sendWhatsAppMessageApi(QStringLiteral("Hello from Saffron Table"),
                                                           QStringLiteral("919845012345")));
        QVERIFY2(successTrue(sent), text(sent));

        const auto ananya = records<RestaurantCustomer>(await(api->getCustomers(QStringLiteral("Ananya")))["customers"]);
        // The bill call is given only an order id, so the order itself has to carry the customer.
        const Json order = placeTakeaway(QStringLiteral("Masala Dosa"), 1, ananya[0].id.toLongLong());
        const Json bill = await(api->sendWhatsAppBillApi(order["id"].get<qint64>()));
        QVERIFY2(successTrue(bill), text(bill));

        // A restart keeps the phone linked, whereas the logout after it drops the link and goes
        // back to waiting for a scan.
        QVERIFY(successTrue(await(api->restartWhatsAppApi())));
        JCOMPARE(await(api->getWhatsAppStatusApi())["status"], Json("connected"));
        QVERIFY(successTrue(await(api->logoutWhatsAppApi())));
        const Json after = await(api->getWhatsAppStatusApi());
        JCOMPARE(after["status"], Json("qr_ready"));
        // The code must be a new one, so the code from before the link is not offered again.
        QVERIFY(after["qr"] != pairing["qr"]);
    }

    // ---- After the run ---------------------------------------------------------------------

    void secretsStayOutOfTheLogThePreferencesAndTheArguments()
    {
        // The run wrote the session (written out whole when the store closes) and logged the
        // requests it checks.
        preferences.reset();
        QFile stored(files.filePath(QStringLiteral("preferences.conf")));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray preferencesFile = stored.readAll();
        // Shows that the file really holds the session. An empty file would pass every search for
        // absent secrets below.
        QVERIFY(preferencesFile.contains("Saffron Table"));
        // The same kind of check for the log: the capture must have seen the sign-in and the staff
        // requests, the very ones that carried passwords.
        QVERIFY(log->contains(QStringLiteral("🌐 [API REQUEST] POST ") + origin() + QStringLiteral("/api/v1/auth/login")));
        QVERIFY(log->contains(QStringLiteral("/api/v1/staff")));

        // This test's own process and the backend's. The backend must still be running here,
        // because its entry vanishes when it ends.
        const QList<QByteArray> arguments{procFile(QStringLiteral("self")), procFile(QString::number(backend->pid()))};
        // procFile() gives an empty result on failure, and an empty text would pass the search
        // without anything having been looked at.
        QVERIFY(!arguments.at(0).isEmpty() && !arguments.at(1).isEmpty());

        // Both tokens, the demo and staff passwords, and the password of the employee created in
        // staff(). A new secret used in a test belongs in this list.
        const QStringList secrets{clientToken,
                                  QString::fromStdString(adminToken),
                                  QString::fromLatin1(quenmora::config::demoPassword),
                                  QString::fromLatin1(quenmora::test::kBackendStaffPassword),
                                  QStringLiteral("till-4321-x")};
        const QString logged = log->joined();
        for (const QString& secret : secrets) {
            // A short text could turn up by chance, and an empty one is contained in everything,
            // so either would make the searches below meaningless.
            QVERIFY(secret.size() >= 8);
            QVERIFY2(!logged.contains(secret), qPrintable(QStringLiteral("in the log: ") + secret));
            QVERIFY2(!preferencesFile.contains(secret.toUtf8()), qPrintable(QStringLiteral("in the preferences: ") + secret));
            // The arguments in such an entry are separated by zero bytes. QByteArray keeps its
            // length apart from its content, so the search goes on past them.
            for (const QByteArray& args : arguments)
                QVERIFY2(!args.contains(secret.toUtf8()), qPrintable(QStringLiteral("in a command line: ") + secret));
        }
        // Catches a logged authorization header even if its token is not one of those listed
        // above.
        QVERIFY(!logged.contains(QStringLiteral("Bearer ")));
    }

private:
    // /proc/<pid>/cmdline: the arguments a process was started with, as every user sees them.
    static QByteArray procFile(const QString& pid)
    {
        // The name self refers to the process that reads it, so it serves for the test program
        // without knowing its id.
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The include that follows is required because a class with Q_OBJECT is defined in this source
// file and not in a header; without it the generated meta-object code would be missing at link
// time.
QUENMORA_TEST(TestBackOfficeThroughClient)
#include "tst_e2e_backend2.moc"
