// The customers, payments, dues and riders screens against the stand-in backend's demo
// restaurant: a customer added and three imported from a file (one refused with its reason); a
// due balance settled through the bill panel's payment dialog and gone from the server's dues; a
// rider added, given a delivery order at the POS and showing it among the rider's orders.
#include "TestMain.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"
#include "SnackbarRecorder.h"

#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/customers/RestaurantCustomersModel.h"
#include "restaurant/views/delivery/RestaurantDeliveryModel.h"
#include "restaurant/views/payments/RestaurantDuePaymentsModel.h"
#include "restaurant/views/payments/RestaurantPaymentsModel.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosOrderBillSheetModel.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {

// The server's customers found by a search.
QList<RestaurantCustomer> customersOnServer(RestaurantApiService &api, const QString &search)
{
    // Asks the server itself instead of reading the controller's lists, so a test that counts the
    // result checks what was really saved.
    QList<RestaurantCustomer> out;
    const Json reply = await(api.getCustomers(search));
    // The default array makes a reply that has no customers entry come out as an empty list, which
    // the callers' size checks then report.
    for (const Json &entry : reply.value("customers", Json::array()))
        out.append(RestaurantCustomer::fromJson(entry));
    return out;
}

// Sums what the server says is owed at the moment of the call. It sends a new request each time,
// so calling it before and after a payment gives two figures that can be subtracted.
double serverTotalDue(RestaurantApiService &api)
{
    const Json reply = await(api.getDuePayments());
    double total = 0;
    for (const Json &entry : reply.value("data", Json::array()))
        total += entry.value("amount", 0.0);
    return total;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test slot, so every test gets its own session and
// controller and may not count on what another test added or paid.
class TestPeopleBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<StandInSession> session;
    // Borrowed from the session: it points into that object and must not be used once the session
    // is finished.
    RestaurantApiService *api = nullptr;
    RestaurantController *c = nullptr;

private Q_SLOTS:
    void init()
    {
        // Comes first because the next line takes the address of the API service inside the
        // started session.
        QUENMORA_STAND_IN_START(session);
        api = &session->api();
        c = DependencyContainer::put(new RestaurantController(nullptr));
    }
    void cleanup()
    {
        // Both plain pointers are cleared before the session ends, so neither is left pointing at
        // something that has gone.
        c = nullptr;
        api = nullptr;
        QUENMORA_STAND_IN_FINISH(session);
    }

    void customerAddedAndImported()
    {
        SnackbarRecorder banners;
        RestaurantCustomerForm add(*c);
        add.startAdd();
        add.setProperty("name", QStringLiteral("Tavin Orlo"));
        // Typed with a country code and a space. The check below expects the server to hold ten
        // digits: "+91 90000 11111" becomes "9000011111".
        add.setProperty("phone", QStringLiteral("+91 90000 11111"));
        add.setProperty("email", QStringLiteral("tavin@example.com"));
        // On failure the message is the last banner shown, which tells why the form was refused.
        QVERIFY2(await(add.submit()), qPrintable(banners.last()));
        const QList<RestaurantCustomer> added = customersOnServer(*api, QStringLiteral("Tavin"));
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().phone, QStringLiteral("9000011111"));
        QCOMPARE(added.first().email, QStringLiteral("tavin@example.com"));

        // Three rows; the last repeats the phone just added, which the server refuses.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("customers.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The quoted address has a comma inside it, so plain splitting at commas would cut the row
        // in the wrong place. The heading counts as row 1, which is why the refusal checked below
        // names row 4 for the third customer.
        file.write("Name,Phone,Email,Address\r\n"
                   "Mira Sen,9000022222,mira@example.com,\"12, Lake Road\"\r\n"
                   "Kabir Das,9000033333,,\r\n"
                   "Tavin Again,9000011111,,\r\n");
        // Closing writes out what QFile still buffers; the importer opens the file by its path and
        // could otherwise read it short.
        file.close();
        RestaurantCustomerImport importer(*c);
        importer.readFile(path);
        // The heading line is not counted: four lines in the file make three rows.
        QCOMPARE(importer.rowCount(), 3);
        await(importer.runImport());
        QCOMPARE(importer.resultText(), QStringLiteral("2 of 3 customers imported; 1 refused"));
        QCOMPARE(importer.refusals(),
                 QStringList{QStringLiteral("Row 4 (Tavin Again): A customer with this phone number exists already.")});
        // The address has to arrive whole, with its comma kept and its quotes removed.
        const QList<RestaurantCustomer> mira = customersOnServer(*api, QStringLiteral("Mira Sen"));
        QCOMPARE(mira.size(), 1);
        QCOMPARE(mira.first().address, QStringLiteral("12, Lake Road"));
        // An empty email and address do not stop a row from being imported.
        QCOMPARE(customersOnServer(*api, QStringLiteral("Kabir Das")).size(), 1);
        QCOMPARE(customersOnServer(*api, QStringLiteral("Tavin Again")).size(), 0);

        // The screen's list reloaded once after the import and is searched as typed.
        RestaurantCustomersModel list(*c);
        // Lower case on purpose: "kabir" has to find "Kabir Das". The count is polled because the
        // list may still be loading.
        list.setSearchText(QStringLiteral("kabir"));
        QTRY_COMPARE(list.count(), 1);
    }

    void dueBalanceSettled()
    {
        SnackbarRecorder banners;
        // Awaited before the row count is read below, so that the controller's dues have been
        // loaded by then.
        await(c->money().fetchDuePaymentsApi());
        RestaurantDuePaymentsModel dues(*c);
        QVERIFY2(dues.count() >= 1, "the demo restaurant has balances on account");
        // Kept for the comparison after the payment. If 800 were owed in all and this order's
        // balance were 300, the server would have to report 500 afterwards.
        const double before = serverTotalDue(*api);
        QVERIFY(before > 0);
        const QVariantMap args = dues.orderArgs(0);
        // Checked before the conversion, because a null variant would quietly turn into order id
        // 0.
        QVERIFY(!args.value("orderId").isNull());
        const qint64 orderId = args.value("orderId").toLongLong();
        const QString number = args.value("orderNumber").toString();
        double balance = 0;
        // The balance comes from the controller's record with the same order number. It stays 0
        // when no record matches, and the check after the loop catches that.
        for (const RestaurantDuePaymentRecord &r : c->money().duePayments()) {
            if (r.orderNumber == number)
                balance = r.dueAmount;
        }
        QVERIFY(balance > 0);

        // The row opens the order's bill panel; its payment opens the payment dialog.
        PosOrderBillSheetModel sheet;
        // The sheet is given the row's own values before start(), the order number and customer as
        // fallbacks.
        sheet.setOrderId(args.value("orderId"));
        sheet.setAmount(args.value("amount"));
        sheet.setFallbackOrderNumber(args.value("orderNumber"));
        sheet.setFallbackCustomer(args.value("customer"));
        sheet.start();
        // Both conditions are needed: a load that failed would also stop loading, but would leave
        // no order to pay.
        QTRY_VERIFY(!sheet.isLoading() && sheet.orderData().has_value());
        // The spy records only signals sent after it is created, so it has to exist before the
        // payment is opened.
        QSignalSpy asked(&sheet, &PosOrderBillSheetModel::paymentRequested);
        sheet.openPayment();
        QCOMPARE(asked.count(), 1);
        PosPaymentDialogModel dialog;
        // The signal carries order id, amount and order number in that order; they are handed to
        // the dialog unchanged, as a screen joining the two would do.
        dialog.setExistingOrderId(asked.at(0).at(0));
        dialog.setCustomAmount(asked.at(0).at(1));
        dialog.setCustomOrderNumber(asked.at(0).at(2));
        dialog.start();
        dialog.selectMethod(QStringLiteral("UPI"));
        await(dialog.runConfirm());
        // A failure prints all the banners recorded so far, since the cause may not be in the last
        // one.
        QVERIFY2(dialog.isPaymentDone(), qPrintable(banners.lines().join(QLatin1Char('\n'))));

        // The server's dues lost that balance; the screen's list follows after its reload.
        QCOMPARE(serverTotalDue(*api), before - balance);
        await(c->money().fetchDuePaymentsApi());
        // The demo restaurant's other dues are still listed.
        QVERIFY(!c->money().duePayments().isEmpty());
        // Looks for the paid order by number, so the check does not depend on how many other dues
        // the demo data holds.
        for (const RestaurantDuePaymentRecord &r : c->money().duePayments())
            QVERIFY(r.orderNumber != number);
        // The payment started a reload of the list; a load asked for while one runs is that one.
        QTRY_VERIFY(!c->money().isPaymentsLoading());
        await(c->money().fetchPaymentsApi());
        RestaurantPaymentsModel payments(*c);
        // The settled order must now turn up among the payments when searched by its number.
        payments.setSearchText(number);
        QVERIFY(payments.count() >= 1);
        QVERIFY(orderId > 0);
    }

    void riderAddedAndGivenAnOrder()
    {
        SnackbarRecorder banners;
        RestaurantDeliveryExecutiveForm add(*c);
        add.startAdd();
        add.setProperty("name", QStringLiteral("Oren Vask"));
        // This number has a hyphen as well as a space; "+91 98111-22334" must be stored as
        // "9811122334".
        add.setProperty("phone", QStringLiteral("+91 98111-22334"));
        QVERIFY2(await(add.submit()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Oren Vask added to delivery executives list"));
        RestaurantDeliveryModel riders(*c);
        riders.setSearchText(QStringLiteral("oren"));
        // Compared at once, without polling: by the time submit() has finished, the new rider must
        // already be in the list.
        QCOMPARE(riders.count(), 1);
        // A copy of the rider as added, with no orders. It is used for the cart and for the order
        // cards below, and its count does not change when the list is loaded again.
        const RestaurantDeliveryExecutive oren = riders.executiveAt(0).value<RestaurantDeliveryExecutive>();
        QCOMPARE(oren.phone, QStringLiteral("9811122334"));
        QCOMPARE(oren.ordersCount, 0);

        // A delivery ticket at the POS with the rider chosen.
        await(c->catalogue().fetchPosInitialData());
        c->cart().setOrderType(OrderType::delivery);
        c->cart().setSelectedDeliveryExecutive(oren);
        PosMenuPanelModel menu;
        // Comes after the catalogue fetch because it orders from row 0 of the menu grid.
        menu.grid()->increase(0);
        const QStringList actions{QStringLiteral("kot")};
        const RestaurantOrderSubmission placed = await(c->orders().submitPosOrderApi(actions));
        // Both parts are checked because the order is dereferenced further down to compare its
        // number.
        QVERIFY2(placed.created && placed.order, qPrintable(banners.lines().join(QLatin1Char('\n'))));

        // The rider's orders: the order from the loaded list, and the server's count.
        await(c->orders().fetchOrdersApi());
        const QVariantList cards = riders.orderCards(QVariant::fromValue(oren));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().toMap().value("number").toString(), placed.order->orderNumber);
        // The count shown in the list comes from the server, so the riders are fetched again
        // before it is read.
        await(c->people().fetchDeliveryExecutivesApi());
        // The search for "oren" is still in force after the reload, so row 0 is still this rider.
        QCOMPARE(riders.count(), 1);
        // One order must read "1 Order", in the singular.
        QCOMPARE(riders.data(riders.index(0), RestaurantDeliveryModel::OrderCountTextRole).toString(),
                 QStringLiteral("1 Order"));
        QCOMPARE(riders.executiveAt(0).value<RestaurantDeliveryExecutive>().ordersCount, 1);
    }
};

QUENMORA_GUI_TEST(TestPeopleBackend)
#include "tst_people_backend.moc"
