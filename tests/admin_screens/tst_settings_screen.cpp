// The settings, tax, branch and WhatsApp screens' rules, and what the settings and branch view
// models send against the scripted server.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AdminScreenFixture.h"

#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/views/expenses/RestaurantExpensesModel.h"
#include "restaurant/views/settings/RestaurantBranchManagementModel.h"
#include "restaurant/views/settings/RestaurantSettingsModel.h"
#include "restaurant/views/settings/RestaurantSettingsRules.h"
#include "restaurant/views/settings/RestaurantWhatsAppSettingsModel.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"

#include "QuenmoraMessagingConfig.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::test::AdminScreenFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;
using quenmora::wire::Json;
namespace rules = quenmora::settings;

namespace {

// Only the three fields the tax texts need are set; the rest of the record keeps its defaults.
RestaurantTaxRecord tax(qint64 id, const QString &name, double percent)
{
    RestaurantTaxRecord t;
    t.id = id;
    t.name = name;
    t.percent = percent;
    return t;
}

// The defaults give a branch that is active but not the current one. Address, latitude and
// longitude stay unset, so a test that needs them sets them itself, and the "No address provided"
// case starts from this state.
RestaurantBranchInfo branch(qint64 id, const QString &name, bool current = false, bool active = true)
{
    RestaurantBranchInfo b;
    b.id = id;
    b.name = name;
    b.isCurrentActive = current;
    b.isActive = active;
    return b;
}

// The length is passed because the literal holds NUL bytes, at the first of which a plain C string
// would end. The 16 bytes are the 8-byte PNG signature, the 4-byte length and the name of the
// first chunk. That is enough to recognise the kind, but there is no picture behind it to decode.
const QByteArray pngHead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// A whole picture, as PNG bytes.
QByteArray pngPicture()
{
    // The picture is encoded in memory, so no image file has to ship with the tests. The same
    // input gives the same bytes on every call, and the upload test relies on that when it
    // compares the sent part with a fresh pngPicture().
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the bytes under the given name and returns the full path. The file is closed, and so
// flushed, when the local QFile goes out of scope, so a reader of the returned path finds the
// whole content. The directory object must outlive every use of the path, as it removes its files
// when destroyed.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace

// Each test slot is one rule or one exchange with the scripted server. The first half calls the
// pure functions in quenmora::settings; the second half builds a view model on the fixture's
// controller, acts on it and checks the banners, signals and request bodies that come out. Slots
// ending in _data fill the table for the slot of the same name, which then runs once per row.
class TestSettingsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminScreenFixture> f;

    // A loaded settings record, as the server answers it.
    void loadSettings(const char *restaurant)
    {
        // Scripts the answer, runs the real fetch to its end and then forgets the request. A test
        // that calls this can therefore assert on the request list and see only what it caused
        // itself. The record lands in the controller, so a model built before the call sees it
        // arrive and one built after finds it loaded.
        f->server->on("GET", "/api/v1/restaurant-settings")
            .reply(200, Json{{"status", true}, {"restaurant", Json::parse(restaurant)}});
        await(f->c().admin().fetchRestaurantSettingsApi());
        f->server->clearRequests();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // scripted reply, banner or session value carries over between rows.
    void init() { f = std::make_unique<AdminScreenFixture>(); }
    // The models in the tests are locals holding a reference to the fixture's controller. They are
    // gone by the time this runs, so the controller outlives them.
    void cleanup() { f.reset(); }

    // ---- Numbers ---------------------------------------------------------------------------

    void decimalTextKeepsAPointForWholeNumbers()
    {
        // A whole number gets ".0", and a fraction keeps its own digits without padding or
        // rounding: 5 gives "5.0", 12.9716 stays "12.9716". 0.1 checks that the binary
        // approximation does not show through as a long tail of digits.
        QCOMPARE(rules::decimalText(5), QStringLiteral("5.0"));
        QCOMPARE(rules::decimalText(2.5), QStringLiteral("2.5"));
        QCOMPARE(rules::decimalText(12.75), QStringLiteral("12.75"));
        QCOMPARE(rules::decimalText(0.1), QStringLiteral("0.1"));
        QCOMPARE(rules::decimalText(-3), QStringLiteral("-3.0"));
        QCOMPARE(rules::decimalText(12.9716), QStringLiteral("12.9716"));
    }

    void readDecimal_data()
    {
        // The value column counts only where reads is true; the refused rows carry 0.0 as a
        // filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "18" << true << 18.0;
        QTest::newRow("blanks around") << " 2.5 " << true << 2.5;
        // This general reader takes an exponent: -1.5e1 is -15. The tax dialog is stricter and
        // refuses one, as its own table shows.
        QTest::newRow("sign and exponent") << "-1.5e1" << true << -15.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        // The point is the only decimal mark, whatever the locale of the computer. "2,5" is
        // refused and not read as 2 or 25.
        QTest::newRow("decimal comma") << "2,5" << false << 0.0;
        QTest::newRow("letters") << "five" << false << 0.0;
        QTest::newRow("number and unit") << "5%" << false << 0.0;
        QTest::newRow("empty") << "  " << false << 0.0;
        // Qt's own text-to-double conversion accepts "inf", so a reader built on it has to turn
        // away values that are not finite.
        QTest::newRow("infinity") << "inf" << false << 0.0;
    }
    void readDecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> read = rules::readDecimal(text);
        // A failed comparison leaves the function here, so the dereference below is reached only
        // when the optional holds a value.
        QCOMPARE(read.has_value(), reads);
        if (reads)
            QCOMPARE(*read, value);
    }

    // ---- General tab rules -----------------------------------------------------------------

    void upiCheckAndPreview()
    {
        // The check trims the text and asks for an @; a null string gets the same hint as a text
        // without one.
        QCOMPARE(rules::upiCheckText(QStringLiteral(" spice@upi ")), QStringLiteral("Valid UPI VPA format"));
        QCOMPARE(rules::upiCheckText(QString()), QStringLiteral("Must contain @ (e.g. name@bank)"));
        QCOMPARE(rules::upiCheckText(QStringLiteral("spiceupi")), QStringLiteral("Must contain @ (e.g. name@bank)"));
        // Id and name are trimmed before they go into the preview, while blanks inside the name
        // stay.
        QCOMPARE(rules::upiPreview(QStringLiteral(" spice@upi "), QStringLiteral(" Spice & Co ")),
                 QStringLiteral("Payload Preview: upi://pay?pa=spice@upi&pn=Spice & Co&cu=INR"));
        // A name of blanks alone is replaced by "Restaurant", so the pn part is not left empty.
        QCOMPARE(rules::upiPreview(QStringLiteral("spice@upi"), QStringLiteral("  ")),
                 QStringLiteral("Payload Preview: upi://pay?pa=spice@upi&pn=Restaurant&cu=INR"));
        // Without an id there is nothing to preview, even when a name is given.
        QCOMPARE(rules::upiPreview(QStringLiteral("   "), QStringLiteral("Spice")), QString());
    }

    void logoAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // A relative path is joined to the server's origin with exactly one slash, so this row and
        // the next give the same address.
        QTest::newRow("relative") << "user-uploads/logo/a.png" << "https://api.test.in/user-uploads/logo/a.png";
        QTest::newRow("leading slash") << "/user-uploads/logo/a.png" << "https://api.test.in/user-uploads/logo/a.png";
        QTest::newRow("https") << " https://cdn.test.in/a.png " << "https://cdn.test.in/a.png";
        QTest::newRow("http") << "http://cdn.test.in/a.png" << "http://cdn.test.in/a.png";
        // The scheme is matched in lower case only. Anything else counts as a path, here with its
        // own slashes kept behind the origin.
        QTest::newRow("upper-case scheme is a path") << "HTTPS://x/a.png" << "https://api.test.in/HTTPS://x/a.png";
        // No stored logo gives an empty address and not the bare origin, which would look like a
        // picture to load.
        QTest::newRow("blank") << "   " << "";
    }
    void logoAddress()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(rules::logoAddress(stored, QStringLiteral("https://api.test.in")), expected);
    }

    void logoKindIsReadFromTheContent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("kind");
        QTest::newRow("png") << pngHead << "png";
        // The explicit length of 10 is needed as the fifth byte is NUL; without it the array would
        // end after four bytes.
        QTest::newRow("jpeg") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10) << "jpeg";
        // No length is given, so the array ends before the trailing NUL and holds seven bytes. The
        // six-letter signature is still complete.
        QTest::newRow("gif") << QByteArray("GIF89a\x01\0") << "gif";
        QTest::newRow("webp") << QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) << "webp";
        // RIFF is a container shared by several formats. The four size bytes that follow are
        // skipped, and the name in bytes 8 to 11 decides: "WEBP" is a picture kind, "WAVE" is not.
        QTest::newRow("riff that is no webp") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << "";
        // An SVG is text and is not among the accepted kinds, so it reads as no picture.
        QTest::newRow("svg drawing") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\">") << "";
        QTest::newRow("text") << QByteArray("hello") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void logoKindIsReadFromTheContent()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, kind);
        // An unknown kind comes back as an empty optional. It is turned into a null string here,
        // which Qt compares as equal to the "" in the table.
        QCOMPARE(rules::logoImageKind(head).value_or(QString()), kind);
    }

    // ---- Tax rules -------------------------------------------------------------------------

    void taxTexts()
    {
        // Two equal rates show that the total is a sum and that the sources list each tax in the
        // order of the list: 2.5 + 2.5 = 5.0.
        const QList<RestaurantTaxRecord> two = {tax(1, "CGST", 2.5), tax(2, "SGST", 2.5)};
        QCOMPARE(rules::taxTotalText(two), QStringLiteral("Total Active Tax Rate: 5.0%"));
        QCOMPARE(rules::taxSourcesText(two), QStringLiteral("Calculated from: CGST (2.5%) + SGST (2.5%)"));
        QCOMPARE(rules::taxTotalText({}), QStringLiteral("Total Active Tax Rate: 0.0%"));
        QCOMPARE(rules::taxSourcesText({}), QStringLiteral("No taxes applied currently."));
        // The total is shown with one decimal: 12.75 + 0.3 = 13.05 becomes 13.1. A single rate, as
        // in the delete question, goes through the decimal text instead.
        QCOMPARE(rules::taxTotalText({tax(3, "Service", 12.75), tax(4, "Cess", 0.3)}),
                 QStringLiteral("Total Active Tax Rate: 13.1%"));
        // An id of 0 is printed like any other and not hidden.
        QCOMPARE(rules::taxRowDetail(0), QStringLiteral("Tax ID #0 • Applies to applicable items"));
        QCOMPARE(rules::taxDeleteQuestion(tax(9, "VAT", 5)), QStringLiteral("Are you sure you want to delete 'VAT' (5.0%)?"));
    }

    // ---- Branch rules ----------------------------------------------------------------------

    void branchTexts()
    {
        // One is the only singular; zero takes the plural.
        QCOMPARE(rules::branchCountText(0), QStringLiteral("0 branches"));
        QCOMPARE(rules::branchCountText(1), QStringLiteral("1 branch"));
        QCOMPARE(rules::branchCountText(4), QStringLiteral("4 branches"));

        // Being current is tested before being active, so a current branch that is marked inactive
        // still shows as current.
        QCOMPARE(rules::branchBadge(branch(1, "A", true, false)), QStringLiteral("CURRENT ACTIVE"));
        QCOMPARE(rules::branchBadge(branch(1, "A", false, true)), QStringLiteral("AVAILABLE"));
        QCOMPARE(rules::branchBadge(branch(1, "A", false, false)), QStringLiteral("INACTIVE"));

        RestaurantBranchInfo b = branch(1, "A");
        QCOMPARE(rules::branchAddressText(b), QStringLiteral("No address provided"));
        // An address that is set but empty reads the same as one that was never set.
        b.address = QString();
        QCOMPARE(rules::branchAddressText(b), QStringLiteral("No address provided"));
        b.address = QStringLiteral("12 MG Road");
        QCOMPARE(rules::branchAddressText(b), QStringLiteral("12 MG Road"));
        // Half a position is no position: with only the latitude set, the text stays empty until
        // the longitude follows.
        b.lat = 12.9716;
        QCOMPARE(rules::branchCoordinatesText(b), QString());
        b.lng = 77.0;
        // Each number keeps a decimal point, so 77 is shown as 77.0.
        QCOMPARE(rules::branchCoordinatesText(b), QStringLiteral("12.9716, 77.0"));
        QCOMPARE(rules::branchDeleteQuestion(QStringLiteral("Indiranagar")),
                 QStringLiteral("Are you sure you want to delete \"Indiranagar\"? This action cannot be undone."));
    }

    void coordinatesMustBeDecimalOrEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        // The field's name is put in front of the sentence, so one rule serves latitude and
        // longitude. An empty problem text means the input is accepted.
        const QString refused = QStringLiteral("Latitude must be a decimal number, e.g. 12.9716, or left empty.");
        QTest::newRow("decimal") << " 12.9716 " << "";
        QTest::newRow("negative") << "-33.86" << "";
        // Coordinates are optional, so blanks alone count as left empty and raise no problem.
        QTest::newRow("empty") << "  " << "";
        QTest::newRow("letters") << "north" << refused;
        QTest::newRow("decimal comma") << "12,97" << refused;
        QTest::newRow("degrees") << "12°58'" << refused;
    }
    void coordinatesMustBeDecimalOrEmpty()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QCOMPARE(rules::coordinateProblem(QStringLiteral("Latitude"), text), problem);
    }

    void branchBodies()
    {
        rules::BranchForm form;
        form.name = QStringLiteral("  Indiranagar ");
        form.lat = QStringLiteral(" 12.97 ");
        // The positions in clone follow the order of the clone keys in the body: 0 is clone_menu
        // and 7 is clone_kot_settings. Setting the first and the last would reveal a shift of the
        // order at either end.
        form.clone[0] = true;
        form.clone[7] = true;
        // The dumped text is compared, so the order of the keys is checked along with their
        // values. Coordinates go as trimmed text, not as numbers, and an empty one is sent as ""
        // and not left out.
        QCOMPARE(QString::fromStdString(rules::branchBody(form, true, 7).dump()),
                 QStringLiteral("{\"name\":\"Indiranagar\",\"address\":\"\",\"lat\":\"12.97\",\"lng\":\"\",\"is_active\":true,"
                                "\"cloned_branch_id\":7,\"clone_menu\":true,\"clone_categories\":false,"
                                "\"clone_menu_items\":false,\"clone_item_modifiers\":false,\"clone_modifier_groups\":false,"
                                "\"clone_reservation_settings\":false,\"clone_delivery_settings\":false,"
                                "\"clone_kot_settings\":true}"));
        // No current branch: no source id, the clone flags still go.
        const Json noSource = rules::branchBody(form, true, std::nullopt);
        QVERIFY(!noSource.contains("cloned_branch_id"));
        // Five branch fields and eight clone flags make 13 keys; with cloned_branch_id there would
        // be 14.
        QCOMPARE(keysOf(noSource).size(), 13);
        // An edit carries no clone keys.
        form.isActive = false;
        // The form still has two clone flags set and a source id is passed, yet neither reaches
        // the body. The second argument, which tells an add from an edit, decides that alone.
        QCOMPARE(QString::fromStdString(rules::branchBody(form, false, 7).dump()),
                 QStringLiteral("{\"name\":\"Indiranagar\",\"address\":\"\",\"lat\":\"12.97\",\"lng\":\"\",\"is_active\":false}"));
    }

    // ---- WhatsApp rules --------------------------------------------------------------------

    void whatsAppBadge_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("badge");
        QTest::newRow("connected") << "connected" << "Connected";
        // The words that mean a linked account are compared after trimming and without regard to
        // case.
        QTest::newRow("capitals and blanks") << " READY " << "Connected";
        QTest::newRow("authenticated") << "authenticated" << "Connected";
        QTest::newRow("open") << "Open" << "Connected";
        QTest::newRow("qr ready") << "qr_ready" << "QR Ready";
        // Unlike the connected words, qr_ready is matched as written. In capitals it falls through
        // to the last case, which shows the raw status in upper case, and here that equals the
        // input.
        QTest::newRow("qr ready in capitals") << "QR_READY" << "QR_READY";
        QTest::newRow("unknown") << "unknown" << "UNKNOWN";
        // An unrecognised status is shown and not replaced by a friendlier word, so "false"
        // appears as "FALSE".
        QTest::newRow("failed read") << "false" << "FALSE";
    }
    void whatsAppBadge()
    {
        QFETCH(QString, status);
        QFETCH(QString, badge);
        QCOMPARE(rules::whatsAppBadge(status), badge);
    }

    void whatsAppAccountLines()
    {
        // The name in the account information wins over the restaurant name passed beside it, so
        // "Other" does not appear.
        QCOMPARE(rules::whatsAppAccountLine(parse("{\"name\":\"Spice\",\"phone\":\"919876543210\"}"), "Other"),
                 QStringLiteral("+919876543210 • Spice"));
        // The number alone is enough to choose the long form; the separator stays even when no
        // name follows it.
        QCOMPARE(rules::whatsAppAccountLine(parse("{\"phone\":\"919876543210\"}"), QString()),
                 QStringLiteral("+919876543210 • "));
        // Without a number the line falls back to the restaurant name, and without that to a fixed
        // text.
        QCOMPARE(rules::whatsAppAccountLine(Json::object(), QString()), QStringLiteral("Active Connection"));
        QCOMPARE(rules::whatsAppAccountLine(Json::object(), QStringLiteral("Spice Route")), QStringLiteral("Spice Route"));
        QCOMPARE(rules::whatsAppDeviceLine(parse("{\"platform\":\"android\"}")), QStringLiteral("Device: android"));
        // No platform gives an empty line, so the screen has nothing to show for the device.
        QCOMPARE(rules::whatsAppDeviceLine(Json::object()), QString());
        // A null restaurant name is replaced by a fixed one, so the message still reads as a whole
        // sentence.
        QCOMPARE(rules::testMessage(QString()),
                 QStringLiteral("Hello! This is a test message from Norvale Company. WhatsApp Integration verified successfully!"));
        QCOMPARE(rules::testMessage(QStringLiteral("Spice Route")),
                 QStringLiteral("Hello! This is a test message from Spice Route. WhatsApp Integration verified successfully!"));
    }

    void clickToChatLinkEncodesTheMessage()
    {
        // The message is percent-encoded as UTF-8, so ₹ becomes the three bytes E2 82 B9. The &
        // has to be encoded or it would end the text parameter. The marks ! ( ) ~ * ' pass through
        // as they are.
        QCOMPARE(rules::clickToChatLink(QStringLiteral("chat.test.in"), QStringLiteral("919876543210"),
                                        QStringLiteral("Hi there! (bill) & ₹5 ~ok*'")),
                 QStringLiteral("https://chat.test.in/919876543210?text=Hi%20there!%20(bill)%20%26%20%E2%82%B95%20~ok*'"));
    }

    void qrContent_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("picture");
        // The kinds travel through the table as int, so the columns and the comparison work on a
        // plain type.
        const int empty = int(rules::QrContent::Kind::Empty);
        const int picture = int(rules::QrContent::Kind::Picture);
        const int code = int(rules::QrContent::Kind::Code);
        QTest::newRow("blank") << "   " << empty << QByteArray();
        // The payload decodes to the 8-byte PNG signature and no more. This rule only sorts and
        // decodes; whether the bytes form a picture that can be drawn is settled later, by the
        // view model.
        QTest::newRow("png data address") << "data:image/png;base64,iVBORw0KGgo=" << picture << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("short text") << "2@abcDEF,xyz==,1" << code << QByteArray();
        // Length alone does not make a payload a picture. This one has 221 characters, but ':' and
        // '.' are outside the base64 alphabet, so it stays a code.
        QTest::newRow("long web address") << "https://pair.test.in/" + QString(200, QLatin1Char('a')) << code << QByteArray();
        // Base64 turns four characters into three bytes, so 204 characters give 204 / 4 * 3 = 153
        // bytes, and "A" stands for zero bits.
        QTest::newRow("long bare base64") << QString(204, QLatin1Char('A')) << picture << QByteArray(153, '\0');
        // When the decoding fails, the whole text is kept as a code, so the payload is not lost.
        QTest::newRow("data address with bad base64") << "data:image/png;base64,@@@" << code << QByteArray();
    }
    void qrContent()
    {
        QFETCH(QString, payload);
        QFETCH(int, kind);
        QFETCH(QByteArray, picture);
        const rules::QrContent content = rules::qrContent(payload);
        QCOMPARE(int(content.kind), kind);
        QCOMPARE(content.picture, picture);
        // A code keeps its characters exactly, with only the blanks around it removed, as a
        // changed character would give another code.
        if (content.kind == rules::QrContent::Kind::Code)
            QCOMPARE(content.code, payload.trimmed());
    }

    // ---- Settings view model ---------------------------------------------------------------

    void formFillsFromEveryLoadedRecord()
    {
        // The model is built and typed into before the record arrives, so the checks below prove
        // that it follows a load that ends later.
        RestaurantSettingsModel vm(f->c());
        vm.setFields(QStringLiteral("Typed"), QString(), QStringLiteral("98765"), QString(), QString());
        // is_active comes as the number 1 and approval_status as an empty text; they have to read
        // as "Live" and "Approved". The record names neither a dial code nor a time zone, so those
        // two labels are checked as they stand without one.
        loadSettings("{\"name\":\"Spice Route\",\"email\":\"hi@spice.in\",\"phone_number\":\"\",\"upi_id\":\"spice@upi\","
                     "\"approval_status\":\"\",\"is_active\":1,\"customer_site_url\":\"https://spice.test.in\","
                     "\"currency\":{\"currency_code\":\"USD\",\"currency_symbol\":\"$\"}}");
        // A value from the server replaces what was typed, in contrast to the empty phone number
        // below.
        QCOMPARE(vm.property("name").toString(), QStringLiteral("Spice Route"));
        QCOMPARE(vm.property("email").toString(), QStringLiteral("hi@spice.in"));
        QCOMPARE(vm.property("phone").toString(), QStringLiteral("98765"));  // an empty value keeps the text
        QCOMPARE(vm.currencyChoice(), QStringLiteral("USD ($)"));
        QCOMPARE(vm.currencyLine(), QStringLiteral("Currency: USD ($)"));
        QCOMPARE(vm.statusText(), QStringLiteral("Live"));
        QCOMPARE(vm.approvalText(), QStringLiteral("Approved"));
        QCOMPARE(vm.headerName(), QStringLiteral("Spice Route"));
        QCOMPARE(vm.dialCodeLabel(), QStringLiteral("+91 (India)"));
        QCOMPARE(vm.timezoneLabel(), QStringLiteral("Asia/Kolkata (IST +05:30)"));
    }

    // Cleared fields are sent blank; the theme colour, which the screen does not show, is not sent.
    void saveSendsClearedFieldsBlank()
    {
        // Every field starts out filled on the server, so a blank in the sent body can only come
        // from the form.
        loadSettings("{\"name\":\"Spice Route\",\"email\":\"hi@spice.in\",\"phone_number\":\"9876543210\","
                     "\"address\":\"MG Road\",\"upi_id\":\"spice@upi\",\"theme_hex\":\"#B45309\"}");
        RestaurantSettingsModel vm(f->c());
        f->server->on("POST", "/api/v1/restaurant-settings").reply(200, Json{{"status", true}});
        vm.setFields(QStringLiteral(" Spice Route Cafe "), QStringLiteral("  "), QStringLiteral("9876543210"),
                     QStringLiteral("MG Road"), QString());
        QVERIFY(await(vm.save()));
        // The e-mail of two blanks is trimmed to "" and the payment id is sent as "". Leaving the
        // keys out would not tell the server that they were cleared.
        QCOMPARE(QString::fromStdString(f->bodiesTo("POST", "/api/v1/restaurant-settings").value(0).dump()),
                 QStringLiteral("{\"name\":\"Spice Route Cafe\",\"phone_number\":\"9876543210\",\"email\":\"\","
                                "\"address\":\"MG Road\",\"upi_id\":\"\"}"));
        // The answer holds no record, so the new name in the session comes from what was saved, in
        // its trimmed form.
        QCOMPARE(f->c().session().restaurantName(), QStringLiteral("Spice Route Cafe"));
    }

    void blankNameIsRefused()
    {
        // No reply is scripted, since the name is checked before anything is sent. The empty
        // request list at the end confirms it.
        RestaurantSettingsModel vm(f->c());
        vm.setFields(QStringLiteral("   "), QString(), QString(), QString(), QString());
        QVERIFY(!await(vm.save()));
        QCOMPARE(f->banners->lines(), QStringList{"error: Please enter a restaurant name"});
        QVERIFY(f->server->requests().isEmpty());
    }

    void logoAcceptsPicturesOnly()
    {
        QTemporaryDir dir;
        RestaurantSettingsModel vm(f->c());
        // The file name says PNG and the content is an SVG. The refusal shows that the content
        // decides and not the extension.
        const QString drawing = writeFile(dir, "logo.png", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        QVERIFY(!vm.adoptLogo(drawing));
        QCOMPARE(f->banners->last(),
                 QStringLiteral("error: Failed to pick image: the logo must be a PNG, JPEG, WEBP or GIF picture"));
        QVERIFY(!vm.logoPending());

        // A picked picture becomes the pending logo and asks for the confirmation.
        const QString picture = writeFile(dir, "shop.jpg", pngPicture());
        // The opposite mismatch: PNG bytes under a .jpg name are accepted. The double hands this
        // result to the next pick in place of a real file dialog.
        f->doubles->fileSelection->next = quenmora::platform::PickResult::picked(picture);
        QSignalSpy picked(&vm, &RestaurantSettingsModel::logoPicked);
        vm.pickLogo(false);
        // The pick ends through the event loop, so the signal is waited for and not expected right
        // after the call.
        QTRY_COMPARE(picked.count(), 1);
        QVERIFY(vm.logoPending());
        // Until the upload, the logo shown is the local file itself, given as a file address.
        QCOMPARE(vm.logoSource(), QUrl::fromLocalFile(picture).toString());
    }

    // A logo is kept pending only when it can be shown and the server would take it.
    void logoThatCannotBeReadOrIsTooLargeIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("banner");
        const QByteArray png = pngPicture();
        // The signature passes the check of the kind, and only decoding shows that no picture
        // follows.
        QTest::newRow("png signature, then text")
            << pngHead + QByteArray("just some text") << "error: Failed to pick image: logo.png could not be read as a picture";
        // A PNG ends with a 12-byte IEND chunk. Cutting 20 bytes removes that and the last 8 bytes
        // of the chunk before it, so the header is intact but the picture is incomplete.
        QTest::newRow("png cut short") << png.left(png.size() - 20)
                                       << "error: Failed to pick image: logo.png could not be read as a picture";
        // The padding brings the file to 4194305 bytes, one more than 4 * 1024 * 1024 = 4194304.
        // The picture at its start is whole, so the size is the only ground for refusing it.
        QTest::newRow("over 4 MB") << png + QByteArray(4 * 1024 * 1024 - png.size() + 1, '\0')
                                   << "error: Failed to pick image: the logo may not be larger than 4 MB";
    }
    void logoThatCannotBeReadOrIsTooLargeIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, banner);
        QTemporaryDir dir;
        RestaurantSettingsModel vm(f->c());
        QSignalSpy picked(&vm, &RestaurantSettingsModel::logoPicked);
        // The double gives its answer once asked, so it has to be set before pickLogo runs.
        f->doubles->fileSelection->next = quenmora::platform::PickResult::picked(writeFile(dir, "logo.png", bytes));
        vm.pickLogo(false);
        // Comparing the whole list also proves that a refusal shows one banner and not several.
        QTRY_COMPARE(f->banners->lines(), QStringList{banner});
        QCOMPARE(picked.count(), 0);
        QVERIFY(!vm.logoPending());
        QVERIFY(vm.logoSource().isEmpty());
    }

    // "Take Photo" is offered only where the picker has a camera; the sheet names the server's
    // bound.
    void cameraIsOfferedOnlyWhereThereIsOne()
    {
        RestaurantSettingsModel vm(f->c());
        f->doubles->fileSelection->camera = false;
        QVERIFY(!vm.cameraAvailable());
        // The request for the camera is made although the screen would not offer it, so the model
        // must check again by itself. The empty list of camera titles below shows that the picker
        // was not asked.
        vm.pickLogo(true);
        QTRY_COMPARE(f->banners->lines(),
                     QStringList{"error: Failed to pick image: no camera is available on this computer"});
        QVERIFY(f->doubles->fileSelection->cameraTitles.isEmpty());
        // The flag changes after the model was built, so the model has to ask the picker each time
        // and not keep its first answer.
        f->doubles->fileSelection->camera = true;
        QVERIFY(vm.cameraAvailable());
        QCOMPARE(vm.logoSheetHint(), QStringLiteral("Upload a square logo (JPEG, PNG, WebP, max 4MB)"));
    }

    void uploadNowNeedsANameAndClearsThePendingLogoOnSuccess()
    {
        QTemporaryDir dir;
        loadSettings("{\"name\":\"Spice Route\",\"logo_url\":\"user-uploads/logo/old.png\"}");
        RestaurantSettingsModel vm(f->c());
        // adoptLogo takes a path directly and answers at once, which spares this test the picker
        // and its wait.
        QVERIFY(vm.adoptLogo(writeFile(dir, "new.png", pngPicture())));

        vm.setFields(QStringLiteral(" "), QString(), QString(), QString(), QString());
        // A pending logo does not excuse a blank name, as the name travels in the same request.
        // The request list is empty because loadSettings cleared its own entry.
        QVERIFY(!await(vm.uploadLogo()));
        QCOMPARE(f->banners->lines(), QStringList{"error: Please enter a restaurant name"});
        QVERIFY(f->server->requests().isEmpty());

        // Refused: the logo stays pending.
        vm.setFields(QStringLiteral("Spice Route"), QString(), QString(), QString(), QString());
        // Replies are used in the order given: the first upload is refused and the second
        // accepted.
        f->server->on("POST", "/api/v1/restaurant-settings")
            .reply(422, parse("{\"status\":false,\"errors\":{\"logo\":[\"The logo must be a picture.\"]}}"))
            .reply(200, Json{{"status", true}});
        QVERIFY(!await(vm.uploadLogo()));
        // Keeping the logo lets the user try again without picking it once more, and the busy flag
        // must be down for that second try to start.
        QVERIFY(vm.logoPending());
        QVERIFY(!vm.uploadingLogo());

        QVERIFY(await(vm.uploadLogo()));
        const auto sent = f->server->requestsTo("POST", "/api/v1/restaurant-settings");
        QCOMPARE(sent.size(), 2);
        // The file goes out as a multipart part with its bytes unchanged, neither scaled nor
        // encoded anew.
        QCOMPARE(sent.at(1).part("logo")->data, pngPicture());
        QCOMPARE(sent.at(1).part("name")->data, QByteArray("Spice Route"));
        QVERIFY(!vm.logoPending());
        // With nothing pending, the source falls back to the stored logo. The answer named no new
        // one, so it is still the old relative path, now joined to the server's origin.
        QCOMPARE(vm.logoSource(), f->server->origin() + QStringLiteral("/user-uploads/logo/old.png"));
    }

    void taxDialogsRefuseWhatTheyCannotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("banner");
        // The percentage is valid here, so the banner can only come from the name.
        QTest::newRow("blank name") << "  " << "5" << "error: Please enter tax name";
        QTest::newRow("decimal comma")
            << "VAT" << "2,5" << "error: Please enter the tax percentage as a number, e.g. 2.5";
        QTest::newRow("empty percent")
            << "VAT" << "" << "error: Please enter the tax percentage as a number, e.g. 2.5";
        // The server takes 0 to 100: the form says so before anything is sent.
        QTest::newRow("negative") << "VAT" << "-5" << "error: Tax percentage must be between 0 and 100";
        // The smallest step of two decimals beyond the upper end, to show that the limit is not
        // rounded. That 100 itself is accepted is covered by the test of the waiting dialog.
        QTest::newRow("just above 100") << "VAT" << "100.01" << "error: Tax percentage must be between 0 and 100";
        // A rate is read as every typed amount is: an exponent is no number, in range or not.
        QTest::newRow("1e3") << "VAT" << "1e3" << "error: Please enter the tax percentage as a number, e.g. 2.5";
        QTest::newRow("exponent in range")
            << "VAT" << "1e1" << "error: Please enter the tax percentage as a number, e.g. 2.5";
    }
    void taxDialogsRefuseWhatTheyCannotRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, percent);
        QFETCH(QString, banner);
        RestaurantSettingsModel vm(f->c());
        // Adding and editing must share one set of checks, so both are tried with the same input
        // and have to give the same banner.
        QVERIFY(!vm.submitAddTax(name, percent));
        QVERIFY(!vm.submitEditTax(4, name, percent));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(f->banners->lines(), (QStringList{banner, banner}));
        QVERIFY(f->server->requests().isEmpty());
    }

    // The dialog stays open (busy while the request runs) until the server accepts; a refusal
    // leaves what was typed for another try. Both ends of the range are taken.
    void taxDialogWaitsForTheServer()
    {
        RestaurantSettingsModel vm(f->c());
        // taxSaved is the signal for a save that was accepted; it has to stay silent on the
        // refusal.
        QSignalSpy saved(&vm, &RestaurantSettingsModel::taxSaved);
        f->server->on("POST", "/api/v1/taxes")
            .reply(422, parse("{\"status\":false,\"message\":\"A tax with this name exists already.\"}"))
            .reply(200, Json{{"status", true}});
        // The list is read again after an accepted save, so this path needs an answer as well.
        f->server->on("GET", "/api/v1/taxes").reply(200, parse("{\"status\":true,\"taxes\":[]}"));
        QVERIFY(vm.submitAddTax(QStringLiteral("VAT"), QStringLiteral("100")));
        // The flag is up as soon as submitAddTax returns, before any answer can arrive. That is
        // what stops the second tap below.
        QVERIFY(vm.taxSaving());
        // A second tap while the first runs sends nothing.
        QVERIFY(!vm.submitAddTax(QStringLiteral("VAT"), QStringLiteral("100")));
        // The refusal lowers the flag without a signal, so the same dialog can send again without
        // being reopened.
        QTRY_VERIFY(!vm.taxSaving());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(f->banners->last(), QStringLiteral("error: A tax with this name exists already."));
        QVERIFY(vm.submitAddTax(QStringLiteral("VAT"), QStringLiteral("0")));
        QTRY_COMPARE(saved.count(), 1);
        QVERIFY(!vm.taxSaving());
        // Of three submits only two reached the server, as the one made while busy was dropped.
        QCOMPARE(f->server->requestsTo("POST", "/api/v1/taxes").size(), 2);
        // The percentage goes as a number, 0.0, while the form held the text "0".
        QCOMPARE(QString::fromStdString(f->bodiesTo("POST", "/api/v1/taxes").value(1).dump()),
                 QStringLiteral("{\"tax_name\":\"VAT\",\"percent\":0.0}"));
    }

    void taxDialogsSendTrimmedNameAndNumber()
    {
        RestaurantSettingsModel vm(f->c());
        f->server->on("POST", "/api/v1/taxes").reply(200, Json{{"status", true}});
        f->server->on("PUT", "/api/v1/taxes/4").reply(200, Json{{"status", true}});
        // The list names the rate tax_percent, whereas the request bodies below name it percent.
        // The single tax has the rate 5 and is served after both saves.
        f->server->on("GET", "/api/v1/taxes").reply(200, parse("{\"status\":true,\"taxes\":[{\"id\":4,\"tax_name\":\"VAT\",\"tax_percent\":5}]}"));
        QVERIFY(vm.submitAddTax(QStringLiteral(" VAT "), QStringLiteral(" 5.0 ")));
        QTRY_VERIFY(!vm.taxSaving());
        // The dialog took its tax; sent again only from a new opening.
        QVERIFY(!vm.submitAddTax(QStringLiteral("VAT"), QStringLiteral("5")));
        // Opening the form lifts the block left by the accepted save. Without this call the edit
        // below would be turned away like the submit before it.
        vm.openTaxForm();
        QVERIFY(vm.submitEditTax(4, QStringLiteral("VAT 12"), QStringLiteral("12.5")));
        QTRY_VERIFY(!vm.taxSaving());
        QCOMPARE(f->c().admin().taxRecords().size(), 1);
        QCOMPARE(QString::fromStdString(f->bodiesTo("POST", "/api/v1/taxes").value(0).dump()),
                 QStringLiteral("{\"tax_name\":\"VAT\",\"percent\":5.0}"));
        QCOMPARE(QString::fromStdString(f->bodiesTo("PUT", "/api/v1/taxes/4").value(0).dump()),
                 QStringLiteral("{\"tax_name\":\"VAT 12\",\"percent\":12.5}"));
        // The total comes from the list the server returned, with its rate of 5, and not from the
        // 12.5 just sent.
        QCOMPARE(vm.taxTotal(), QStringLiteral("Total Active Tax Rate: 5.0%"));
    }

    // ---- Branch view model -----------------------------------------------------------------

    void branchPanelRefusesBadInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("banner");
        QTest::newRow("blank name") << "   " << "" << "" << "error: Branch name is required.";
        QTest::newRow("latitude in words")
            << "Indiranagar" << "north" << "" << "error: Latitude must be a decimal number, e.g. 12.9716, or left empty.";
        // The latitude is valid, so the check gets past it, and the banner must name the
        // longitude.
        QTest::newRow("longitude with a comma")
            << "Indiranagar" << "12.97" << "77,64" << "error: Longitude must be a decimal number, e.g. 12.9716, or left empty.";
    }
    void branchPanelRefusesBadInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, lat);
        QFETCH(QString, lng);
        QFETCH(QString, banner);
        RestaurantBranchManagementModel vm(f->c());
        // The panel is opened for adding before the fields are set, as it would be on the screen.
        vm.beginAdd();
        vm.setName(name);
        vm.setLat(lat);
        vm.setLng(lng);
        QVERIFY(!await(vm.save()));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        QVERIFY(f->server->requests().isEmpty());
    }

    void branchAddWaitsBusyAndClosesOnlyWhenAccepted()
    {
        // The current branch is set in the session and in the list: the first supplies the source
        // of the clone, the second the count and the cards.
        f->c().session().setCurrentBranch(branch(7, "Koramangala", true));
        f->c().session().branches().replace({branch(7, "Koramangala", true)});
        RestaurantBranchManagementModel vm(f->c());
        QCOMPARE(vm.countText(), QStringLiteral("1 branch"));
        vm.beginAdd();
        vm.setName(QStringLiteral("Indiranagar"));
        // Position 1 is clone_categories, which the accepted body is checked for below.
        vm.setClone(1, true);
        f->server->on("POST", "/api/v1/branches")
            .reply(422, parse("{\"status\":false,\"message\":\"The name has already been taken.\"}"))
            .reply(200, parse("{\"status\":true}"));
        f->server->on("GET", "/api/v1/branches")
            .reply(200, parse("{\"status\":true,\"branches\":[{\"id\":7,\"name\":\"Koramangala\",\"is_current_active\":true},"
                              "{\"id\":8,\"name\":\"Indiranagar\",\"is_active\":1}]}"));
        QSignalSpy saved(&vm, &RestaurantBranchManagementModel::saved);
        QSignalSpy busy(&vm, &RestaurantBranchManagementModel::busyChanged);
        // save() is awaited here to see its result, while the taps further down use submit(),
        // which returns at once and leaves the model busy.
        QVERIFY(!await(vm.save()));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(vm.name(), QStringLiteral("Indiranagar"));

        QVERIFY(!vm.busy());  // refused: the panel may send again
        // The refused save must announce both going busy and becoming free, or a button bound to
        // the signal would stay disabled.
        QVERIFY(busy.count() >= 2);
        vm.submit();
        QVERIFY(vm.busy());
        vm.submit();  // a second tap while busy sends nothing
        QTRY_COMPARE(saved.count(), 1);
        // Accepted: a tap while the panel closes sends nothing either.
        QVERIFY(vm.busy());
        vm.submit();
        // Waits until no request is under way, so that one started by mistake would be counted
        // below.
        QVERIFY(quenmora::test::requestsEnded());
        const auto bodies = f->bodiesTo("POST", "/api/v1/branches");
        // One save and three submits were made, and two of these four were sent: the refused one
        // and its retry.
        QCOMPARE(bodies.size(), 2);
        // The source id is the current branch from the session; the user does not enter it.
        QCOMPARE(bodies.at(1).value("cloned_branch_id", 0), 7);
        QCOMPARE(bodies.at(1).value("clone_categories", false), true);
        QCOMPARE(vm.countText(), QStringLiteral("2 branches"));
        // The new branch is active but not current, so it shows as available. The count and the
        // card follow from the list that is read again after the save.
        QCOMPARE(vm.card(1).value("badge").toString(), QStringLiteral("AVAILABLE"));
    }

    void branchEditStartsFromTheRecord()
    {
        RestaurantBranchInfo b = branch(3, "Whitefield");
        b.lat = 13.0;
        b.address = QStringLiteral("ITPL Road");
        f->c().session().branches().replace({b});
        RestaurantBranchManagementModel vm(f->c());
        // beginEdit takes the position in the list and not the branch id: position 0 here is
        // branch 3.
        QVERIFY(vm.beginEdit(0));
        // The stored number becomes text with its decimal point, and a coordinate that is not set
        // leaves the field empty.
        QCOMPARE(vm.lat(), QStringLiteral("13.0"));
        QCOMPARE(vm.lng(), QString());
        QCOMPARE(vm.panelTitle(), QStringLiteral("Edit Branch"));
        f->server->on("PUT", "/api/v1/branches/3").reply(200, parse("{\"status\":true}"));
        // The read of the list that follows fails. The save still counts as done, since only the
        // answer to the PUT decides its result.
        f->server->on("GET", "/api/v1/branches").reply(200, parse("{\"status\":false}"));
        QVERIFY(await(vm.save()));
        QCOMPARE(QString::fromStdString(f->bodiesTo("PUT", "/api/v1/branches/3").value(0).dump()),
                 QStringLiteral("{\"name\":\"Whitefield\",\"address\":\"ITPL Road\",\"lat\":\"13.0\",\"lng\":\"\",\"is_active\":true}"));
    }

    void currentBranchIsNeverDeleted()
    {
        f->c().session().branches().replace({branch(7, "Koramangala", true), branch(8, "Indiranagar")});
        RestaurantBranchManagementModel vm(f->c());
        // mayDelete takes a position and shows the banner itself when the answer is no.
        QVERIFY(!vm.mayDelete(0));
        QCOMPARE(f->banners->lines(), QStringList{"error: You cannot delete the active branch."});
        // Goes past the question and asks for the deletion by id. The current branch must be
        // refused here too, so the rule does not depend on the screen asking first.
        vm.deleteBranch(7);
        QVERIFY(vm.mayDelete(1));
        QCOMPARE(vm.deleteQuestion(1),
                 QStringLiteral("Are you sure you want to delete \"Indiranagar\"? This action cannot be undone."));
        // An absent request can only be asserted once everything has settled; a check made at once
        // could miss one that is about to start.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f->server->requests().isEmpty());
    }

    // ---- WhatsApp view model ---------------------------------------------------------------

    void whatsAppTestMessageNamesTheRestaurantAndReadsTheStatus()
    {
        f->c().session().setRestaurantName(QStringLiteral("Spice Route"));
        f->server->on("GET", "/api/v1/whatsapp/status")
            .reply(200, parse("{\"status\":\" Connected \",\"info\":{\"name\":\"Spice\",\"phone\":\"919876543210\",\"platform\":\"android\"}}"));
        RestaurantWhatsAppSettingsModel vm(f->c());
        // Building the model reads nothing from the server; the status stays unknown until
        // start().
        QCOMPARE(vm.statusBadge(), QStringLiteral("UNKNOWN"));
        vm.start();
        // The message is filled in by start() itself, without waiting for the server, and takes
        // its name from the session.
        QCOMPARE(vm.property("message").toString(),
                 QStringLiteral("Hello! This is a test message from Spice Route. WhatsApp Integration verified successfully!"));
        QCOMPARE(vm.qrState(), QStringLiteral("fetching"));
        // The status comes as " Connected ", with blanks and a capital, and still counts as
        // linked.
        QTRY_VERIFY(vm.connected());
        QCOMPARE(vm.statusBadge(), QStringLiteral("Connected"));
        QCOMPARE(vm.cardBadge(), QStringLiteral("Connected"));
        QCOMPARE(vm.cardSubtitle(), QStringLiteral("Linked Device Active"));
        QCOMPARE(vm.testLabel(), QStringLiteral("Live API Ready"));
        QCOMPARE(vm.accountLine(), QStringLiteral("+919876543210 • Spice"));
        QCOMPARE(vm.deviceLine(), QStringLiteral("Device: android"));
    }

    void whatsAppQrFrame()
    {
        RestaurantWhatsAppSettingsModel vm(f->c());
        QCOMPARE(vm.qrState(), QStringLiteral("empty"));
        QCOMPARE(vm.cardBadge(), QStringLiteral("Scan QR"));
        QCOMPARE(vm.testLabel(), QStringLiteral("Web Fallback Enabled"));
        // The code is set on the controller, so the frame has to follow its state. The blanks
        // around it are dropped and the characters kept.
        f->c().admin().setWhatsAppQr(QStringLiteral(" 2@pairing-code,xyz== "));
        QCOMPARE(vm.qrState(), QStringLiteral("code"));
        QCOMPARE(vm.qrCode(), QStringLiteral("2@pairing-code,xyz=="));
        // A picture payload is shown as a picture; bytes that are no picture as a code.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        f->c().admin().setWhatsAppQr(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
        QCOMPARE(vm.qrState(), QStringLiteral("picture"));
        QVERIFY(vm.qrPicture().startsWith(QStringLiteral("data:image/png;base64,")));
        // By the rules this is a picture, as it decodes to 153 bytes. The bytes cannot be read as
        // an image, so the model falls back to the code and offers no picture.
        f->c().admin().setWhatsAppQr(QString(204, QLatin1Char('A')));
        QCOMPARE(vm.qrState(), QStringLiteral("code"));
        QCOMPARE(vm.qrPicture(), QString());
        // Busy reads cover the frame, a restart first.
        f->c().admin().setIsWhatsAppStatusLoading(true);
        QCOMPARE(vm.qrState(), QStringLiteral("fetching"));
        // Both flags are up now, and the restart wins over the read.
        f->c().admin().setIsWhatsAppRestarting(true);
        QCOMPARE(vm.qrState(), QStringLiteral("regenerating"));
    }

    void whatsAppTestSendChecksItsFields_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("banner");
        QTest::newRow("blank number") << "   " << "Hi" << "error: Please enter 10-digit customer mobile number.";
        // The number is valid, so the check reaches the message.
        QTest::newRow("blank message") << "9876543210" << "  " << "error: Please enter a test message to send.";
    }
    void whatsAppTestSendChecksItsFields()
    {
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(QString, banner);
        RestaurantWhatsAppSettingsModel vm(f->c());
        vm.setFields(phone, message);
        QVERIFY(!await(vm.sendTest()));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        QVERIFY(f->server->requests().isEmpty());
    }

    void whatsAppFailedTestOffersClickToChat()
    {
        RestaurantWhatsAppSettingsModel vm(f->c());
        f->server->on("POST", "/api/v1/whatsapp/send")
            .reply(422, parse("{\"success\":false,\"error\":\"Client not ready\"}"))
            .reply(200, parse("{\"success\":true}"));
        QSignalSpy offered(&vm, &RestaurantWhatsAppSettingsModel::fallbackOffered);
        // The number is reduced to its digits, and 91 is put in front of the ten that remain:
        // 919876543210. The message is trimmed.
        vm.setFields(QStringLiteral(" 98765-43210 "), QStringLiteral(" Bill for table 4 "));
        QVERIFY(!await(vm.sendTest()));
        QCOMPARE(QString::fromStdString(f->bodiesTo("POST", "/api/v1/whatsapp/send").value(0).dump()),
                 QStringLiteral("{\"phone\":\"919876543210\",\"message\":\"Bill for table 4\"}"));
        QCOMPARE(f->banners->lines(), QStringList{"error: Client not ready"});
        QCOMPARE(offered.count(), 1);
        const QString host = QString::fromUtf8(quenmora::config::whatsAppChatHost);
        // The link carries the same number and message as the failed request, so the user does not
        // have to type them again.
        QCOMPARE(vm.fallbackLink(), QStringLiteral("https://") + host + QStringLiteral("/919876543210?text=Bill%20for%20table%204"));
        vm.openFallback();
        // The double records the address and opens no browser.
        QCOMPARE(f->doubles->urls->opened, QList<QUrl>{QUrl(vm.fallbackLink())});

        // A twelve-digit number goes as typed; a success offers nothing and withdraws the offer.
        QSignalSpy withdrawn(&vm, &RestaurantWhatsAppSettingsModel::fallbackWithdrawn);
        // Without the plus and the blanks this has twelve digits, the country code among them, so
        // no second 91 is added.
        vm.setFields(QStringLiteral("+91 98765 43210"), QStringLiteral("Hi"));
        QVERIFY(await(vm.sendTest()));
        QCOMPARE(f->bodiesTo("POST", "/api/v1/whatsapp/send").value(1).value("phone", std::string()), std::string("919876543210"));
        QCOMPARE(offered.count(), 1);
        QCOMPARE(withdrawn.count(), 1);
        QVERIFY(vm.fallbackLink().isEmpty());
    }

    // The click-to-chat offer goes once the account is linked.
    void whatsAppOfferWithdrawnOnceLinked()
    {
        RestaurantWhatsAppSettingsModel vm(f->c());
        // The starting status is set before the offer exists, so the later changes are the only
        // ones that could withdraw it.
        f->c().admin().setWhatsAppStatus(QStringLiteral("disconnected"));
        f->server->on("POST", "/api/v1/whatsapp/send").reply(422, parse("{\"success\":false,\"error\":\"Client not ready\"}"));
        QSignalSpy withdrawn(&vm, &RestaurantWhatsAppSettingsModel::fallbackWithdrawn);
        vm.setFields(QStringLiteral("9876543210"), QStringLiteral("Hi"));
        QVERIFY(!await(vm.sendTest()));
        QVERIFY(!vm.fallbackLink().isEmpty());
        // Another status that is not linked leaves the offer alone; it only goes with "connected".
        f->c().admin().setWhatsAppStatus(QStringLiteral("qr_ready"));
        QCOMPARE(withdrawn.count(), 0);
        f->c().admin().setWhatsAppStatus(QStringLiteral("connected"));
        QCOMPARE(withdrawn.count(), 1);
        QVERIFY(vm.fallbackLink().isEmpty());
    }

    // A test message whose answer was lost may have gone: it says so, and no click-to-chat is
    // offered as if it had failed (that would send it a second time).
    void whatsAppTestWithALostAnswerOffersNoClickToChat()
    {
        RestaurantWhatsAppSettingsModel vm(f->c());
        // A gateway's page in place of the expected JSON says nothing about whether the message
        // was passed on, so the outcome is unknown and not failed.
        f->server->on("POST", "/api/v1/whatsapp/send").replyText(504, "<html><h1>Gateway Time-out</h1></html>", "text/html");
        QSignalSpy offered(&vm, &RestaurantWhatsAppSettingsModel::fallbackOffered);
        vm.setFields(QStringLiteral("98765 43210"), QStringLiteral("Bill for table 4"));
        QVERIFY(!await(vm.sendTest()));
        // The banner is a warning and not an error, and it names the number in its full form, so
        // the user knows which phone to check.
        QCOMPARE(f->banners->lines(),
                 QStringList{"warning: No confirmation from the server (HTTP 504: Gateway Timeout): the test message to "
                             "+919876543210 may have been sent. Check the phone before you send it again."});
        QCOMPARE(offered.count(), 0);
        // The request is not repeated automatically either, for the same reason.
        QCOMPARE(f->server->count("POST", "/api/v1/whatsapp/send"), 1);
    }

    // ---- Opening a module ---------------------------------------------------------------------

    void openingAModuleAsksForEachListOnce_data()
    {
        QTest::addColumn<int>("subView");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("expenses") << 15
                                  << QStringList{"/api/v1/expenses", "/api/v1/expense-categories",
                                                 "/api/v1/expenses/payment-methods"};
        QTest::newRow("settings") << 18 << QStringList{"/api/v1/restaurant-settings", "/api/v1/taxes"};
        QTest::newRow("roles and permissions") << 34 << QStringList{"/api/v1/roles"};
    }
    void openingAModuleAsksForEachListOnce()
    {
        QFETCH(int, subView);
        QFETCH(QStringList, paths);
        // Any path without a script of its own gets this answer: a success with an empty list. It
        // carries both status and success, so a reader of either flag is satisfied.
        f->server->otherwise().reply(200, Json{{"status", true}, {"success", true}, {"data", Json::array()}});
        RestaurantController &c = f->c();
        // As the directory opens it: the controller's opening, then the screen's start.
        c.session().openMenuSubView(subView);
        // One owner for three unrelated model types. It is a local, so the model is destroyed
        // before cleanup() takes the controller away.
        std::unique_ptr<QObject> screen;
        if (subView == 15) {
            auto *expenses = new RestaurantExpensesModel(c);
            expenses->open();
            screen.reset(expenses);
        } else if (subView == 18) {
            auto *settings = new RestaurantSettingsModel(c);
            settings->start();
            screen.reset(settings);
        } else {
            auto *roles = new RestaurantRolePermissionsModel(c);
            roles->start();
            screen.reset(roles);
        }
        // Each path is first waited for until it was asked at least once. The loading flags are
        // also down before a load begins, so checking them alone could pass too early.
        for (const QString &path : paths)
            QTRY_VERIFY2(f->server->count("GET", path) >= 1, qPrintable(path));
        // Every load has ended before the requests are counted.
        QTRY_VERIFY(!c.money().isExpensesLoading() && !c.admin().isSettingsLoading() && !c.admin().isTaxesLoading()
            && !c.admin().isRolesLoading());
        // With all loads over, the count is final, and exactly one is required. The message names
        // the path and the number found.
        for (const QString &path : paths)
            QVERIFY2(f->server->count("GET", path) == 1, qPrintable(path + QStringLiteral(" asked for ")
                                                                 + QString::number(f->server->count("GET", path))
                                                                 + QStringLiteral(" times")));
    }
};

// The class is declared in a .cpp file, so moc's output is included below; through it Qt Test
// finds the private slots to run.
QUENMORA_GUI_TEST(TestSettingsScreen)

#include "tst_settings_screen.moc"
