// The delivery executives screen: status vocabulary, search and chips, header counts from the
// server or the list, the phone as shown, the export, the dialling codes, the forms' checks and
// banners, the delete confirmation, refresh with filters, and a rider's orders.
#include "TestMain.h"
#include "../controller_admin/AdminFixture.h"

#include "restaurant/core/CountText.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/views/delivery/DeliveryRules.h"
#include "restaurant/views/delivery/RestaurantDeliveryModel.h"

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora::delivery;
using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::parse;
using quenmora::test::quoted;

namespace {

// Fills only the six fields these tests read and leaves the rest at the model's defaults. The
// phone and its code are separate fields, so a rider built with "9811122334" and the default code
// is shown as "+91 9811122334".
RestaurantDeliveryExecutive rider(const QString &id, const QString &name, const QString &phone, const QString &status,
                                  qint64 orders = 0, const QString &code = QStringLiteral("+91"))
{
    RestaurantDeliveryExecutive r;
    r.id = id;
    r.name = name;
    r.phone = phone;
    r.status = status;
    r.ordersCount = orders;
    r.phoneCodeValue = code;
    return r;
}

// Reads the names back through the model's rows, so the result carries whatever search and chip
// are set, in the order shown.
QStringList names(const RestaurantDeliveryModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out.append(m.data(m.index(i), RestaurantDeliveryModel::NameRole).toString());
    return out;
}

// One rider for each status case: plain, mixed case with blanks around it, inactive, and "busy",
// which the vocabulary does not know. Kabir has no phone. The order counts too: the tests take
// Ishaan, id 2, at index 1 and Kabir, id 3, at index 2.
QList<RestaurantDeliveryExecutive> fleet()
{
    return {rider("1", "Oren Vask", "9811122334", "available", 5), rider("2", "Ishaan", "9822200000", " On Delivery "),
            rider("3", "Kabir", "", "inactive"), rider("4", "Lata", "9833300000", "busy")};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own controller or AdminFixture, so riders, scripted
// replies and banners do not carry over. The clipboard is reached through static calls, so a test
// that depends on its content sets it first.
class TestDeliveryScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Case, underscores and outer blanks make no difference to a status. Anything unknown, the
    // empty text included, falls back to AVAILABLE, so "busy" gets that badge.
    void statuses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("badge");
        QTest::newRow("On Delivery") << "On Delivery" << "ON DELIVERY";
        QTest::newRow("ON_DELIVERY") << "ON_DELIVERY" << "ON DELIVERY";
        QTest::newRow("blanks around") << "  on delivery " << "ON DELIVERY";
        QTest::newRow("inactive") << "Inactive" << "INACTIVE";
        QTest::newRow("busy") << "busy" << "AVAILABLE";
        QTest::newRow("empty") << "" << "AVAILABLE";
    }
    void statuses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, badge);
        // The stored text goes through both steps: "  on delivery " is first normalized, then
        // turned into the badge "ON DELIVERY".
        QCOMPARE(badgeText(normalizeStatus(stored)), badge);
    }

    void chipDots_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("dot");
        // The "All" chip stands for no single status, so its dot colour is the empty string.
        QTest::newRow("All") << "All" << "";
        QTest::newRow("Available") << "Available" << "#10B981";
        QTest::newRow("On Delivery") << "On Delivery" << "#2563EB";
        QTest::newRow("Inactive") << "Inactive" << "#EF4444";
    }
    void chipDots()
    {
        QFETCH(QString, chip);
        QFETCH(QString, dot);
        QCOMPARE(RestaurantDeliveryModel::chipDotColor(chip), dot);
    }

    // The search and the chip must both hold for a rider to be shown. In the last row "o" matches
    // Oren Vask, who is available, while the inactive Kabir has no "o", so nothing is left.
    void searchAndChips_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << "" << "All" << QStringList{"Oren Vask", "Ishaan", "Kabir", "Lata"};
        // A search of blanks counts as no search; taken literally, three blanks would match no
        // rider.
        QTest::newRow("blanks only") << "   " << "All" << QStringList{"Oren Vask", "Ishaan", "Kabir", "Lata"};
        QTest::newRow("stored phone") << "98111" << "All" << QStringList{"Oren Vask"};
        // Each rider here has the code +91, so a search over the phone as shown would find the
        // three who have a number. The empty result proves that only the stored digits are
        // searched.
        QTest::newRow("shown code not searched") << "+91" << "All" << QStringList{};
        QTest::newRow("name any case") << "KAB" << "All" << QStringList{"Kabir"};
        // Lata's "busy" is normalized before the chip is compared, so she is listed under the same
        // status her badge shows.
        QTest::newRow("available takes unknown") << "" << "Available" << QStringList{"Oren Vask", "Lata"};
        QTest::newRow("on delivery") << "" << "On Delivery" << QStringList{"Ishaan"};
        QTest::newRow("inactive and search") << "o" << "Inactive" << QStringList{};
    }
    void searchAndChips()
    {
        QFETCH(QString, search);
        QFETCH(QString, chip);
        QFETCH(QStringList, shown);
        RestaurantController c;
        c.people().deliveryExecutives().replace(fleet());
        RestaurantDeliveryModel m(c);
        m.setSearchText(search);
        m.setStatusFilter(chip);
        QCOMPARE(names(m), shown);
        // The shown count follows the search and chip, with its wording taken from the shared
        // counting helper so that zero, one and many agree with it. The total below stays at 4 in
        // every row because it counts the whole list.
        QCOMPARE(m.footerShownText(), quenmora::counts::counted(shown.size(), QStringLiteral("delivery executive"), QStringLiteral("delivery executives")).prepend(QStringLiteral("Showing ")));
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total: 4 Executives"));
    }

    // Covers the fallbacks of a row: a rider with no name gets the initial "D", and a rider with
    // no phone gets "--" instead of a bare dialling code.
    void rowTexts()
    {
        RestaurantController c;
        c.people().deliveryExecutives().replace(
            {rider("1", "", " 9811122334 ", "available", 5), rider("2", "kabir", "", "inactive"),
                rider("3", "Lata", "+44 20 7946", "available", 0, QStringLiteral("+44"))});
        RestaurantDeliveryModel m(c);
        QCOMPARE(m.data(m.index(0), RestaurantDeliveryModel::InitialRole).toString(), QStringLiteral("D"));
        // The stored phone has blanks on both sides; they are trimmed before the code is put in
        // front, or there would be two blanks after "+91".
        QCOMPARE(m.data(m.index(0), RestaurantDeliveryModel::PhoneTextRole).toString(), QStringLiteral("+91 9811122334"));
        QCOMPARE(m.data(m.index(0), RestaurantDeliveryModel::OrderCountTextRole).toString(), QStringLiteral("5 Orders"));
        QCOMPARE(m.data(m.index(1), RestaurantDeliveryModel::InitialRole).toString(), QStringLiteral("K"));
        QCOMPARE(m.data(m.index(1), RestaurantDeliveryModel::PhoneTextRole).toString(), QStringLiteral("--"));
        QCOMPARE(m.data(m.index(1), RestaurantDeliveryModel::BadgeColorRole).toString(), QStringLiteral("#EF4444"));
        // This phone already starts with its own code +44, so the code is not added a second time.
        QCOMPARE(m.data(m.index(2), RestaurantDeliveryModel::PhoneTextRole).toString(), QStringLiteral("+44 20 7946"));
        // The limit itself belongs to the table layout: 768 gives the table and 767 does not.
        QVERIFY(RestaurantDeliveryModel::useTable(768));
        QVERIFY(!RestaurantDeliveryModel::useTable(767));
    }

    // Each header figure is chosen by itself: the server's value where there is one, otherwise a
    // count of the list. The steps build on each other, so the order of the meta and list changes
    // matters.
    void headerCounts()
    {
        RestaurantController c;
        c.people().deliveryExecutives().replace(
            {rider("1", "A", "1", "available"), rider("2", "B", "2", "on_delivery"), rider("3", "C", "3", "inactive")});
        RestaurantDeliveryModel m(c);
        QCOMPARE(m.totalChipText(), QStringLiteral("3 Total"));
        QCOMPARE(m.summaryText(), QStringLiteral("1 available • 1 on road dispatch"));
        // Here total_count 12 wins over total 3, and the available count is read as 7 although it
        // comes as text. The null on-delivery count is no figure, so the 1 counted from the list
        // stays.
        c.people().setDeliveryExecutivesMeta(parse(R"({"total_count": 12, "total": 3, "available_count": "7", "on_delivery_count": null})"));
        QCOMPARE(m.totalChipText(), QStringLiteral("12 Total"));
        QCOMPARE(m.summaryText(), QStringLiteral("7 available • 1 on road dispatch"));
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total: 3 Executives"));
        // Without total_count the chip falls back to "total", which gives 9.
        c.people().setDeliveryExecutivesMeta(parse(R"({"total": 9})"));
        QCOMPARE(m.totalChipText(), QStringLiteral("9 Total"));
        c.people().deliveryExecutives().replace({rider("1", "A", "1", "available")});
        // The meta set before this said 9 while the list now holds one rider. The footer says 1,
        // in the singular, so it counts the list and not the server's figure.
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total: 1 Executive"));
    }

    // Text cells are quoted, with inner quotes doubled, and the order count stays a bare number. A
    // cell starting with "=" or "+" gets an apostrophe in front, since spreadsheets would
    // otherwise read it as a formula; that is why each phone with its code has one.
    void exportQuotesAndUpperCasesTheStoredStatus()
    {
        AdminFixture f;
        RestaurantController &c = f.c();
        RestaurantDeliveryModel m(c);
        // A marker on the clipboard makes it visible that an empty export leaves the user's
        // clipboard alone, beyond returning an empty string.
        RestaurantClipboard::setText(QStringLiteral("before"));
        QCOMPARE(m.exportCsv(), QString());
        QCOMPARE(f.banners->last(), QStringLiteral("info: No delivery executives to export"));
        QCOMPARE(RestaurantClipboard::text(), QStringLiteral("before"));

        c.people().deliveryExecutives().replace({rider("1", "Oren \"Fast\" Vask", "9811122334", "On Delivery", 5),
            rider("2", "=cmd", "", "busy"), rider("3", "Kabir", "98", "")});
        m.setSearchText(QStringLiteral("kabir"));  // the export takes the whole list
        // The status column is the stored text in upper case, not the normalized badge: "busy" is
        // written as BUSY although the screen shows AVAILABLE, and an empty status stays empty. A
        // rider without a phone gets an empty cell, with no "--" and no code.
        QCOMPARE(m.exportCsv(), QStringLiteral("Name,Phone,Total Orders,Status\n"
                                               "\"Oren \"\"Fast\"\" Vask\",\"'+91 9811122334\",5,\"ON DELIVERY\"\n"
                                               "\"'=cmd\",\"\",0,\"BUSY\"\n"
                                               "\"Kabir\",\"'+91 98\",0,\"\"\n"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Exported 3 delivery executives to CSV (Copied to clipboard)"));
    }

    // The current code comes first, then the server's codes in their order, then the built-in
    // ones, each code once. With +91 current and three server codes that makes ten entries.
    void dialCodes()
    {
        const QStringList server{QStringLiteral("+91"), QStringLiteral("+44"), QStringLiteral("+977")};
        QCOMPARE(dialCodeChoices(QStringLiteral("+91"), server),
                 (QStringList{"+91", "+44", "+977", "+1", "+61", "+971", "+65", "+49", "+33", "+81"}));
        // Choosing +44 moves it to the front, and it does not appear again at its old place
        // between +91 and +977.
        QCOMPARE(dialCodeChoices(QStringLiteral("+44"), server).mid(0, 4), (QStringList{"+44", "+91", "+977", "+1"}));
        // With no codes from the server the picker still offers nine, so it never depends on that
        // list having been loaded.
        QCOMPARE(dialCodeChoices(QStringLiteral("+91"), {}).size(), 9);
    }

    // The checks run in a fixed order, name first, then an empty phone, then a phone without
    // digits, and the first to fail gives the banner. A refused submit returns false, sends
    // nothing and keeps the form open.
    void addFormChecksThenSavesAndCloses()
    {
        AdminFixture f;
        f.server->on("POST", "/api/v1/delivery-executives").reply(201, parse(R"({"success": true})"));
        f.server->on("GET", "/api/v1/delivery-executives").reply(200, parse(R"({"success": true, "data": []})"));
        RestaurantDeliveryExecutiveForm form(f.c());
        QSignalSpy closes(&form, &RestaurantDeliveryExecutiveForm::closeRequested);
        // A new rider can be given two statuses; the edit form offers three.
        QCOMPARE(form.statusChoices().size(), 2);
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter executive name"));
        form.setProperty("name", QStringLiteral(" Oren Vask "));
        // Blanks alone count as no phone, so this gets the "enter" banner and not the "valid" one.
        form.setProperty("phone", QStringLiteral("   "));
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter phone number"));
        // A phone of letters would go as an empty phone: the form refuses it itself.
        form.setProperty("phone", QStringLiteral("call me"));
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter a valid phone number"));
        QCOMPARE(closes.count(), 0);
        // Checked after all three refusals, so it covers each of them: not one reached the server.
        QCOMPARE(f.server->count("POST", "/api/v1/delivery-executives"), 0);

        // The user typed the code along with the number. The body below carries "9811122334", with
        // the code, the blank and the hyphen taken out, so the code is not sent twice.
        form.setProperty("phone", QStringLiteral("+91 98111-22334"));
        QVERIFY(await(form.submit()));
        // The code travels as "91" without its plus, and the name is sent without the blanks typed
        // around it. The banner uses the trimmed name as well.
        QCOMPARE(quoted(f.bodiesTo("POST", "/api/v1/delivery-executives").constLast()),
                 QStringLiteral("{'name':'Oren Vask','phone':'9811122334','phone_code':'91','status':'available'}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Oren Vask added to delivery executives list"));
        QCOMPARE(closes.count(), 1);
    }

    // The two replies to the PUT are used in turn: the first submit gets the 422, the second the
    // 200. The form must keep its values in between, as the second submit sends them without their
    // being entered again.
    void editFormRefusedStaysOpen()
    {
        AdminFixture f;
        f.server->on("PUT", "/api/v1/delivery-executives/4")
            .reply(422, parse(R"({"success": false, "message": "Invalid", "errors": {"phone": ["The phone must have 6 to 15 digits."]}})"))
            .reply(200, parse(R"({"success": true})"));
        f.server->on("GET", "/api/v1/delivery-executives").reply(200, parse(R"({"success": true, "data": []})"));
        RestaurantDeliveryExecutiveForm form(f.c());
        QSignalSpy closes(&form, &RestaurantDeliveryExecutiveForm::closeRequested);
        // The unknown status "busy" is loaded as "available", so the form starts on one of its own
        // choices. The rider's code +1 is kept instead of a default.
        form.startEdit(QVariant::fromValue(rider("4", "Lata", "98333", "busy", 0, QStringLiteral("+1"))));
        QCOMPARE(form.property("status").toString(), QStringLiteral("available"));
        QCOMPARE(form.property("phoneCode").toString(), QStringLiteral("+1"));
        QCOMPARE(form.statusChoices().size(), 3);
        QVERIFY(!await(form.submit()));
        // The message for the field is shown in place of the general "Invalid", as it tells the
        // user what to change.
        QCOMPARE(f.banners->last(), QStringLiteral("error: The phone must have 6 to 15 digits."));
        QCOMPARE(closes.count(), 0);
        form.setProperty("status", QStringLiteral("on_delivery"));
        QVERIFY(await(form.submit()));
        // "98333" has five digits and still went out on both submits: the form checks that there
        // are digits, while the 6 to 15 rule here is the server's.
        QCOMPARE(quoted(f.bodiesTo("PUT", "/api/v1/delivery-executives/4").constLast()),
                 QStringLiteral("{'name':'Lata','phone':'98333','phone_code':'1','status':'on_delivery'}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Updated details for Lata"));
        QCOMPARE(closes.count(), 1);
    }

    void aDismissedFormShowsNoBanner()
    {
        AdminFixture f;
        f.server->on("POST", "/api/v1/delivery-executives").reply(201, parse(R"({"success": true})"));
        f.server->on("GET", "/api/v1/delivery-executives").reply(200, parse(R"({"success": true, "data": []})"));
        RestaurantDeliveryExecutiveForm form(f.c());
        form.setProperty("name", QStringLiteral("Oren"));
        form.setProperty("phone", QStringLiteral("9811122334"));
        // The task is started and held, not awaited, so that the form can be dismissed while the
        // save is under way. Dismissing before submit or after the await would not test this.
        QCoro::Task<bool> saving = form.submit();
        form.dismiss();
        // Dismissing does not cancel the save: it still ends in true, and only the banner is held
        // back. The task is moved because a QCoro task cannot be copied.
        QVERIFY(await(std::move(saving)));
        QVERIFY(f.banners->requests.isEmpty());
    }

    // Deleting takes two steps: askDelete records the rider, deletePending sends the request for
    // the one recorded. The 409 and then the 200 show that the second step can be repeated without
    // asking again.
    void deleteConfirmation()
    {
        AdminFixture f;
        f.server->on("DELETE", "/api/v1/delivery-executives/2")
            .reply(409, parse(R"({"success": false, "message": "Rider is out on a delivery"})"))
            .reply(200, parse(R"({"success": true})"));
        f.c().people().deliveryExecutives().replace(fleet());
        RestaurantDeliveryModel m(f.c());
        QSignalSpy finished(&m, &RestaurantDeliveryModel::deleteFinished);
        // Taken once before the deletion and used for both the question and the request, so the
        // two speak of the same rider.
        const QVariant ishaan = m.executiveAt(1);
        QCOMPARE(RestaurantDeliveryModel::deleteQuestion(ishaan),
                 QStringLiteral("Are you sure you want to delete Ishaan? This executive will no longer be available for dispatch."));
        m.askDelete(ishaan);
        QVERIFY(!await(m.deletePending()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Rider is out on a delivery"));
        // After a refusal the rider stays pending and in the list, which is what lets the next
        // deletePending try again for id 2.
        QCOMPARE(m.pendingDeleteId(), QStringLiteral("2"));
        QCOMPARE(m.count(), 4);
        QVERIFY(await(m.deletePending()));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Ishaan deleted successfully"));
        // Success clears the pending id, so a later confirmation cannot send the same deletion
        // again.
        QCOMPARE(m.pendingDeleteId(), QString());
        QCOMPARE(names(m), (QStringList{"Oren Vask", "Kabir", "Lata"}));
        // The signal reports the end of an attempt, not its success: one for the refusal and one
        // for the deletion. A listener has to look at more than the signal to tell them apart.
        QCOMPARE(finished.count(), 2);
    }

    // The filters act on the server's query as well as on the loaded rows.
    void refreshSendsTheSearchAndChip()
    {
        AdminFixture f;
        f.server->on("GET", "/api/v1/delivery-executives")
            .reply(200, parse(R"({"success": true, "data": {"executives": [{"id": 3, "name": "Kabir", "status": "inactive"}]}})"));
        RestaurantDeliveryModel m(f.c());
        m.setSearchText(QStringLiteral(" Kab "));
        m.setStatusFilter(QStringLiteral("Inactive"));
        m.refresh();
        // refresh() returns before the reply is in, so the count is polled until the one rider
        // arrives.
        QTRY_COMPARE(m.count(), 1);
        const auto request = f.server->requestsTo("GET", "/api/v1/delivery-executives").constLast();
        // The search is trimmed and put in lower case, " Kab " becoming "kab", and so is the
        // chip's name. The parameters are compared as raw text, so their order is part of the
        // check.
        QCOMPARE(request.rawQuery, QByteArray("search=kab&status=inactive&all=true"));

        // A refused load keeps the riders, marked as loaded before, with the failure to retry.
        QVERIFY(!m.loadNotice()->shown());
        f.server->on("GET", "/api/v1/delivery-executives").reply(500, parse(R"({"success": false, "message": "Try again"})"));
        m.refresh();
        // Waiting for the second request comes first. The loading flag is also false before a load
        // begins, so testing it alone could pass too early.
        QTRY_COMPARE(f.server->count("GET", "/api/v1/delivery-executives"), 2);
        QTRY_VERIFY(!f.c().people().isDeliveryExecutivesLoading());
        QCOMPARE(m.count(), 1);
        QVERIFY(m.loadNotice()->stale());
        // Only the start is compared, because the text goes on with the time of the load.
        QVERIFY2(m.loadNotice()->text().startsWith(
                     QStringLiteral("Could not load the delivery executives. Try again. Showing the delivery executives as loaded at ")),
                 qPrintable(m.loadNotice()->text()));
    }

    // Orders are tied to a rider by delivery_executive_id alone. One order names Ishaan, one names
    // Kabir and one names nobody, so a wrong match changes a count below.
    void aRidersOrdersAreTheLoadedOrdersNamingThem()
    {
        RestaurantController c;
        QList<RestaurantDeliveryExecutive> riders = fleet();
        // The server's count is 2 while only one of Ishaan's orders is loaded, which sets the two
        // sources apart.
        riders[1].ordersCount = 2;
        c.people().deliveryExecutives().replace(riders);
        RestaurantOrder mine = RestaurantOrder::fromJson(parse(R"({"id": 41, "order_number": "ORD-41", "status": "ready",
            "total": 1234.5, "customer": {"name": "Asha", "phone": "98"}, "delivery_executive_id": "2",
            "date_time": "2024-03-05T19:05:00",
            "items": [{"quantity": 2, "unit_price": 100, "menu_item": {"id": 1, "name": "Dosa"}},
                      {"quantity": 1, "unit_price": 50, "menu_item": {"id": 2, "name": "Chai"}}]})"));
        RestaurantOrder other = RestaurantOrder::fromJson(parse(R"({"id": 42, "order_number": "ORD-42", "delivery_executive_id": "3"})"));
        RestaurantOrder none = RestaurantOrder::fromJson(parse(R"({"id": 43, "order_number": "ORD-43"})"));
        c.orders().orders().replace({mine, other, none});
        RestaurantDeliveryModel m(c);
        QCOMPARE(c.orders().ordersForExecutive(QStringLiteral("2")).size(), 1);
        // Order 43 has no rider, and an empty id must not match it; otherwise every unassigned
        // order would belong to a rider without an id.
        QVERIFY(c.orders().ordersForExecutive(QString()).isEmpty());
        // The rider's count is the server's, whatever orders of the day are loaded; the export
        // writes the same figure.
        QCOMPARE(m.data(m.index(1), RestaurantDeliveryModel::OrderCountTextRole).toString(), QStringLiteral("2 Orders"));
        QCOMPARE(m.data(m.index(0), RestaurantDeliveryModel::OrderCountTextRole).toString(), QStringLiteral("5 Orders"));
        QVERIFY(m.exportCsv().contains(QStringLiteral("\"Ishaan\",\"'+91 9822200000\",2,")));
        const QVariantList cards = m.orderCards(m.executiveAt(1));
        QCOMPARE(cards.size(), 1);
        const QVariantMap card = cards.first().toMap();
        QCOMPARE(card.value("number").toString(), mine.orderNumber);
        QCOMPARE(card.value("pillText").toString(), QStringLiteral("Ready"));
        QCOMPARE(card.value("pillColor").toString(), QStringLiteral("#2563EB"));
        // The amount is the order's own total: the items add up to 2 × 100 + 50 = 250, but the
        // card shows 1234.5 with two decimals.
        QCOMPARE(card.value("total").toString(), QStringLiteral("₹1234.50"));
        QCOMPARE(card.value("customer").toString(), QStringLiteral("Asha"));
        QCOMPARE(card.value("phone").toString(), QStringLiteral("98"));
        QCOMPARE(card.value("items").toString(), QStringLiteral("2x Dosa, 1x Chai"));
        QVERIFY(m.orderCards(m.executiveAt(2)).size() == 1);
        // The modal of a rider whose count holds earlier days says it lists today's.
        QCOMPARE(m.ordersHeading(m.executiveAt(1)).value("chip").toString(), QStringLiteral("1 of 2 Orders"));
        // Kabir's count from the server is 0 while one order of his is loaded. The heading then
        // counts the list and leaves out the "of".
        QCOMPARE(m.ordersHeading(m.executiveAt(2)).value("chip").toString(), QStringLiteral("1 Order"));
    }

    // The orders modal lists the orders held (today's); the row counts the server's figure. The
    // modal says which it lists when they differ, and its empty state says no more than it knows.
    void ordersModalTexts_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("texts");  // chip, subtitle, empty title, empty subtitle
        // The same empty subtitle serves every row where nothing is held back, so it is written
        // once.
        const QString never = QStringLiteral("This delivery executive currently does not have any active or past delivery orders.");
        QTest::newRow("all listed") << 2 << 2
                                    << QStringList{"2 Orders", "Assigned Delivery Orders", "No orders assigned yet", never};
        QTest::newRow("none at all") << 0 << 0
                                     << QStringList{"0 Orders", "Assigned Delivery Orders", "No orders assigned yet", never};
        // The wording changes only when the total is above the number listed. The difference is
        // what is not shown: 2 − 1 = 1 earlier order, in the singular.
        QTest::newRow("today's of more") << 1 << 2
                                         << QStringList{"1 of 2 Orders", "Today's delivery orders", "No orders today",
                                                        "1 earlier order is not listed here."};
        QTest::newRow("none today") << 0 << 4
                                    << QStringList{"0 of 4 Orders", "Today's delivery orders", "No orders today",
                                                   "4 earlier orders are not listed here."};
        // A server count below the list (cancelled orders are not counted there) counts the list.
        QTest::newRow("more listed than counted") << 3 << 1
                                                  << QStringList{"3 Orders", "Assigned Delivery Orders",
                                                                 "No orders assigned yet", never};
    }
    void ordersModalTexts()
    {
        QFETCH(int, listed);
        QFETCH(int, total);
        QFETCH(QStringList, texts);
        const RiderOrdersTexts t = riderOrdersTexts(listed, total);
        // All four texts are compared in every row, as the function gives the empty-state texts
        // even when orders are listed.
        QCOMPARE((QStringList{t.chip, t.subtitle, t.emptyTitle, t.emptySubtitle}), texts);
    }

    void statusPills_data()
    {
        // The status travels through the table as an int and is cast back in the test, so the enum
        // need not be registered as a Qt metatype.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        QTest::newRow("in kitchen") << int(OrderStatus::inKitchen) << "In Kitchen" << "#D97706";
        // The pills use words for a delivery: a served order reads "Out for Delivery" and a
        // completed one "Delivered".
        QTest::newRow("served") << int(OrderStatus::served) << "Out for Delivery" << "#8B5CF6";
        QTest::newRow("completed") << int(OrderStatus::completed) << "Delivered" << "#10B981";
        QTest::newRow("cancelled") << int(OrderStatus::cancelled) << "Cancelled" << "#EF4444";
        QTest::newRow("draft") << int(OrderStatus::draft) << "Draft" << "#64748B";
    }
    void statusPills()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, color);
        RestaurantOrder o;
        o.status = OrderStatus(status);
        QCOMPARE(orderStatusPill(o).text, text);
        QCOMPARE(orderStatusPill(o).color, color);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would not be built in.
QUENMORA_GUI_TEST(TestDeliveryScreen)
#include "tst_delivery_screen.moc"
