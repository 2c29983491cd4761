// Hooks of the checkout screens' Qt Quick tests: the Rig's server scripted for one order, the
// orders and restaurant the dialogs read, a recording printer, and a QR decoder for grabbed
// pictures.
#include "QuickRig.h"
#include "RecordingThermalPrinter.h"
#include "ScriptedHttpServer.h"

#include "platform/PlatformRegistry.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/printer/ThermalPrinter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtQml/qqml.h>

#include <ZXing/ReadBarcode.h>

namespace pos_qml_checkout {

using quenmora::test::Json;

// Gives QML tests a singleton that prepares the server and the controller's state, then reads back
// what the dialogs did. The serve methods script answers on the rig's HTTP server and, for order
// 57, also fill the controller's order list directly. State lives in the shared rig and
// controller, so it outlasts a single test until reset() empties the lists, the restaurant and the
// printer. The answers scripted on the server are not touched by reset(). Printer checks need
// connectPrinter() first, while decodeQr() works on its own from a picture file.
class CheckoutHooks : public QObject {
    Q_OBJECT
public:
    CheckoutHooks() : m_server(&quenmora::test::QuickRig::instance()->server()) {}
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }

    // Order 57 of ₹450 (one Biryani) is listed; its payment is answered.
    Q_INVOKABLE void serveOrder()
    {
        // Paid: the answer shows the order as the server holds it then.
        m_server->on("POST", "/api/v1/pos/orders/57/pay")
            .reply(200, Json{{"status", true},
                             {"is_paid", 1},
                             {"order", {{"id", 57},
                                        {"order_number", 57},
                                        {"customer", {{"name", "Asha"}}},
                                        {"date_time", "2024-03-05T13:37:00"},
                                        {"sub_total", 450},
                                        {"total", 450},
                                        {"amount_paid", 450},
                                        {"payment_status", "paid"},
                                        {"items", Json::array({Json{{"menu_item_id", 1}, {"item_name", "Biryani"},
                                                                    {"quantity", 1}, {"price", 450}}})}}}});
        // Forgets requests recorded earlier, so a test's checks on requests start from this point.
        m_server->clearRequests();
        // The listed copy carries no payment; the paid state exists only in the scripted answer to
        // the pay request.
        RestaurantOrder o;
        o.id = QStringLiteral("57");
        o.orderNumber = QStringLiteral("#57");
        o.customerName = QStringLiteral("Asha");
        o.items = {RestaurantCartItem(RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Biryani"), QString(), QString(),
                                                         FoodType::nonVeg, QString(), 450),
                                      1)};
        o.subtotal = 450;
        o.total = 450;
        // Same moment as date_time in the pay answer, so the order's time does not change once it
        // is paid.
        o.createdAt = QDateTime(QDate(2024, 3, 5), QTime(13, 37));
        // Replaces the whole list, which leaves order 57 at index 0, where listedOrder() looks.
        c().orders().orders().replace({o});
    }
    // Order 42 for the bill sheet: placed, two lines, a cancel reason; status updates accepted.
    Q_INVOKABLE void serveBillSheetOrder()
    {
        // Order 57 stays the listed one; order 42 is not put in the list and is only served by the
        // GET below.
        serveOrder();
        // The lines add up to the subtotal: 2 × 200 + 1 × 100 = 500. The total of 525 is 25
        // higher, with no entry in the answer naming the difference. The order number differs from
        // the id, so showing one for the other is noticeable.
        const Json order{{"id", 42},
                         {"order_number", "Order #0012"},
                         {"order_type", "dine_in"},
                         {"order_status", "placed"},
                         {"status", "kot"},
                         {"table", {{"table_code", "T4"}}},
                         {"customer", {{"name", "Asha"}}},
                         {"date_time", "2024-03-05T13:37:00"},
                         {"sub_total", 500},
                         {"total", 525},
                         {"items", Json::array({Json{{"id", 901}, {"item_name", "Paneer Tikka"}, {"quantity", 2}, {"price", 200}, {"amount", 400}},
                                                Json{{"id", 902}, {"item_name", "Lassi"}, {"quantity", 1}, {"price", 100}, {"amount", 100}}})}};
        m_server->on("GET", QStringLiteral("/api/v1/orders/42")).reply(200, Json{{"status", true}, {"order", order}});
        m_server->on("GET", QStringLiteral("/api/v1/orders/cancel-reasons"))
            .reply(200, Json{{"status", true}, {"cancel_reasons", Json::array({Json{{"id", 3}, {"reason", "Customer left"}}})}});
        // Accepts the update without sending an order back; the answer scripted for the GET keeps
        // saying "placed".
        m_server->on("PUT", QStringLiteral("/api/v1/orders/42/status")).reply(200, Json{{"status", true}});
        m_server->on("POST", QStringLiteral("/api/v1/orders/42/cancel")).reply(200, Json{{"status", true}});
    }
    Q_INVOKABLE int ticketCount() { return int(c().kitchen().kots().size()); }
    // No orders, tickets, restaurant nor printer.
    Q_INVOKABLE void reset()
    {
        c().orders().orders().replace({});
        c().kitchen().kots().replace({});
        c().session().setRestaurant(std::nullopt);
        if (m_printer) {
            // The link is dropped and the registry emptied before the delete, so the registry does
            // not keep a pointer to a destroyed printer.
            m_printer->dropLink();
            quenmora::platform::PlatformRegistry::instance().clear();
            delete m_printer;
            m_printer = nullptr;
        }
    }
    // An empty list gives an invalid QVariant, which QML sees as undefined; otherwise the caller
    // gets a copy of the first order.
    Q_INVOKABLE QVariant listedOrder() { return c().orders().orders().isEmpty() ? QVariant() : QVariant::fromValue(c().orders().orders().at(0)); }
    Q_INVOKABLE void setRestaurant(const QString &name, const QString &upiId)
    {
        RestaurantInfo info;
        info.name = name;
        info.upiId = upiId;
        c().session().setRestaurant(info);
    }
    Q_INVOKABLE void connectPrinter()
    {
        // Created without a parent and held by a raw pointer; reset() deletes it.
        m_printer = new quenmora::test::RecordingThermalPrinter;
        // The address has to match the one passed to connect() below.
        m_printer->printers = {{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55")}};
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), m_printer);
        // Set before connecting, so the provider already uses the recording printer's pause when
        // the connection starts.
        thermalPrinterProvider()->setPause(m_printer->recordedPause());
        // The outcome is discarded here; a test learns it from printerConnected().
        thermalPrinterProvider()->connect(QStringLiteral("00:11:22:33:44:55")).then([](bool) {});
    }
    Q_INVOKABLE bool printerConnected() { return thermalPrinterProvider()->isConnected(); }
    // Latin-1 turns each byte into exactly one character, so control bytes survive: 0x1B becomes
    // U+001B. Without a printer the text is empty.
    Q_INVOKABLE QString printed() { return m_printer ? QString::fromLatin1(m_printer->allBytes()) : QString(); }
    // The text of the QR code in a picture file; empty when none is found.
    Q_INVOKABLE QString decodeQr(const QString &path)
    {
        // A file that cannot be loaded gives a null image, which stays null through the conversion
        // and is caught below. Grayscale8 has one byte per pixel, as the Lum format expects.
        const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            return QString();
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        // The view only points into the image's pixels, so the image must outlive the read. QImage
        // pads its rows to four bytes: a picture 101 pixels wide has rows of 104 bytes, so the row
        // length is passed explicitly.
        const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                    int(image.bytesPerLine()));
        const ZXing::Result result = ZXing::ReadBarcode(view, hints);
        return result.isValid() ? QString::fromStdWString(result.text()) : QString();
    }

private:
    // Belongs to the rig and is not deleted here.
    quenmora::test::ScriptedHttpServer *m_server;
    quenmora::test::RecordingThermalPrinter *m_printer = nullptr;
};

namespace {

void registerCheckoutHooks()
{
    // The engine calls the factory when QML first uses the singleton and then owns the object. The
    // constructor, which needs the rig, therefore does not run at registration.
    qmlRegisterSingletonType<CheckoutHooks>("QuenmoraTest", 1, 0, "CheckoutHooks",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new CheckoutHooks; });
}
// Runs the registration when the application object is constructed, before a test's QML can import
// the module.
Q_COREAPP_STARTUP_FUNCTION(registerCheckoutHooks)

}  // namespace

}  // namespace pos_qml_checkout

#include "checkout_hooks.moc"
