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
#include "restaurant/controllers/orders/RestaurantOrderSubmission.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"
#include "restaurant/views/pos/PosReceiptPreviewModel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

using namespace quenmora::test;

namespace {

// The entry of a payments answer ("data") for the order, or null.
Json entryFor(const Json &answer, qint64 orderId)
{
    for (const Json &p : answer.value("data", Json::array()))
        if (p.value("order_id", Json()).is_number_integer() && p["order_id"].get<qint64>() == orderId)
            return p;
    return Json();
}

}  // namespace

class TestPosCheckoutEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payTicketedOrders()
    {
        if (!standInBuilt())
            QSKIP("the stand-in backend is not built");
        BackendProcess backend;
        QVERIFY2(backend.running(), backend.output().constData());
        PlatformDoubles doubles;
        auto *api = DependencyContainer::put(new RestaurantApiService(backend.origin()), true);
        const RestaurantLoginResponse signedIn = signInAsDemoAdmin(*api);
        QVERIFY2(signedIn.success, qPrintable(signedIn.message.value_or(QString())));
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        await(c.fetchPosInitialData());

        QTemporaryDir dir;
        const QString sink = dir.filePath(QStringLiteral("tickets.bin"));
        auto *file = new quenmora::host::FileThermalPrinter(sink, &doubles);
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), file);
        QVERIFY(await(thermalPrinterProvider()->connect(sink)));

        for (const QString method : {QStringLiteral("Cash"), QStringLiteral("UPI"), QStringLiteral("Due")}) {
            // A takeaway ticket of two dishes.
            c.setOrderType(OrderType::takeaway);
            PosMenuPanelModel menu;
            menu.grid()->increase(0);
            menu.grid()->increase(1);
            const QStringList actions{QStringLiteral("kot")};
            const RestaurantOrderSubmission placed = await(c.submitPosOrderApi(actions));
            QVERIFY2(placed.created && placed.order, qPrintable(banners.last()));
            const RestaurantOrder order = *placed.order;
            const qint64 id = order.id.toLongLong();
            QVERIFY(id > 0);
            QVERIFY(order.total > 0);

            PosPaymentDialogModel dialog;
            dialog.setExistingOrderId(id);
            dialog.setCustomAmount(order.total);
            dialog.setCustomOrderNumber(order.orderNumber);
            dialog.start();
            dialog.selectMethod(method);
            if (method == u"Cash")
                dialog.setAmountText(QString::number(order.total + 50));
            await(dialog.runConfirm());
            QVERIFY2(dialog.isPaymentDone(), qPrintable(method + QStringLiteral(": ") + banners.lines().join(QLatin1Char('\n'))));

            // The server holds the payment at the bill total (on account: the due record).
            if (method == u"Due") {
                const Json due = entryFor(await(api->getDuePayments()), id);
                QVERIFY2(!due.is_null(), qPrintable(method));
                QCOMPARE(due.value("amount", 0.0), order.total);
            } else {
                const Json paid = entryFor(await(api->getPayments()), id);
                QVERIFY2(!paid.is_null(), qPrintable(method));
                QCOMPARE(paid.value("amount", 0.0), order.total);
                QCOMPARE(QString::fromStdString(paid.value("payment_method", std::string())), method.toLower());
            }

            // "Print Receipt": the paid order's own receipt on the ticket file.
            QSignalSpy receipt(&dialog, &PosPaymentDialogModel::receiptRequested);
            dialog.printReceipt();
            QCOMPARE(receipt.count(), 1);
            PosReceiptPreviewModel preview;
            preview.setOrder(receipt.at(0).at(0));
            preview.setItems(receipt.at(0).at(1));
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

        DependencyContainer::reset();
        QCOMPARE(backend.stop(), 0);
    }
};

QUENMORA_TEST(TestPosCheckoutEndToEnd)
#include "tst_pos_checkout_end_to_end.moc"
