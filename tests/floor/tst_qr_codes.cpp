// The table QR codes: the text a table's code carries, the code drawn on screen read back by a
// QR decoder, the area filter and groups, and the card actions: copy, regenerate, print one or
// all tickets on the printer (the ticket's bytes written out by hand), and the saved PNG.
#include "TestMain.h"
#include "../controller_floor/FloorFixture.h"
#include "../printing/TicketGoldens.h"
#include "RecordBuilders.h"
#include "RecordingThermalPrinter.h"
#include "RequestsEnded.h"

#include "platform/PlatformRegistry.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesRules.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesScreen.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/widgets/QrCodeView.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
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
    // A card carries its table's server link, or nothing: no made-up address.
    void links_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<QString>("link");
        QTest::newRow("server address") << "T4" << std::optional<QString>("https://cafe.example/t/ab12")
                                        << "https://cafe.example/t/ab12";
        QTest::newRow("non-ASCII address kept as sent") << "C1" << std::optional<QString>("https://caf\u00e9.example/t/1")
                                                        << "https://caf\u00e9.example/t/1";
        QTest::newRow("empty address") << "T4" << std::optional<QString>(QString()) << "";
        QTest::newRow("blank address") << "T4" << std::optional<QString>("  ") << "";
        QTest::newRow("no address (a POS table)") << "T4" << std::optional<QString>() << "";
    }
    void links()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<QString>, url);
        QFETCH(QString, link);
        QCOMPARE(tableLink(qrTable("1", code, "Main Dining", url)), link);
    }

    // The code painted on a card and the saved picture read back as the exact link.
    void drawnCodeDecodesToThePayload()
    {
        const QString payload = tableLink(qrTable("1", "Patio 1", "Main Dining", QStringLiteral("https://order.example/t/9f2c1a7b5e")));
        QCOMPARE(payload, QStringLiteral("https://order.example/t/9f2c1a7b5e"));
        QCOMPARE(decoded(painted(payload, 180)), payload);
        QCOMPARE(decoded(QrCodeView::render(payload, 720)), payload);
        // Level L, smallest version: 34 bytes fit version 3 (29 modules).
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
        // A table switched off for service is never offered as "Available".
        RestaurantTable off = qrTable("9", "P1", "Private Room");
        QCOMPARE(qrStatusLabel(off, false), QStringLiteral("Available"));
        QVERIFY(!printable(off));
        off.tableOrderUrl = QStringLiteral("https://cafe.example/t/9");
        QVERIFY(printable(off));
        off.isActive = false;
        QVERIFY(!printable(off));
        QCOMPARE(qrStatusLabel(off, false), QStringLiteral("Inactive"));
        QCOMPARE(qrStatusColor(off, true), QStringLiteral("#94A3B8"));
        off.status = TableStatus::occupied;
        QCOMPARE(qrStatusLabel(off, false), QStringLiteral("Inactive"));
    }

    // A card shows its table as the floor screens do: a live reservation makes an available
    // table "Reserved"; a running or billed table stays so.
    void statusAsTheFloorShowsIt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reservedMark");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("available") << int(TableStatus::available) << false << "Available" << "#10B981";
        QTest::newRow("available, booked") << int(TableStatus::available) << true << "Reserved" << "#EF4444";
        QTest::newRow("reserved") << int(TableStatus::reserved) << false << "Available" << "#10B981";
        QTest::newRow("running, booked") << int(TableStatus::occupied) << true << "Running" << "#3B82F6";
        QTest::newRow("billed, booked") << int(TableStatus::billed) << true << "Billed" << "#8B5CF6";
    }
    void statusAsTheFloorShowsIt()
    {
        QFETCH(int, status);
        QFETCH(bool, reservedMark);
        RestaurantTable t = qrTable("5", "T5", "Hall");
        t.status = TableStatus(status);
        QTEST(qrStatusLabel(t, reservedMark), "label");
        QTEST(qrStatusColor(t, reservedMark), "color");
    }

    // T5 booked for tonight: the Tables screen and the QR screen both read "Reserved".
    void theQrScreenAndTheTablesScreenAgree()
    {
        FloorFixture f;
        RestaurantTable t5 = qrTable("5", "T5", "Hall", QStringLiteral("https://cafe.example/t/5"));
        f.c().floor().tables().replace({t5});
        RestaurantReservation booked;
        booked.id = QStringLiteral("40");
        booked.reservationStatus = QStringLiteral("confirmed");
        booked.tableCode = QStringLiteral("T5");
        RestaurantQrCodesScreen s(f.c());
        const auto cell = [&] { return s.data(s.index(1), RestaurantQrCodesScreen::CellsRole).toList().at(0).toMap(); };
        QCOMPARE(cell().value("statusLabel").toString(), QStringLiteral("Available"));
        f.c().floor().reservations().replace({booked});
        QCOMPARE(cell().value("statusLabel").toString(), QStringLiteral("Reserved"));
        const quenmora::tables::TableLookups lookups(f.c().floor().reservations().items(), {});
        QCOMPARE(quenmora::tables::stateLabel(quenmora::tables::tableState(t5, lookups.isReserved(t5))), QStringLiteral("Reserved"));
    }

    // "Regenerate" asks first, naming the table and what happens to its printed codes.
    void regenerateAsksFirst()
    {
        FloorFixture f;
        f.c().floor().tables().replace({qrTable("5", "T5", "Hall", QStringLiteral("https://cafe.example/t/5"))});
        RestaurantQrCodesScreen s(f.c());
        const QVariantMap ask = s.regenerateAsk(QStringLiteral("5"));
        QCOMPARE(ask.value("title").toString(), QStringLiteral("Regenerate QR Code?"));
        QCOMPARE(ask.value("action").toString(), QStringLiteral("Regenerate"));
        const QString question = ask.value("question").toString();
        QVERIFY2(question.contains(QStringLiteral("every printed QR code of T5 stops working")), qPrintable(question));
        QVERIFY(s.regenerateAsk(QStringLiteral("99")).isEmpty());
    }

    // The server out of reach when the screen opens over the POS's tables: the failure with
    // "Retry" above the cards, the cards say their links are not loaded (not that the server has
    // none), and "Print All" has nothing to print.
    void aFailedLoadShowsAndNamesTheMissingLinks()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/tables").dropConnection();
        f.server->on("GET", "/api/v1/pos/tables").dropConnection();
        f.server->on("GET", "/api/v1/areas").dropConnection();
        f.c().floor().tables().replace({qrTable("1", "T1", "Hall"), qrTable("2", "T2", "Hall")});
        RestaurantQrCodesScreen s(f.c());
        const auto cell = [&](int i) { return s.data(s.index(1), RestaurantQrCodesScreen::CellsRole).toList().at(i).toMap(); };
        QVERIFY(!s.loadNotice()->shown());
        QVERIFY(!s.canPrintAll());
        s.open();
        QTRY_VERIFY(s.loadNotice()->shown());
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY2(s.loadNotice()->text().startsWith(QStringLiteral("Could not reach the server to load the tables.")),
                 qPrintable(s.loadNotice()->text()));
        QCOMPARE(cell(0).value("linkNote").toString(), QStringLiteral("The table's ordering link is not loaded"));
        QVERIFY(!s.canPrintAll());
        QVERIFY(!s.empty());
    }

    // The screen loads the tables and areas it shows; until a table's link has come, its card
    // says so and offers no link to copy, save or print.
    void screenLoadsItsTablesAndHoldsBackCardsWithoutALink()
    {
        FloorFixture f;
        using quenmora::wire::Json;
        Json t1{{"id", 1}, {"table_code", "T1"}, {"area_name", "Hall"}, {"table_order_url", "https://cafe.example/t/1"}};
        Json p1{{"id", 2}, {"table_code", "P1"}, {"area_name", "Hall"}, {"status", "inactive"},
                {"table_order_url", "https://cafe.example/t/2"}};
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({t1, p1})}});
        f.server->on("GET", "/api/v1/areas")
            .reply(200, Json{{"status", true}, {"areas", Json::array({Json{{"id", 3}, {"area_name", "Hall"}}})}});
        // What a screen that loads only the POS tables leaves behind.
        f.c().floor().tables().replace({qrTable("1", "T1", "Hall"), qrTable("2", "P1", "Hall")});
        RestaurantQrCodesScreen s(f.c());
        const auto cell = [&](int i) { return s.data(s.index(1), RestaurantQrCodesScreen::CellsRole).toList().at(i).toMap(); };
        QCOMPARE(cell(0).value("hasLink").toBool(), false);
        QCOMPARE(cell(0).value("payload").toString(), QString());
        QCOMPARE(cell(0).value("linkNote").toString(), QStringLiteral("No ordering link from the server"));
        QVERIFY(!s.savePng(QStringLiteral("1"), QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("never.png")))));
        QCOMPARE(f.banners->last(), QStringLiteral("error: T1 has no ordering link from the server yet"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        s.copyLink(QStringLiteral("1"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(!await(s.runPrint(QStringLiteral("1"))));

        s.open();
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/areas")));
        QTRY_COMPARE(cell(0).value("hasLink").toBool(), true);
        QCOMPARE(cell(0).value("payload").toString(), QStringLiteral("https://cafe.example/t/1"));
        QCOMPARE(cell(0).value("statusLabel").toString(), QStringLiteral("Available"));
        QCOMPARE(cell(1).value("statusLabel").toString(), QStringLiteral("Inactive"));
        s.copyLink(QStringLiteral("1"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://cafe.example/t/1"));
        QTRY_COMPARE(f.c().floor().areas().size(), 1);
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
        f.c().floor().tables().replace({hashed, qrTable("2", "T 2", "Hall", QStringLiteral("https://cafe.example/t/ab 2"))});
        f.c().floor().areas().replace({qrArea("3", "Hall")});
        QCOMPARE(s.rowCount(), 2);
        QCOMPARE(s.areaPills().size(), 2);

        s.copyLink(QStringLiteral("2"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://cafe.example/t/ab 2"));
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
        QCOMPARE(decoded(QImage(file)), QStringLiteral("https://cafe.example/t/ab 2"));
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
        f.c().floor().tables().replace({qrTable("4", golden::tableQr().tableCode, "Hall", golden::tableQr().url),
                                        qrTable("5", "T5", "Hall", QStringLiteral("https://cafe.example/t/5"))});
        QVERIFY(await(s.runPrint(QStringLiteral("4"))));
        QCOMPARE(hex(rig.service->allBytes()), hex(golden::bytesOf(golden::tableQrBytes)));

        rig.service->slices.clear();
        QVERIFY(await(s.runPrintAll()));
        QCOMPARE(f.banners->last(), QStringLiteral("success: QR standees sent to printer"));
        QVERIFY(rig.service->allBytes().contains("https://cafe.example/t/5"));
        QCOMPARE(rig.service->allBytes().count("Table QR"), 2);

        // A table switched off for service gets no standee, and is not reported as failed.
        RestaurantTable off = qrTable("6", "T6", "Hall", QStringLiteral("https://cafe.example/t/6"));
        off.isActive = false;
        f.c().floor().tables().replace({qrTable("5", "T5", "Hall", QStringLiteral("https://cafe.example/t/5")), off});
        QVERIFY(s.canPrintAll());
        rig.service->slices.clear();
        QVERIFY(await(s.runPrintAll()));
        QCOMPARE(f.banners->last(), QStringLiteral("success: QR standees sent to printer"));
        QVERIFY(!rig.service->allBytes().contains("https://cafe.example/t/6"));
        QCOMPARE(rig.service->allBytes().count("Table QR"), 1);
        f.c().floor().tables().replace({off});
        QVERIFY(!s.canPrintAll());
    }

    // "Print All" goes on past a ticket that fails (a new printer is chosen when the link
    // drops) and past a table without its link, then names each table it could not print; a
    // code the paper cannot take prints with stand-ins.
    void printAllGoesOnPastAFailureAndNamesWhatItCouldNotPrint()
    {
        FloorFixture f;
        PrinterRig rig;
        rig.service->refusedWrite = 0;
        // The user picks the printer again whenever the picker opens.
        QObject picking;
        QObject::connect(thermalPrinterProvider(), &ThermalPrinter::pickerRequested, &picking, [&picking] {
            QTimer::singleShot(0, &picking, [] { thermalPrinterProvider()->choosePrinter(QStringLiteral("00:11:22:33:44:55")); });
        });
        RestaurantQrCodesScreen s(f.c());
        f.c().floor().tables().replace({qrTable("1", "T1", "Hall", QStringLiteral("https://cafe.example/t/1")),
                                        qrTable("2", "T2", "Hall", QStringLiteral("https://cafe.example/t/2")),
                                        qrTable("3", "T3", "Hall"),
                                        qrTable("4", QStringLiteral("\u091F\u0947\u092C\u0932-\u0967"), "Hall",
                                                QStringLiteral("https://cafe.example/t/4"))});
        QVERIFY(!await(s.runPrintAll()));
        QVERIFY(!s.printingAll());
        const QByteArray paper = rig.service->allBytes();
        QVERIFY(!paper.contains("https://cafe.example/t/1"));
        QVERIFY(paper.contains("Table: T2"));
        QVERIFY(paper.contains("Table: " + QByteArray(4, '?') + "-?"));
        QCOMPARE(paper.count("Table QR"), 2);
        QCOMPARE(f.banners->last(), QStringLiteral("error: Could not print the QR standees of T1, T3"));

        // Every ticket printed, one with stand-ins: the run says which.
        f.c().floor().tables().replace({qrTable("2", "T2", "Hall", QStringLiteral("https://cafe.example/t/2")),
                                        qrTable("4", QStringLiteral("\u091F\u0947\u092C\u0932-\u0967"), "Hall",
                                                QStringLiteral("https://cafe.example/t/4"))});
        QVERIFY(await(s.runPrintAll()));
        QCOMPARE(f.banners->last(), QStringLiteral("warning: QR standees sent to printer. Table code printed with \"?\" for "
                                                   "characters the printer cannot print: \u091F\u0947\u092C\u0932-\u0967"));
    }

    // A picker closed without a printer ends the run: at once, without a word; part way, naming
    // the tables left unprinted.
    void printAllEndsWhenNoPrinterIsChosen()
    {
        FloorFixture f;
        PrinterRig rig;
        RestaurantQrCodesScreen s(f.c());
        f.c().floor().tables().replace({qrTable("1", "T1", "Hall", QStringLiteral("https://cafe.example/t/1")),
                                        qrTable("2", "T2", "Hall", QStringLiteral("https://cafe.example/t/2"))});
        QObject cancelling;
        QObject::connect(thermalPrinterProvider(), &ThermalPrinter::pickerRequested, &cancelling, [&cancelling] {
            QTimer::singleShot(0, &cancelling, [] { thermalPrinterProvider()->cancelPicker(); });
        });
        rig.service->refusedWrite = 0;
        QVERIFY(!await(s.runPrintAll()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Could not print the QR standees of T1, T2"));
        f.banners->requests.clear();
        QVERIFY(!thermalPrinterProvider()->isConnected());
        QVERIFY(!await(s.runPrintAll()));
        QVERIFY(f.banners->requests.isEmpty());
        QCOMPARE(rig.service->allBytes().count("Table QR"), 0);
    }
};

QUENMORA_GUI_TEST(TestQrCodes)
#include "tst_qr_codes.moc"
