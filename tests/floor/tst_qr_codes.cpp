// The table QR codes: the text a table's code carries, the code drawn on screen read back by a
// QR decoder, the area filter and groups, and the card actions: copy, regenerate, print one or
// all tickets on the printer (the ticket's bytes written out by hand), and the saved PNG.
#include "TestMain.h"
#include "../controller_floor/FloorFixture.h"
#include "../printing/TicketGoldens.h"
#include "RecordBuilders.h"
#include "RecordingThermalPrinter.h"

#include "platform/PlatformRegistry.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesRules.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesScreen.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/widgets/QrCodeView.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

// Results read as UTF-8 text.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using namespace quenmora::qrcodes;

namespace {

RestaurantTable qrTable(const QString &id, const QString &code, const QString &area, std::optional<QString> url = {})
{
    RestaurantTable t = quenmora::test::table(id, code, TableStatus::available);
    t.areaName = area;
    t.tableOrderUrl = std::move(url);
    return t;
}

RestaurantArea qrArea(const QString &id, const QString &name)
{
    RestaurantArea a;
    a.id = id;
    a.name = name;
    return a;
}

// What a QR decoder reads from the picture; empty when it finds no code.
QString decoded(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The card's code as the screen draws it: the view inset 10 pixels in its white frame.
QImage painted(const QString &text, int side)
{
    QrCodeView view;
    view.setSize(QSizeF(side - 20, side - 20));
    view.setText(text);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(10, 10);
    view.paint(&p);
    return image;
}

QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// The recording printer as the run's printer, connected.
struct PrinterRig {
    quenmora::test::RecordingThermalPrinter *service = new quenmora::test::RecordingThermalPrinter;
    PrinterRig()
    {
        service->printers = {{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55")}};
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), service);
        thermalPrinterProvider()->setPause(service->recordedPause());
        await(thermalPrinterProvider()->connect(QStringLiteral("00:11:22:33:44:55")));
    }
    ~PrinterRig()
    {
        service->dropLink();
        thermalPrinterProvider()->setPause({});
        delete service;
        quenmora::platform::PlatformRegistry::instance().clear();
    }
};

}  // namespace

class TestQrCodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void payloads_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("payload");
        QTest::newRow("server address") << "T4" << "Main Dining" << "https://cafe.example/t/ab12" << "https://cafe.example/t/ab12";
        QTest::newRow("empty address") << "T4" << "Main Dining" << "" << "restaurant://table/T4?area=Main%20Dining";
        QTest::newRow("code with a space") << "Patio 1" << "Patio" << "" << "restaurant://table/Patio%201?area=Patio";
        QTest::newRow("code with ? and /") << "A/1?x" << "Roof" << "" << "restaurant://table/A%2F1%3Fx?area=Roof";
        QTest::newRow("kept characters") << "T-1_a.b!~*'()" << "Hall" << "" << "restaurant://table/T-1_a.b!~*'()?area=Hall";
        QTest::newRow("non-ASCII area") << "C1" << "Café Ñ" << "" << "restaurant://table/C1?area=Caf%C3%A9%20%C3%91";
        QTest::newRow("plus and ampersand") << "T+1" << "A&B" << "" << "restaurant://table/T%2B1?area=A%26B";
    }
    void payloads()
    {
        QFETCH(QString, code);
        QFETCH(QString, area);
        QFETCH(QString, url);
        QFETCH(QString, payload);
        QCOMPARE(tablePayload(qrTable("1", code, area, url.isEmpty() ? std::optional<QString>(QString()) : url)), payload);
        if (url.isEmpty())
            QCOMPARE(tablePayload(qrTable("1", code, area)), payload);
    }

    // The code painted on a card and the saved picture read back as the exact payload.
    void drawnCodeDecodesToThePayload()
    {
        const QString payload = tablePayload(qrTable("1", "Patio 1", "Main Dining"));
        QCOMPARE(payload, QStringLiteral("restaurant://table/Patio%201?area=Main%20Dining"));
        QCOMPARE(decoded(painted(payload, 180)), payload);
        QCOMPARE(decoded(QrCodeView::render(payload, 720)), payload);
        // Level L, smallest version: 46 bytes fit version 3 (29 modules).
        QCOMPARE(QrCodeView::modulesOf(payload).size(), qsizetype(29));
        QVERIFY(QrCodeView::modulesOf(QString(3000, QLatin1Char('x'))).isEmpty());
        // The saved picture keeps a quiet zone of at least 10 pixels white at its edges.
        const QImage image = QrCodeView::render(payload, 180);
        for (int i = 0; i < 180; ++i) {
            QCOMPARE(image.pixel(i, 9), qRgb(255, 255, 255));
            QCOMPARE(image.pixel(9, i), qRgb(255, 255, 255));
        }
    }

    void filterAndGroups()
    {
        const QList<RestaurantTable> tables{qrTable("1", "P1", "Patio"), qrTable("2", "P2", "patio"),
                                            qrTable("3", "H1", "Hall"), qrTable("4", "P3", " Patio")};
        const QList<RestaurantArea> areas{qrArea("7", "Patio"), qrArea("8", "Roof")};
        auto shape = [&](const QString &id) {
            QStringList out;
            for (const QrGroup &g : qrGroups(tables, areas, id)) {
                QStringList rows;
                for (int r : g.rows)
                    rows.append(QString::number(r));
                out.append(g.areaName + QLatin1Char(':') + rows.join(QLatin1Char(',')));
            }
            return out.join(QLatin1Char('|'));
        };
        QCOMPARE(shape(QString()), QStringLiteral("Patio:0|patio:1|Hall:2| Patio:3"));
        QCOMPARE(shape(QStringLiteral("7")), QStringLiteral("Patio:0|patio:1"));
        QCOMPARE(shape(QStringLiteral("8")), QString());
        QCOMPARE(shape(QStringLiteral("99")), QString());
        QCOMPARE(qrColumns(1100), 5);
        QCOMPARE(qrColumns(1099), 4);
        QCOMPARE(qrColumns(820), 4);
        QCOMPARE(qrColumns(559), 2);
        QCOMPARE(quenmora::tables::statusLabel(TableStatus::occupied), QStringLiteral("Running"));
        QCOMPARE(qrStatusColor(TableStatus::billed), QStringLiteral("#8B5CF6"));
    }

    void cardActions()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/qrcodes/regenerate/1").reply(200, quenmora::wire::Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, quenmora::wire::Json{{"status", false}});
        f.server->on("GET", "/api/v1/pos/tables").reply(200, quenmora::wire::Json{{"status", false}});
        RestaurantQrCodesScreen s(f.c());
        RestaurantTable hashed = qrTable("1", "T1", "Hall");
        hashed.hash = QStringLiteral("ab12");
        f.c().floor().tables().replace({hashed, qrTable("2", "T 2", "Hall")});
        f.c().floor().areas().replace({qrArea("3", "Hall")});
        QCOMPARE(s.rowCount(), 2);
        QCOMPARE(s.areaPills().size(), 2);

        s.copyLink(QStringLiteral("2"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("restaurant://table/T%202?area=Hall"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table link copied"));

        // The id names the table, not its hash.
        s.regenerate(QStringLiteral("1"));
        QVERIFY(f.waitFor("POST", QStringLiteral("/api/v1/qrcodes/regenerate/1")));
        QCOMPARE(f.server->count("POST", "/api/v1/qrcodes/regenerate/ab12"), 0);
        QTRY_COMPARE(f.banners->last(), QStringLiteral("success: QR Code regenerated"));

        QTemporaryDir dir;
        const QString file = dir.filePath(s.pngName(QStringLiteral("2")));
        QCOMPARE(s.pngName(QStringLiteral("2")), QStringLiteral("QR-T_2.png"));
        QVERIFY(s.savePng(QStringLiteral("2"), QUrl::fromLocalFile(file)));
        QCOMPARE(f.banners->last(), QStringLiteral("success: T 2 QR downloaded"));
        QCOMPARE(decoded(QImage(file)), QStringLiteral("restaurant://table/T%202?area=Hall"));
        QVERIFY(!s.savePng(QStringLiteral("2"), QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/x.png")))));
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Could not save the QR code")));
        // Without the app's save dialog "Download" says so instead of doing nothing.
        QVERIFY(!await(s.runDownload(QStringLiteral("2"))));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Could not save the QR code: no save dialog is available"));
    }

    // A table's QR ticket as the printer receives it.
    void printedTicketMatchesItsBytes()
    {
        FloorFixture f;
        PrinterRig rig;
        RestaurantQrCodesScreen s(f.c());
        f.c().floor().tables().replace(
            {qrTable("4", golden::tableQr().tableCode, "Hall", golden::tableQr().url), qrTable("5", "T5", "Hall")});
        QVERIFY(await(s.runPrint(QStringLiteral("4"))));
        QCOMPARE(hex(rig.service->allBytes()), hex(golden::bytesOf(golden::tableQrBytes)));

        rig.service->slices.clear();
        QVERIFY(await(s.runPrintAll()));
        QCOMPARE(f.banners->last(), QStringLiteral("success: QR standees sent to printer"));
        QVERIFY(rig.service->allBytes().contains("restaurant://table/T5?area=Hall"));
        QCOMPARE(rig.service->allBytes().count("Table QR"), 2);
    }

    void printAllStopsAtAFailureWithoutSuccess()
    {
        FloorFixture f;
        PrinterRig rig;
        rig.service->refusedWrite = 0;
        RestaurantQrCodesScreen s(f.c());
        f.c().floor().tables().replace({qrTable("1", "T1", "Hall"), qrTable("2", "T2", "Hall")});
        QVERIFY(!await(s.runPrintAll()));
        QVERIFY(f.banners->requests.isEmpty());
        QVERIFY(!s.printingAll());
    }
};

QUENMORA_GUI_TEST(TestQrCodes)
#include "tst_qr_codes.moc"
