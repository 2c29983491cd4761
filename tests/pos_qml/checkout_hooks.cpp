// Hooks of the checkout screens' Qt Quick tests: a scripted server for one order, the orders and
// restaurant the dialogs read, a recording printer, and a QR decoder for grabbed pictures.
#include "RecordingThermalPrinter.h"
#include "ScriptedHttpServer.h"

#include "platform/PlatformRegistry.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/qqml.h>

#include <ZXing/ReadBarcode.h>

using quenmora::test::Json;

class CheckoutHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    RestaurantController &c() { return *RestaurantController::create(nullptr, nullptr); }

    // Order 57 of ₹450 (one Biryani) is listed; its payment and its details are answered.
    Q_INVOKABLE void useScriptedServer()
    {
        if (!m_server) {
            m_server = new quenmora::test::ScriptedHttpServer(this);
            m_server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}, {"is_paid", 1}});
        }
        m_previousOrigin = RestaurantApiService::to().origin();
        quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        m_server->clearRequests();
        RestaurantOrder o;
        o.id = QStringLiteral("57");
        o.orderNumber = QStringLiteral("#57");
        o.customerName = QStringLiteral("Asha");
        o.items = {RestaurantCartItem(RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Biryani"), QString(), QString(),
                                                         FoodType::nonVeg, QString(), 450),
                                      1)};
        o.subtotal = 450;
        o.total = 450;
        o.createdAt = QDateTime(QDate(2024, 3, 5), QTime(13, 37));
        c().orders().replace({o});
    }
    Q_INVOKABLE void restoreServer()
    {
        if (!m_previousOrigin.isEmpty())
            quenmora::DependencyContainer::put(new RestaurantApiService(m_previousOrigin), true);
        m_previousOrigin.clear();
        c().orders().replace({});
        c().setRestaurant(std::nullopt);
        if (m_printer) {
            m_printer->dropLink();
            quenmora::platform::PlatformRegistry::instance().clear();
            delete m_printer;
            m_printer = nullptr;
        }
    }
    // The amount of the last payment request, -1 without one.
    Q_INVOKABLE double paidAmount()
    {
        if (!m_server)
            return -1;
        const auto requests = m_server->requestsTo("POST", QStringLiteral("/api/v1/pos/orders/57/pay"));
        return requests.isEmpty() ? -1 : requests.constLast().json().value("amount", -1.0);
    }
    Q_INVOKABLE QVariant listedOrder() { return c().orders().isEmpty() ? QVariant() : QVariant::fromValue(c().orders().at(0)); }
    Q_INVOKABLE void setRestaurant(const QString &name, const QString &upiId)
    {
        RestaurantInfo info;
        info.name = name;
        info.upiId = upiId;
        c().setRestaurant(info);
    }
    Q_INVOKABLE void connectPrinter()
    {
        m_printer = new quenmora::test::RecordingThermalPrinter;
        m_printer->printers = {{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55")}};
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), m_printer);
        thermalPrinterProvider()->setPause(m_printer->recordedPause());
        thermalPrinterProvider()->connect(QStringLiteral("00:11:22:33:44:55")).then([](bool) {});
    }
    Q_INVOKABLE bool printerConnected() { return thermalPrinterProvider()->isConnected(); }
    Q_INVOKABLE QString printed() { return m_printer ? QString::fromLatin1(m_printer->allBytes()) : QString(); }

    Q_INVOKABLE QString tempFile(const QString &name) { return m_dir.filePath(name); }
    // The text of the QR code in a picture file; empty when none is found.
    Q_INVOKABLE QString decodeQr(const QString &path)
    {
        const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            return QString();
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                    int(image.bytesPerLine()));
        const ZXing::Result result = ZXing::ReadBarcode(view, hints);
        return result.isValid() ? QString::fromStdWString(result.text()) : QString();
    }

private:
    quenmora::test::ScriptedHttpServer *m_server = nullptr;
    quenmora::test::RecordingThermalPrinter *m_printer = nullptr;
    QString m_previousOrigin;
    QTemporaryDir m_dir;
};

namespace {

void registerCheckoutHooks()
{
    qmlRegisterSingletonType<CheckoutHooks>("QuenmoraTest", 1, 0, "CheckoutHooks",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new CheckoutHooks; });
}
Q_COREAPP_STARTUP_FUNCTION(registerCheckoutHooks)

}  // namespace

#include "checkout_hooks.moc"
