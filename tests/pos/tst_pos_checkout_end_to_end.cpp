// Checkout against the stand-in backend: ticketed orders paid in cash, by UPI and on account
// through the payment dialog, each recorded by the server at the bill total, and each receipt
// printed to the ticket file with the order's own values.
#include "TestMain.h"
#include "PosFixtures.h"

#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "FileThermalPrinter.h"
#include "PlatformDoubles.h"

#include "platform/PlatformRegistry.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosOrderBillSheetModel.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"
#include "restaurant/views/pos/PosReceiptPreviewModel.h"
#include "restaurant/views/payments/RestaurantDuePaymentsModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <algorithm>

using namespace quenmora::test;

namespace {

// The entry of a payments answer ("data") for the order, or null.
Json entryFor(const Json &answer, qint64 orderId)
{
    // The first entry with the order's id wins, so an order with several payments needs its own
    // walk over the list. The integer check has to come first: a missing key reads as null there,
    // and only an entry known to hold an integer reaches the indexing and the conversion, which
    // would otherwise fail.
    for (const Json &p : answer.value("data", Json::array()))
        if (p.value("order_id", Json()).is_number_integer() && p["order_id"].get<qint64>() == orderId)
            return p;
    return Json();
}

}  // namespace

// Each slot opens its own session, registers a controller and loads the POS data before it touches
// the cart, because the menu grid has no dishes to add until then. Orders go in through the cart
// and are checked by asking the API again, so a screen that merely shows the right value is not
// enough. The order id ties the two sides together.
class TestPosCheckoutEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payTicketedOrders()
    {
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session;
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        RestaurantApiService *api = &session.api();
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        await(c.catalogue().fetchPosInitialData());

        QTemporaryDir dir;
        // One path serves as the printer's output, the address given to connect and the file read
        // back after each receipt. It lies in the temporary directory, which removes it when the
        // slot ends.
        const QString sink = dir.filePath(QStringLiteral("tickets.bin"));
        auto *file = new quenmora::host::FileThermalPrinter(sink, &session.doubles());
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), file);
        QVERIFY(await(thermalPrinterProvider()->connect(sink)));

        // The passes share one controller and one ticket file, so each places a new order and
        // looks its payment up by that order's id. The account order comes last: the cash and UPI
        // orders are placed before the cart is given a customer name.
        for (const QString &method : {QStringLiteral("Cash"), QStringLiteral("UPI"), QStringLiteral("Due")}) {
            // A takeaway ticket of two dishes; one put on account is a customer's.
            c.cart().setOrderType(OrderType::takeaway);
            if (method == u"Due")
                c.cart().setCustomerName(QStringLiteral("Vikram Singh"));
            PosMenuPanelModel menu;
            const QList<int> rows = plainDishRows(*menu.grid(), 2);
            menu.grid()->increase(rows.value(0));
            menu.grid()->increase(rows.value(1));
            const QStringList actions{QStringLiteral("kot")};
            const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi(actions));
            QVERIFY2(placed.created && placed.order, qPrintable(banners.last()));
            const RestaurantOrder order = *placed.order;
            const qint64 id = order.id.toLongLong();
            // A text that is not a number converts to 0, so this shows that the order carries a
            // numeric id before the payment dialog and the server lookups depend on it.
            QVERIFY(id > 0);
            QVERIFY(order.total > 0);

            PosPaymentDialogModel dialog;
            // The order id, amount and number go in before start(), and the method is chosen after
            // it. The other slots keep the same order of calls.
            dialog.setExistingOrderId(id);
            dialog.setCustomAmount(order.total);
            dialog.setCustomOrderNumber(order.orderNumber);
            dialog.start();
            dialog.selectMethod(method);
            if (method == u"Cash")
                dialog.setAmountText(QString::number(order.total + 50));
            // Cash is tendered 50 above the bill while the other methods keep the amount the
            // dialog filled in. For a bill of 400 the cash field says 450, yet the amount compared
            // below is 400: the server must record the bill and not the money handed over.
            await(dialog.runConfirm());
            QVERIFY2(dialog.isPaymentDone(), qPrintable(method + QStringLiteral(": ") + dialog.errorText() + QLatin1Char(' ') + banners.lines().join(QLatin1Char('\n'))));

            // The server holds the payment at the bill total (on account: the due record).
            if (method == u"Due") {
                const Json due = entryFor(await(api->getDuePayments()), id);
                QVERIFY2(!due.is_null(), qPrintable(method));
                // A missing amount reads as 0.0 and cannot pass for the bill, since the total was
                // checked to be above zero. An order on account is looked up among the due
                // records, the others among the payments.
                QCOMPARE(due.value("amount", 0.0), order.total);
            } else {
                const Json paid = entryFor(await(api->getPayments()), id);
                QVERIFY2(!paid.is_null(), qPrintable(method));
                QCOMPARE(paid.value("amount", 0.0), order.total);
                // The server keeps the method in small letters, so "UPI" is compared as "upi". A
                // missing method reads as an empty text and fails.
                QCOMPARE(QString::fromStdString(paid.value("payment_method", std::string())), method.toLower());
            }

            // "Print Receipt": the paid order's own receipt on the ticket file.
            QSignalSpy receipt(&dialog, &PosPaymentDialogModel::receiptRequested);
            dialog.printReceipt();
            // The count is read straight after the call with no wait, so the request has to be
            // emitted while printReceipt() runs. Its first two arguments are the order and its
            // items, which the preview takes as they come.
            QCOMPARE(receipt.count(), 1);
            PosReceiptPreviewModel preview;
            preview.setOrder(receipt.at(0).at(0));
            preview.setItems(receipt.at(0).at(1));
            // The file gathers the receipts of every pass, so its size before printing marks where
            // this one begins. If it holds 900 bytes before and 1400 after, only the last 500 are
            // searched. Without the mark, "Type: takeaway" from an earlier receipt could satisfy
            // the check. A file that does not exist yet has size 0, which suits the first pass.
            const qint64 before = QFileInfo(sink).size();
            QVERIFY(await(preview.runPrint()));
            QFile paper(sink);
            QVERIFY(paper.open(QIODevice::ReadOnly));
            const QByteArray bytes = paper.readAll().mid(before);
            QVERIFY2(bytes.contains(order.orderNumber.toLatin1()), bytes.constData());
            QVERIFY(bytes.contains("Type: takeaway"));
            QVERIFY(bytes.contains(quenmora::printing::ticketMoney(order.total).toLatin1()));
            QVERIFY(bytes.contains(order.items.value(0).menuItem.name.toLatin1()));
        }

        QCOMPARE(session.finish(), 0);
    }

    // A bill on the customer's account, part paid elsewhere, then settled from the dues screen
    // ("Add Payment" on its bill sheet): the dialog asks the balance, takes it and reports it,
    // and the server holds the whole total as paid.
    void partPaidDueSettlesItsBalance()
    {
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session;
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        RestaurantApiService *api = &session.api();
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        await(c.catalogue().fetchPosInitialData());

        c.cart().setOrderType(OrderType::takeaway);
        c.cart().setCustomerName(QStringLiteral("Vikram Singh"));  // an account carries the balance
        PosMenuPanelModel menu;
        // Enough units of the first dishes (one with portions is not added from its tile) for a
        // bill above 300.
        for (int i = 0; i < 20 && c.cart().cartTotal() <= 400; ++i) {
            // Each pass adds one unit of both dishes. At 180 and 40 the cart goes 220, 440 and the
            // loop stops after two passes. The limit of 20 ends the loop even when neither row
            // adds anything, and the check on the placed total then reports it.
            menu.grid()->increase(0);
            menu.grid()->increase(1);
        }
        const QStringList actions{QStringLiteral("kot")};
        const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi(actions));
        QVERIFY2(placed.created && placed.order, qPrintable(banners.last()));
        const qint64 id = placed.order->id.toLongLong();
        const double total = placed.order->total;
        QVERIFY2(total > 300, qPrintable(QString::number(total)));
        // The 300 paid below must leave something owing, which is why the total is checked first.
        // A bill of 440 leaves a balance of 140, the figure the dues row, the bill sheet and the
        // dialog have to agree on.
        const double balance = total - 300;

        // On account, then 300 paid (as from another terminal).
        QVERIFY(await(api->payPosOrder(id, QStringLiteral("due"), total)).value("status", false));
        // The account entry for the whole total comes first and the part payment reduces it. Both
        // go straight through the API and past the dialog, so the screens can learn of them only
        // from the server.
        QVERIFY(await(api->payPosOrder(id, QStringLiteral("cash"), 300)).value("status", false));

        // The dues screen lists the balance; its row opens the bill sheet.
        RestaurantDuePaymentsModel dues;
        dues.open();
        int row = -1;
        // The list fills some time after open(), so every poll scans it again for up to ten
        // seconds while events are handled. The row stays at -1 until the order appears, and the
        // wait fails if it never does.
        QVERIFY(QTest::qWaitFor([&] {
            for (int i = 0; i < dues.count(); ++i)
                if (dues.orderArgs(i).value(QStringLiteral("orderId")).toLongLong() == id)
                    row = i;
            return row >= 0;
        }, 10000));
        const QVariantMap args = dues.orderArgs(row);
        PosOrderBillSheetModel sheet;
        sheet.setOrderId(args.value(QStringLiteral("orderId")));
        sheet.setAmount(args.value(QStringLiteral("amount")));
        sheet.setFallbackOrderNumber(args.value(QStringLiteral("orderNumber")));
        sheet.start();
        // The end of loading alone does not prove that an order arrived, so the data must be there
        // too before the payment is asked for.
        QVERIFY(QTest::qWaitFor([&] { return !sheet.isLoading() && sheet.orderData().has_value(); }, 10000));

        // "Add Payment": the dialog asks the balance and accepts it.
        QSignalSpy asked(&sheet, &PosOrderBillSheetModel::paymentRequested);
        sheet.openPayment();
        QCOMPARE(asked.count(), 1);
        PosPaymentDialogModel dialog;
        dialog.setExistingOrderId(asked.at(0).at(0));
        dialog.setCustomAmount(asked.at(0).at(1));
        dialog.setCustomOrderNumber(asked.at(0).at(2));
        // The fourth argument is what has been paid already. It is passed here because 300 has
        // come in; the slot for an order with no earlier payment sets only the first three.
        dialog.setPaidAmount(asked.at(0).at(3));
        dialog.start();
        const QString due = quenmora::money::wholeOrPaise(balance);
        // With a bill of 440 the dialog has to show 140 as its total, on its button and in its
        // amount field. The field is filled in beforehand, so confirming without typing takes
        // exactly the balance.
        QCOMPARE(dialog.billTotal(), balance);
        QCOMPARE(dialog.confirmText(), QStringLiteral("Complete • ₹") + due);
        QCOMPARE(dialog.amountText(), due);
        await(dialog.runConfirm());
        QVERIFY2(dialog.isPaymentDone(), qPrintable(dialog.errorText() + banners.lines().join(QLatin1Char('\n'))));
        // No method was selected in this dialog, so the line also shows that it starts on Cash.
        QCOMPARE(dialog.receivedLine(), QStringLiteral("₹") + due + QStringLiteral(" received via Cash"));

        // The server: the whole total paid, in two payments of 300 and the balance.
        const Json order = await(api->getOrderDetails(id)).value("order", Json::object());
        QCOMPARE(order.value("amount_paid", 0.0), total);
        QCOMPARE(QString::fromStdString(order.value("payment_status", std::string())), QStringLiteral("paid"));
        // Both payments are wanted here, so the list is walked in full instead of stopping at the
        // first match as entryFor() does.
        QList<double> amounts;
        for (const Json &p : await(api->getPayments()).value("data", Json::array()))
            if (p.value("order_id", Json()).is_number_integer() && p["order_id"].get<qint64>() == id)
                amounts.append(p.value("amount", 0.0));
        std::sort(amounts.begin(), amounts.end());
        // Sorting makes the check independent of the server's order, and the expected pair is
        // sorted to match: a total of 440 gives {140, 300}, a total of 700 gives {300, 400}. The
        // lists must also be equally long, so a third entry for the order would fail.
        QCOMPARE(amounts, (QList<double>{std::min(300.0, balance), std::max(300.0, balance)}));

        QCOMPARE(session.finish(), 0);
    }

    // The bill sheet of a ticketed order: a line removed, then a payment added; another order
    // cancelled with a reason. Each is checked in the server's order.
    void billSheetActions()
    {
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session;
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        RestaurantApiService *api = &session.api();
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        await(c.catalogue().fetchPosInitialData());
        // Places a takeaway order of two different dishes and returns what the submission gave,
        // which may be empty; the callers check that before they use it.
        const auto place = [&]() -> std::optional<RestaurantOrder> {
            c.cart().setOrderType(OrderType::takeaway);
            PosMenuPanelModel menu;
            const QList<int> rows = plainDishRows(*menu.grid(), 2);
            menu.grid()->increase(rows.value(0));
            menu.grid()->increase(rows.value(1));
            const QStringList actions{QStringLiteral("kot")};
            const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi(actions));
            return placed.order;
        };
        // Asks the server anew on each call, so a result shows the order as it stands at that
        // moment. An answer without an order becomes an empty object, and the reads below then
        // fall back to their defaults and fail their comparisons.
        const auto serverOrder = [&](qint64 id) {
            const Json reply = await(api->getOrderDetails(id));
            return reply.value("order", Json::object());
        };
        const auto openSheet = [&](PosOrderBillSheetModel &sheet, const RestaurantOrder &order) {
            sheet.setOrderId(order.id.toLongLong());
            sheet.setAmount(order.total);
            sheet.start();
            return settle([&] { return !sheet.isLoading() && sheet.orderData().has_value(); });
        };

        const std::optional<RestaurantOrder> first = place();
        QVERIFY2(first, qPrintable(banners.last()));
        const qint64 firstId = first->id.toLongLong();
        PosOrderBillSheetModel sheet;
        QVERIFY(openSheet(sheet, *first));
        QCOMPARE(sheet.lines().size(), 2);

        // Remove the first line.
        const qint64 line = sheet.lineIdAt(0).toLongLong();
        QVERIFY(line > 0);
        // The id was read while the line was still at index 0. After the removal that index holds
        // the other dish, so the old id is what tells the two apart in the server's items.
        await(sheet.runDeleteLine(line));
        QCOMPARE(sheet.lines().size(), 1);
        const Json afterRemoval = serverOrder(firstId);
        QCOMPARE(afterRemoval.value("items", Json::array()).size(), std::size_t(1));
        QVERIFY(afterRemoval["items"][0].value("id", qint64(0)) != line);
        const double billAfterRemoval = afterRemoval.value("total", 0.0);
        // The new bill must lie strictly between zero and the old one. With dishes of 180 and 40,
        // removing the first leaves a smaller bill that is still above zero. This figure, and not
        // the total at placing, is what the payment is compared with.
        QVERIFY(billAfterRemoval > 0 && billAfterRemoval < first->total);

        // "Add Payment": the dialog for the sheet's order and total, then the details again.
        QSignalSpy asked(&sheet, &PosOrderBillSheetModel::paymentRequested);
        sheet.openPayment();
        QCOMPARE(asked.count(), 1);
        PosPaymentDialogModel dialog;
        dialog.setExistingOrderId(asked.at(0).at(0));
        dialog.setCustomAmount(asked.at(0).at(1));
        dialog.setCustomOrderNumber(asked.at(0).at(2));
        dialog.start();
        await(dialog.runConfirm());
        QVERIFY2(dialog.isPaymentDone(), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        // The sheet and the dialog are separate objects, so the sheet has to be told that the
        // payment is over. The wait then lasts until "Add Payment" disappears, which follows once
        // the sheet knows the order is paid.
        sheet.paymentClosed();
        QVERIFY(settle([&] { return !sheet.showsAddPayment(); }));
        const Json paid = entryFor(await(api->getPayments()), firstId);
        QVERIFY(!paid.is_null());
        QCOMPARE(paid.value("amount", 0.0), billAfterRemoval);
        QCOMPARE(serverOrder(firstId).value("status", std::string()), std::string("paid"));

        // Cancel another order with the first reason and a comment.
        const std::optional<RestaurantOrder> second = place();
        QVERIFY(second);
        PosOrderBillSheetModel other;
        QVERIFY(openSheet(other, *second));
        // The cancel reasons are waited for separately from the order details, since a loaded
        // order does not mean that a reason is there. The id is null until one is.
        QVERIFY(settle([&] { return !other.firstReasonId().isNull(); }));
        const qint64 reason = other.firstReasonId().toLongLong();
        await(other.runCancelOrder(reason, QStringLiteral("  Guest left  ")));
        QCOMPARE(other.statusChip(), QStringLiteral("Order Cancelled"));
        const Json cancelled = serverOrder(second->id.toLongLong());
        QCOMPARE(cancelled.value("status", std::string()), std::string("cancelled"));
        QCOMPARE(cancelled.value("cancel_reason", Json::object()).value("id", qint64(0)), reason);
        // The comment was entered with two spaces on either side, so the stored text shows that it
        // is trimmed on its way to the server.
        QCOMPARE(cancelled.value("cancel_comment", std::string()), std::string("Guest left"));

        QCOMPARE(session.finish(), 0);
    }
};

QUENMORA_TEST(TestPosCheckoutEndToEnd)
#include "tst_pos_checkout_end_to_end.moc"
